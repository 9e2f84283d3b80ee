// Builds and updates the elements of windows and controls from the model the service sends.
// Positions come in dialog units and are placed with the page's one scale (--dux, --duy).

import { ListBox } from "./listbox.js";

const ES_UPPERCASE = 0x0008;
const ES_PASSWORD = 0x0020;
const SS_NOPREFIX = 0x0080;
const ES_WANTRETURN = 0x1000;
const LBS_NOINTEGRALHEIGHT = 0x0100;
const WS_SYSMENU = 0x00080000;

const FIXED_FACES = /courier|fixedsys|terminal|consol|mono/i;

export function dlu(el, [x, y, w, h]) {
  el.style.left = `calc(var(--dux) * ${x})`;
  el.style.top = `calc(var(--duy) * ${y})`;
  el.style.width = `calc(var(--dux) * ${w})`;
  el.style.height = `calc(var(--duy) * ${h})`;
}

// "&Datei" shows D underlined; "&&" is a plain "&". Returns the access key, lower case, or "".
export function mnemonic(el, text) {
  el.textContent = "";
  let key = "";
  let plain = "";
  for (let i = 0; i < text.length; i++) {
    if (text[i] === "&" && i + 1 < text.length) {
      i++;
      if (text[i] !== "&" && !key) {
        if (plain) el.append(plain);
        plain = "";
        const u = document.createElement("u");
        u.textContent = text[i];
        el.append(u);
        key = text[i].toLowerCase();
        continue;
      }
    }
    plain += text[i];
  }
  if (plain) el.append(plain);
  return key;
}

function within(inner, outer) {
  return inner[0] >= outer[0] && inner[1] >= outer[1] &&
    inner[0] + inner[2] <= outer[0] + outer[2] && inner[1] + inner[3] <= outer[1] + outer[3];
}

export function fromModelText(text) {
  return text.replace(/\r\n/g, "\n");
}

export function toModelText(text) {
  return text.replace(/\r?\n/g, "\r\n");
}

// The text the model will hold after the page sent `text` to edit `c`.
function modelForm(c, text) {
  const t = fromModelText(text);
  return c.style & ES_UPPERCASE ? t.toUpperCase() : t;
}

// Positions in an edit's text as the model counts them: a line break is two characters there
// (CR LF), and a character beyond the basic plane, which the page holds as two, is one.
export function modelOffset(value, at) {
  let n = 0;
  for (let i = 0; i < at; i++) {
    const c = value.charCodeAt(i);
    if (c >= 0xdc00 && c <= 0xdfff && i > 0 && value.charCodeAt(i - 1) >= 0xd800 &&
        value.charCodeAt(i - 1) <= 0xdbff) continue;
    n += c === 10 ? 2 : 1;
  }
  return n;
}

export function pageOffset(value, at) {
  let n = 0;
  let i = 0;
  while (i < value.length && n < at) {
    const c = value.charCodeAt(i);
    n += c === 10 ? 2 : 1;
    i += c >= 0xd800 && c <= 0xdbff && i + 1 < value.length ? 2 : 1;
  }
  return i;
}

// The edit's selection as the model keeps it: [anchor, caret].
function selectionOf(el) {
  const start = modelOffset(el.value, el.selectionStart);
  const end = modelOffset(el.value, el.selectionEnd);
  return el.selectionDirection === "backward" ? [end, start] : [start, end];
}

// Shows the model's selection [anchor, caret] in the edit.
export function showSelection(el, sel) {
  if (!sel) return;
  const anchor = pageOffset(el.value, sel[0]);
  const caret = pageOffset(el.value, sel[1]);
  if (anchor <= caret) el.setSelectionRange(anchor, caret, "forward");
  else el.setSelectionRange(caret, anchor, "backward");
}

// Each kind of control the model has, as the page shows it. create(view, c, entry, fixed) makes
// the element of control `c` of the window `view` (with a fixed font when `fixed`) and keeps in
// `entry` what the updates need; update(entry, c, old) shows the control's state `c`, `old`
// being the state shown before.

