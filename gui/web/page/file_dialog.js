// The file dialog the service runs while the program waits in an open or save dialog. The
// service lists the directories and checks the name; the page shows what it is sent and reports
// the person's steps: a name typed (fname), a directory opened (fopen), a file chosen (fchoose)
// or the dialog cancelled (fcancel).

import { ListBox } from "./listbox.js";

// Its key among the places of the dialogs (places.js).
export const FILE_PLACE = "file";

export class FileDialogView {
  // `send` takes the inputs for the service; `places` keeps where the person moved the dialog.
  constructor(send, places) {
    this.send = send;
    const el = (this.el = document.createElement("div"));
    el.className = "window dialog file";
    el.dataset.window = "DATEIDIALOG";
    el.setAttribute("role", "dialog");
    el.setAttribute("aria-modal", "true");
    el.setAttribute("aria-labelledby", "file-caption");
    const bar = document.createElement("div");
    bar.className = "titlebar";
    this.caption = document.createElement("span");
    this.caption.className = "title-text";
    this.caption.id = "file-caption";
    const close = this.button("×", "close", () => this.send({ k: "fcancel" }));
    close.className = "close-box";
    close.title = "Schließen";
    close.setAttribute("aria-label", "Schließen");
    bar.append(this.caption, close);
    places.movable(FILE_PLACE, el, bar);
    const client = document.createElement("div");
    client.className = "client";
    const dirLabel = document.createElement("span");
    dirLabel.textContent = "Verzeichnis:";
    dirLabel.id = "file-dir-label";
    this.dir = document.createElement("span");
    this.dir.className = "dir";
    this.dir.id = "file-dir";
    this.tag(this.dir, "dir");
    this.list = new ListBox({
      onSelect: (i) => this.picked(i),
      onDouble: (i) => this.opened(i),
      rowClass: (i) => (this.entries[i]?.dir ? " dir" : ""),
    });
    this.list.el.classList.add("bare");
    this.list.el.setAttribute("aria-labelledby", "file-dir-label file-dir");
    this.tag(this.list.el, "list");
    const nameLabel = document.createElement("label");
    nameLabel.textContent = "Dateiname:";
    nameLabel.htmlFor = "file-name";
    this.name = document.createElement("input");
    this.name.id = "file-name";
    this.name.type = "text";
    this.name.className = "edit";
    this.name.spellcheck = false;
    this.name.autocomplete = "off";
    this.tag(this.name, "name");
    this.pending = [];
    this.name.addEventListener("input", () => {
      this.pending.push(this.name.value);
      this.send({ k: "fname", text: this.name.value });
    });
    this.error = document.createElement("div");
    this.error.className = "error";
    this.tag(this.error, "error");
    const buttons = document.createElement("div");
    buttons.className = "buttons";
    this.parent = this.button("Übergeordneter Ordner", "parent", () => this.send({ k: "fopen", text: ".." }));
    this.parent.classList.add("parent");
    this.ok = this.button("OK", "ok", () => this.send({ k: "fchoose", text: this.name.value }));
    this.ok.classList.add("default");
    const cancel = this.button("Abbrechen", "cancel", () => this.send({ k: "fcancel" }));
    buttons.append(this.parent, this.ok, cancel);
    client.append(dirLabel, this.dir, this.list.el, nameLabel, this.name, this.error, buttons);
    el.append(bar, client);
    this.entries = [];
  }

  tag(el, id) {
    el.dataset.res = "DATEIDIALOG";
    el.dataset.id = id;
  }

  button(text, id, action) {
    const b = document.createElement("button");
    b.type = "button";
    b.className = "push";
    b.textContent = text;
    this.tag(b, id);
    b.addEventListener("click", action);
    return b;
  }

  update(f) {
    this.caption.textContent = f.caption || (f.save ? "Speichern unter" : "Öffnen");
    this.dir.textContent = f.dir;
    this.dir.title = f.dir;
    const names = f.entries.map((e) => e.name);
    const changed = JSON.stringify(this.entries) !== JSON.stringify(f.entries);
    this.entries = f.entries;
    if (changed) {
      this.list.selection = -1;
      this.list.el.scrollTop = 0;
      this.list.setLines(names);
    }
    this.parent.disabled = !(f.entries[0] && f.entries[0].name === ".." && f.entries[0].dir);
    const mine = this.pending.indexOf(f.name);
    if (mine >= 0) {
      const last = mine === this.pending.length - 1;
      this.pending.splice(0, mine + 1);
      if (last && this.name.value !== f.name) this.name.value = f.name;
    } else {
      this.pending.length = 0;
      if (this.name.value !== f.name) this.name.value = f.name;
    }
    this.error.textContent = f.error;
  }

  picked(i) {
    const entry = this.entries[i];
    if (!entry || entry.dir) return;
    this.name.value = entry.name;
    this.pending.push(entry.name);
    this.send({ k: "fname", text: entry.name });
  }

  opened(i) {
    const entry = this.entries[i];
    if (!entry) return;
    if (entry.dir) this.send({ k: "fopen", text: entry.name });
    else this.send({ k: "fchoose", text: entry.name });
  }

  // The name is selected, as a file dialog opens: typing a name replaces the pattern.
  focusFirst() {
    this.name.focus({ preventScroll: true });
    this.name.select();
  }

  // Keys typed into the name before the dialog was there: the service keeps only the name's
  // text, so the page does what the browser would have done. False for a key that is not the
  // name's.
  typeAhead(e) {
    const n = this.name;
    const [from, to] = [n.selectionStart, n.selectionEnd];
    const end = n.value.length;
    const caret = { Home: 0, End: end, ArrowLeft: from === to ? Math.max(0, from - 1) : from,
      ArrowRight: from === to ? Math.min(end, to + 1) : to }[e.key];
    if (caret !== undefined) {
      n.setSelectionRange(caret, caret);
      return true;
    }
    if (e.text !== undefined) n.setRangeText(e.text, from, to, "end");
    else if (e.key === "Backspace") n.setRangeText("", from === to ? Math.max(0, from - 1) : from, to, "end");
    else if (e.key === "Delete") n.setRangeText("", from, from === to ? Math.min(end, to + 1) : to, "end");
    else return false;
    n.dispatchEvent(new Event("input"));
    return true;
  }

  key(e) {
    if (e.replayed && e.target === this.name && this.typeAhead(e)) return;
    if (/^F\d+$/.test(e.key)) {
      e.preventDefault();
      return;
    }
    if (e.key === "Escape") {
      e.preventDefault();
      this.send({ k: "fcancel" });
    } else if (e.key === "Enter") {
      e.preventDefault();
      if (e.target.tagName === "BUTTON") e.target.click();
      else if (e.target === this.list.el && this.list.selection >= 0) this.opened(this.list.selection);
      else this.send({ k: "fchoose", text: this.name.value });
    } else if (e.key === "Tab") {
      // Tab stays inside the file dialog.
      const stops = [this.list.el, this.name, this.parent, this.ok, ...this.el.querySelectorAll(".buttons .push:last-child")]
        .filter((x) => !x.disabled);
      const at = stops.indexOf(document.activeElement);
      e.preventDefault();
      const next = stops[(at + (e.shiftKey ? -1 : 1) + stops.length) % stops.length];
      next.focus();
    }
  }
}