// Check boxes and radio buttons alike.
const CHOICE = {
  create(view, c, entry) {
    // The label is the control that takes the focus, so it carries the role; the box
    // inside is only its picture.
    const el = document.createElement("label");
    el.className = `ctl choice ${c.kind}`;
    el.setAttribute("role", c.kind === "check" ? "checkbox" : "radio");
    const box = document.createElement("input");
    box.type = c.kind === "check" ? "checkbox" : "radio";
    box.tabIndex = -1;
    box.setAttribute("aria-hidden", "true");
    const text = document.createElement("span");
    el.append(box, text);
    box.addEventListener("click", (e) => {
      // The model decides the state; the page shows it when the model says so.
      e.preventDefault();
      view.ui.send({ k: "click", w: view.h, id: c.id });
    });
    entry.box = box;
    entry.label = text;
    el.tabIndex = -1;
    entry.focusEl = el;
    return el;
  },
  update(entry, c) {
    const el = entry.el;
    entry.key = mnemonic(entry.label, c.text);
    entry.box.checked = c.check === 1;
    entry.box.indeterminate = c.check === 2;
    el.setAttribute("aria-checked", c.check === 1 ? "true" : c.check === 2 ? "mixed" : "false");
    el.classList.toggle("disabled", c.dis);
    el.setAttribute("aria-disabled", String(c.dis));
    entry.box.disabled = c.dis;
  },
};

const KINDS = {
  edit: {
    create(view, c, entry, fixed) {
      const el = document.createElement(c.ml ? "textarea" : "input");
      if (!c.ml) el.type = c.style & ES_PASSWORD ? "password" : "text";
      el.style.textAlign = { l: "left", c: "center", r: "right" }[c.align];
      el.className = "ctl edit" + (c.style & ES_UPPERCASE ? " upper" : "");
      if (fixed) el.classList.add("fixed");
      if (c.ml) el.setAttribute("aria-multiline", "true");
      el.spellcheck = false;
      el.autocomplete = "off";
      // Every change goes with the selection it leaves, and so does a caret moved without
      // one: characters typed ahead of the program land where the person left it.
      const report = (changed) => {
        const text = toModelText(el.value);
        const sel = selectionOf(el);
        const last = entry.pending[entry.pending.length - 1] || entry.reported;
        if (!changed && last && text === last.text && String(sel) === String(last.sel)) return;
        entry.pending.push({ text, sel });
        view.ui.send({ k: "type", w: view.h, id: c.id, text, sel });
      };
      el.addEventListener("input", () => report(true));
      for (const kind of ["keyup", "mouseup", "select"]) {
        el.addEventListener(kind, () => {
          if (document.activeElement === el && !el.readOnly) report(false);
        });
      }
      if (c.ml && c.style & ES_WANTRETURN) el.dataset.wantReturn = "1";
      entry.focusEl = el;
      return el;
    },
    update(entry, c, old) {
      const el = entry.el;
      el.readOnly = c.ro;
      el.disabled = c.dis;
      const shown = fromModelText(c.text);
      if (!c.ml) {
        if (c.lim > 0) el.maxLength = c.lim;
        else el.removeAttribute("maxlength");
      }
      entry.reported = { text: c.text, sel: c.sel };
      // An echo of what the page sent itself: the page is there already, or further on.
      const mine = entry.pending.findIndex((p) => modelForm(c, p.text) === shown &&
        String(p.sel) === String(c.sel));
      if (mine >= 0) {
        const last = mine === entry.pending.length - 1;
        entry.pending.splice(0, mine + 1);
        if (last && el.value !== shown) {
          const [start, end, way] = [el.selectionStart, el.selectionEnd, el.selectionDirection];
          el.value = shown;
          if (document.activeElement === el) el.setSelectionRange(start, end, way);
        }
        return;
      }
      entry.pending.length = 0;
      if (el.value === shown && String(c.sel) === String(old.sel)) return;
      if (el.value !== shown) el.value = shown;
      if (document.activeElement === el) showSelection(el, c.sel);
    },
  },
  button: {
    create(view, c, entry) {
      const el = document.createElement("button");
      el.type = "button";
      el.className = "ctl push";
      el.addEventListener("click", () => view.ui.send({ k: "click", w: view.h, id: c.id }));
      entry.focusEl = el;
      return el;
    },
    update(entry, c) {
      const el = entry.el;
      entry.key = mnemonic(el, c.text);
      el.classList.toggle("default", c.def);
      el.disabled = c.dis;
    },
  },
  check: CHOICE,
  radio: CHOICE,
  group: {
    create(view, c, entry) {
      const el = document.createElement("div");
      el.className = "ctl group";
      el.setAttribute("role", "group");
      entry.label = document.createElement("span");
      entry.label.className = "legend";
      entry.label.id = `rf-legend-${c.h}`;
      el.setAttribute("aria-labelledby", entry.label.id);
      el.append(entry.label);
      return el;
    },
    update(entry, c) {
      entry.key = mnemonic(entry.label, c.text);
      entry.label.hidden = c.text === "";
    },
  },
  list: {
    create(view, c, entry, fixed) {
      const list = new ListBox({
        onSelect: (i) => view.ui.send({ k: "select", w: view.h, id: c.id, index: i }),
        onDouble: (i) => view.ui.send({ k: "dblclick", w: view.h, id: c.id, index: i }),
        onNeed: (from, to) => view.ui.ask({ k: "lines", w: view.h, id: c.id, from, to }),
      });
      const el = list.el;
      el.classList.add("ctl");
      if (fixed) el.classList.add("fixed");
      entry.list = list;
      entry.focusEl = el;
      return el;
    },
    update(entry, c) {
      // A new window's list starts empty, as after a reset.
      if ("count" in c) entry.list.modelLines(c.count, c.from, c.lines, c.reset);
      delete c.lines;
      delete c.reset;
      entry.list.modelSelection(c.sel);
    },
  },
  static: {
    create(view, c) {
      const el = document.createElement("div");
      el.className = `ctl static ${c.align}`;
      return el;
    },
    update(entry, c) {
      if (c.style & SS_NOPREFIX) entry.el.textContent = c.text;
      else entry.key = mnemonic(entry.el, c.text);
    },
  },
};

// A kind the page does not know is shown as a text.
function kindOf(c) {
  return KINDS[c.kind] || KINDS.static;
}

// One window's element with its controls. `ui` gives send(), the top window and focus upkeep.
export class WindowView {
  constructor(win, ui) {
    this.ui = ui;
    this.h = win.h;
    this.win = win;
    this.controls = new Map();  // handle -> { c, el, focusEl, list, pending }
    const el = (this.el = document.createElement("div"));
    el.className = `window ${win.kind}`;
    el.dataset.window = win.res;
    el.dataset.handle = win.h;
    if (win.kind === "main") el.setAttribute("role", "main");
    if (win.kind === "dialog") {
      // Only the top dialog is aria-modal; main.js says which one that is.
      el.setAttribute("role", "dialog");
      const bar = (this.bar = document.createElement("div"));
      bar.className = "titlebar";
      this.caption = document.createElement("span");
      this.caption.className = "title-text";
      this.caption.id = `rf-caption-${win.h}`;
      el.setAttribute("aria-labelledby", this.caption.id);
      bar.append(this.caption);
      if (win.style & WS_SYSMENU) {
        const close = document.createElement("button");
        close.type = "button";
        close.className = "close-box";
        close.textContent = "×";
        close.title = "Schließen";
        close.setAttribute("aria-label", "Schließen");
        close.tabIndex = -1;
        close.dataset.res = win.res;
        close.dataset.id = "close";
        close.addEventListener("click", () => ui.send({ k: "close", w: this.h }));
        bar.append(close);
      }
      el.append(bar);
    }
    this.client = document.createElement("div");
    this.client.className = "client";
    el.append(this.client);
    if (win.kind === "child") {
      // Only a picture is shown of a child window, and it is decoration.
      el.setAttribute("aria-hidden", "true");
      this.picture = document.createElement("img");
      this.picture.alt = "";
      this.picture.draggable = false;
      this.client.append(this.picture);
    }
    const fixed = FIXED_FACES.test(win.font?.face || "");
    for (const c of win.controls) this.addControl(c, fixed);
    this.label();
    this.header(win);
    for (const c of win.controls) this.update(c);
  }

  // The names the texts give: an edit or a list is named by the static text just before it,
  // as its label, or else by the group box whose frame it is in; a group box holds, for
  // assistive technology, the controls inside its frame.
  label() {
    const entries = [...this.controls.values()];
    const groups = entries.filter((e) => e.c.kind === "group" && e.c.text !== "");
    entries.forEach(({ c, el }, i) => {
      const before = entries[i - 1];
      if (c.kind === "edit" || c.kind === "list") {
        const label = before?.c.kind === "static" && before.c.text !== "" ? before.el
          : groups.find((g) => within(c.rect, g.c.rect))?.label;
        if (label) el.setAttribute("aria-labelledby", label.id);
      }
      if (c.kind === "group") {
        const inside = entries.filter((e) => e.c.kind !== "group" && within(e.c.rect, c.rect));
        if (inside.length) el.setAttribute("aria-owns", inside.map((e) => e.el.id).join(" "));
      }
    });
  }

  header(win) {
    this.win = { ...this.win, ...win, controls: this.win.controls };
    const [x, y, w, h] = win.rect;
    if (win.kind === "child") {
      // Child windows and their pictures are placed in pixels of the application window.
      Object.assign(this.el.style, { left: `${x}px`, top: `${y}px`, width: `${w}px`, height: `${h}px` });
      const bmp = this.ui.bitmap(win.pic);
      this.picture.hidden = !bmp;
      if (bmp) {
        if (this.picture.getAttribute("src") !== bmp.src) this.picture.src = bmp.src;
        const [px, py, pw, ph] = win.picRect;
        Object.assign(this.picture.style, {
          left: `${px - x}px`, top: `${py - y}px`,
          width: `${pw || bmp.w}px`, height: `${ph || bmp.h}px`,
        });
      }
    } else {
      this.client.style.width = `calc(var(--dux) * ${w})`;
      this.client.style.height = `calc(var(--duy) * ${h})`;
    }
    if (this.caption) this.caption.textContent = win.caption;
    if (win.kind === "main") this.el.setAttribute("aria-label", win.caption);
  }

  addControl(c, fixed) {
    const res = this.win.res;
    const entry = { c, pending: [] };
    const el = kindOf(c).create(this, c, entry, fixed);
    el.id = `rf-${c.h}`;
    el.dataset.res = res;
    el.dataset.id = c.id;
    el.dataset.handle = c.h;
    el.dataset.kind = c.kind;
    dlu(el, c.rect);
    // A list shows whole lines only, as on the desktop, unless its style says otherwise: its
    // height is cut down to whole lines and its border (1px above and below, page.css).
    if (c.kind === "list" && !(c.style & LBS_NOINTEGRALHEIGHT)) {
      const lines = `round(down, var(--duy) * ${c.rect[3]} - 2px, var(--row))`;
      el.style.height = `calc(max(var(--row), ${lines}) + 2px)`;
    }
    if (entry.focusEl) {
      entry.focusEl.addEventListener("focus", () => this.ui.focused(this.h, c));
    }
    entry.el = el;
    this.controls.set(c.h, entry);
    this.client.append(el);
  }

  // Applies a control's state; for an edit being typed into, echoes of what the page sent
  // itself are skipped, so a fast typist never loses a character.
  // The lines a list asked for (the service's "lines"); `current`: of the model the page holds.
  lines(m, current) {
    this.controls.get(m.h)?.list?.answer(m.from, m.lines, current);
  }

  update(c) {
    const entry = this.controls.get(c.h);
    if (!entry) return;
    const old = entry.c;
    entry.c = { ...old, ...c };
    c = entry.c;
    entry.el.hidden = !c.vis;
    kindOf(c).update(entry, c, old);
  }

  entryOf(handle) {
    return this.controls.get(handle);
  }

  entryById(id) {
    for (const entry of this.controls.values()) if (entry.c.id === id) return entry;
    return null;
  }
}
