// The page's heart: the socket to the GUI service, the copy of the model it keeps, and the
// menu bar, the modal stacking of dialogs, the focus and the file dialog drawn from it.

import { WindowView, mnemonic, showSelection } from "./render.js";
import { ListBox } from "./listbox.js";
import { installKeys, replayKey } from "./keys.js";
import { Places } from "./places.js";
import { takeKey, forgetKey, onNewKey, socketProtocols, refusal } from "./access.js";

const desk = document.getElementById("desk");
const menubar = document.getElementById("menubar");
const titleEl = document.getElementById("app-title");
const statusEl = document.getElementById("status");
const endedEl = document.getElementById("ended");
const refusedEl = document.getElementById("refused");
const appClose = document.getElementById("app-close");
appClose.setAttribute("aria-label", "Schließen");

const state = { rev: -1, synced: false, title: "", order: [], bitmaps: {}, file: null, focus: 0 };
const views = new Map();  // window handle -> WindowView
let socket = null;
let ended = false;
let appliedFocus = -1;
// The focus the model last reported. Only a change of it moves the person's focus: an echo of
// an older focus, still on its way while the person clicked elsewhere, must not pull it back.
let modelFocus = -1;
let modalLayer = null;
let fileView = null;
let menuOwner = null;   // the main window whose menu the bar shows
let openPopup = null;   // { index, el, items: [{ el, item }], active }
let barIndex = -1;      // the menu highlighted while the keyboard has the bar, else -1
const places = new Places(desk, () => state.rev);
const FILE_PLACE = "file";
const key = takeKey();

// Inputs after which the program may move the focus or change the windows: what is typed after
// one of them waits until the program has answered it (the service says so by its number), then
// goes where the focus is now. Typing into an edit and a click into one change nothing of that.
const ANSWERED_FIRST = new Set(["key", "akey", "chars", "click", "menu", "close", "select",
  "dblclick", "fopen", "fchoose", "fcancel"]);
let sentInputs = 0;
let awaited = 0;   // the number of the last input that must be answered before typing goes on
let answered = 0;  // the number of the last input the program has answered
const held = [];   // keys typed meanwhile, in order

function send(message) {
  if (ended || !socket || socket.readyState !== WebSocket.OPEN) return;
  message.seq = ++sentInputs;
  if (ANSWERED_FIRST.has(message.k)) awaited = message.seq;
  socket.send(JSON.stringify(message));
}

function holding() {
  return awaited > answered;
}

// Plays the keys held while the program was busy, in order, until one of them must be answered
// in its turn; a run of characters goes as one input.
function release() {
  if (!state.synced) return;
  while (held.length && !holding() && !ended) {
    const e = held.shift();
    e.target = document.activeElement || document.body;
    if (e.text !== undefined && e.target.matches("input, textarea")) {
      while (held.length && plainCharacter(held[0])) e.text += held.shift().key;
    }
    replayKey(ui, e);
  }
}

function plainCharacter(e) {
  return e.key.length === 1 && !e.altKey && !e.ctrlKey && !e.metaKey;
}

function hold(e) {
  held.push({
    key: e.key, shiftKey: e.shiftKey, ctrlKey: e.ctrlKey, altKey: e.altKey, metaKey: e.metaKey,
    replayed: true, text: plainCharacter(e) ? e.key : undefined,
    preventDefault() {}, stopPropagation() {},
  });
}

function status(text) {
  statusEl.textContent = text;
}

const ui = {
  send,
  holding,
  hold,
  bitmap: (h) => state.bitmaps[h],
  ended: () => ended,
  topView,
  fileDialogOpen: () => fileView !== null,
  fileDialogKey: (e) => fileView.key(e),
  menuKey,
  openMenuByKey,
  toggleMenuBar,
  focused(windowHandle, c) {
    const top = topView();
    if (!top || top.h !== windowHandle || fileView) return;
    appliedFocus = c.h;
    if (state.focus !== c.h) {
      state.focus = c.h;
      send({ k: "focus", w: windowHandle, id: c.id });
    }
  },
};

function topView() {
  return views.get(state.order[state.order.length - 1]) || null;
}

// --- the socket ---

function connect() {
  if (!key) {
    showRefusal();
    return;
  }
  status("Verbinde …");
  const ws = new WebSocket(`ws://${location.host}/ws`, socketProtocols(key));
  socket = ws;
  let opened = false;
  ws.onopen = () => {
    opened = true;
  };
  ws.onmessage = (e) => {
    if (socket !== ws) return;
    let m;
    try {
      m = JSON.parse(e.data);
    } catch {
      return;
    }
    receive(m);
  };
  ws.onclose = () => {
    if (socket !== ws) return;
    socket = null;
    state.synced = false;
    // The new socket starts afresh: nothing it sends waits for an answer of the old one, and
    // what was typed for the old one has no program to reach.
    awaited = answered = sentInputs;
    held.length = 0;
    document.documentElement.dataset.connected = "0";
    if (ended) return;
    status("Verbindung unterbrochen – verbinde neu …");
    // A socket refused before it opened may have been refused for its key: an earlier run's, or
    // one mistyped.
    if (opened) setTimeout(connect, 1000);
    else showRefusal().then((refused) => { if (!refused) setTimeout(connect, 1000); });
  };
}

// Shows the service's notice instead of the program when the key does not hold, and tells
// whether it did; a service out of reach refuses nothing.
async function showRefusal() {
  let notice;
  try {
    notice = await refusal(key);
  } catch {
    return false;
  }
  if (!notice) return false;
  forgetKey();
  ended = true;
  document.getElementById("app").hidden = true;
  refusedEl.querySelector(".ended-box").textContent = notice.text;
  refusedEl.hidden = false;
  document.title = notice.title;
  return true;
}

function receive(m) {
  if (ended) return;
  if (m.t === "full") {
    applyFull(m);
  } else if (m.t === "delta") {
    if (!state.synced) return;
    if (m.base !== state.rev) {
      // A message went missing: ask for the whole model and ignore deltas until it comes.
      state.synced = false;
      send({ k: "resync" });
      return;
    }
    applyDelta(m);
  } else if (m.t === "ack") {
    answered = Math.max(answered, m.seq);
    release();
  } else if (m.t === "end") {
    // Nothing of the program is left to use: its windows go, and the frame with them.
    ended = true;
    for (const v of views.values()) v.el.remove();
    views.clear();
    state.order = [];
    fileView?.el.remove();
    fileView = null;
    modalLayer?.remove();
    modalLayer = null;
    leaveBar();
    menubar.textContent = "";
    document.getElementById("app").hidden = true;
    endedEl.hidden = false;
    document.title = "Programm beendet – " + (state.title || "Rillenfix");
    if (socket) socket.close();
  }
}

function applyFull(m) {
  for (const v of views.values()) v.el.remove();
  views.clear();
  state.bitmaps = m.bitmaps || {};
  state.title = m.title;
  state.order = m.windows.map((w) => w.h);
  for (const w of m.windows) views.set(w.h, makeView(w));
  state.rev = m.rev;
  const dialogs = m.windows.filter((w) => w.kind === "dialog").map((w) => placeKey(w));
  places.begin(m.rev, m.file ? [...dialogs, FILE_PLACE] : dialogs);
  state.synced = true;
  document.documentElement.dataset.connected = "1";
  status("Bereit");
  arrange(true);
  showFileDialog(m.file);
  state.focus = modelFocus = m.focus;
  appliedFocus = -1;
  finish();
  release();
}

function applyDelta(m) {
  if ("title" in m) state.title = m.title;
  if (m.bitmaps) Object.assign(state.bitmaps, m.bitmaps);
  for (const w of m.windows || []) {
    views.get(w.h)?.el.remove();
    views.set(w.h, makeView(w));
  }
  const reorder = "order" in m || (m.windows || []).length > 0;
  if ("order" in m) state.order = m.order;
  for (const h of [...views.keys()]) {
    if (!state.order.includes(h)) {
      const v = views.get(h);
      v.el.remove();
      views.delete(h);
      // A dialog opened later is new, even on a handle used before.
      if (v.win.kind === "dialog") places.forget(placeKey(v.win));
    }
  }
  for (const w of m.headers || []) views.get(w.h)?.header(w);
  for (const c of m.controls || []) views.get(c.w)?.update(c);
  if ("file" in m) showFileDialog(m.file);
  state.rev = m.rev;
  if (reorder) arrange(true);
  if (m.focus !== modelFocus) {
    modelFocus = m.focus;
    state.focus = m.focus;
    appliedFocus = -1;
  }
  finish();
}

function finish() {
  titleEl.textContent = state.title || "Rillenfix";
  if (!ended) document.title = state.title || "Rillenfix";
  buildMenu();
  // Once the menu bar has its items, and so the desk its size.
  placeDialogs();
  const top = topView();
  appClose.disabled = !(top && top.win.kind === "main") || fileView !== null;
  applyFocus();
}

// --- windows: stacking, the modal layer, positions ---

function makeView(w) {
  const v = new WindowView(w, ui);
  if (v.bar) places.movable(placeKey(w), v.el, v.bar);
  return v;
}

function placeKey(win) {
  return `${win.h}:${win.res}`;
}

// The window a dialog at `index` of the order (or above them all) belongs to: the nearest main
// window or dialog under it.
function ownerOf(index) {
  for (let i = index - 1; i >= 0; i--) {
    const v = views.get(state.order[i]);
    if (v && v.win.kind !== "child") return v.el;
  }
  return null;
}

function arrange(restack) {
  let topDialog = -1;
  state.order.forEach((h, i) => {
    const v = views.get(h);
    if (!v) return;
    if (restack && v.el.parentNode !== desk) desk.append(v.el);
    v.el.style.zIndex = String(i * 2 + 2);
    if (v.win.kind === "dialog") topDialog = i;
  });
  state.order.forEach((h, i) => {
    const v = views.get(h);
    if (!v || v.win.kind !== "dialog") return;
    const top = i === state.order.length - 1;
    v.el.classList.toggle("inactive", !top);
    // The one dialog a person can use; those under it wait for it.
    if (top && !fileView) v.el.setAttribute("aria-modal", "true");
    else v.el.removeAttribute("aria-modal");
  });
  if (topDialog >= 0 || fileView) {
    if (!modalLayer) {
      modalLayer = document.createElement("div");
      modalLayer.className = "modal-layer";
      modalLayer.addEventListener("mousedown", (e) => e.preventDefault());
      desk.append(modalLayer);
    }
    modalLayer.style.zIndex = fileView ? "999" : String(topDialog * 2 + 1);
  } else if (modalLayer) {
    modalLayer.remove();
    modalLayer = null;
  }
}

// Bottom up, so that an owner stands where it goes before a dialog is centred over it.
function placeDialogs() {
  state.order.forEach((h, i) => {
    const v = views.get(h);
    if (v && v.win.kind === "dialog") places.place(placeKey(v.win), v.el, ownerOf(i));
  });
  if (fileView) places.place(FILE_PLACE, fileView.el, ownerOf(state.order.length));
}

window.addEventListener("resize", placeDialogs);

// --- focus: the model's, kept inside the top window ---

function applyFocus() {
  if (barIndex >= 0) return;  // the menu bar has the keyboard and gives the focus back after
  if (fileView) {
    if (!fileView.el.contains(document.activeElement)) fileView.focusFirst();
    return;
  }
  const top = topView();
  if (!top) return;
  const entry = top.entryOf(state.focus);
  const wanted = entry?.focusEl || null;
  if (state.focus !== appliedFocus || !top.el.contains(document.activeElement)) {
    appliedFocus = state.focus;
    if (wanted) {
      if (document.activeElement !== wanted) {
        wanted.focus({ preventScroll: true });
        // Reached by Tab or an access key, an edit shows the whole text selected, as the model
        // has it, instead of the caret where the browser would put it.
        if (entry.c.kind === "edit") showSelection(wanted, entry.c.sel);
      }
    } else if (!openPopup) {
      top.el.tabIndex = -1;
      if (!top.el.contains(document.activeElement)) top.el.focus({ preventScroll: true });
    }
  }
}

document.addEventListener("focusin", (e) => {
  if (ended || openPopup || barIndex >= 0) return;
  const holder = fileView ? fileView.el : topView()?.el;
  if (holder && !holder.contains(e.target)) {
    appliedFocus = -1;
    applyFocus();
  }
});

// --- the menu bar of the main window ---

function mainUnderneath() {
  for (let i = state.order.length - 1; i >= 0; i--) {
    const v = views.get(state.order[i]);
    if (v && v.win.kind === "main") return v;
  }
  return null;
}

function menuReachable() {
  const top = topView();
  return top !== null && top === menuOwner && !fileView && !ended;
}

function buildMenu() {
  const owner = mainUnderneath();
  const signature = owner ? owner.h + JSON.stringify(owner.win.menu) : "";
  // A full model brings new views of the same windows: the bar stays, its owner is the new one.
  menuOwner = owner;
  if (menubar.dataset.signature !== signature) {
    leaveBar();
    menubar.dataset.signature = signature;
    menubar.textContent = "";
    (owner?.win.menu || []).forEach((item, index) => {
      const b = document.createElement("button");
      b.type = "button";
      b.className = "menu-top";
      b.tabIndex = -1;
      b.id = `menu-${index}`;
      b.setAttribute("role", "menuitem");
      b.dataset.res = owner.win.res;
      b.dataset.popup = index;
      if (!item.items) b.dataset.id = item.id;
      else {
        b.setAttribute("aria-haspopup", "menu");
        b.setAttribute("aria-expanded", "false");
      }
      b.accessKey = "";
      b.menuKey = mnemonic(b, item.text);
      b.addEventListener("mousedown", (e) => {
        e.preventDefault();
        if (!menuReachable()) return;
        if (!item.items) return choose(item);
        if (openPopup && openPopup.index === index) closeMenu();
        else openMenu(index);
      });
      b.addEventListener("mouseenter", () => {
        if (openPopup && openPopup.index !== index && item.items) openMenu(index);
      });
      menubar.append(b);
    });
  }
  if (!menuReachable()) leaveBar();
  const blocked = !menuReachable();
  menubar.classList.toggle("blocked", blocked);
  for (const b of menubar.querySelectorAll(".menu-top")) b.setAttribute("aria-disabled", String(blocked));
  if (blocked) closeMenu();
}

function openMenu(index, keyboard = false) {
  closeMenu();
  if (keyboard || barIndex >= 0) mark(index);
  const top = menubar.children[index];
  const item = menuOwner.win.menu[index];
  if (!item.items) return;
  top.classList.add("open");
  top.setAttribute("aria-expanded", "true");
  const el = document.createElement("div");
  el.className = "popup";
  el.setAttribute("role", "menu");
  el.setAttribute("aria-labelledby", top.id);
  el.dataset.res = menuOwner.win.res;
  el.style.left = `${top.offsetLeft}px`;
  el.style.top = `${menubar.offsetHeight - 1}px`;
  const items = [];
  for (const sub of item.items) {
    if (sub.sep) {
      const s = document.createElement("div");
      s.className = "separator";
      s.setAttribute("role", "separator");
      el.append(s);
      continue;
    }
    const b = document.createElement("button");
    b.type = "button";
    b.className = "item";
    b.tabIndex = -1;
    b.dataset.res = menuOwner.win.res;
    b.dataset.id = sub.id;
    b.setAttribute("role", "menuitem");
    const [label, shortcut] = sub.text.split("\t");
    const l = document.createElement("span");
    const key = mnemonic(l, label);
    b.append(l);
    // The name is the command alone; its key is told as a shortcut.
    b.setAttribute("aria-label", l.textContent);
    if (shortcut) {
      const s = document.createElement("span");
      s.className = "shortcut";
      s.textContent = shortcut;
      b.append(s);
      b.setAttribute("aria-keyshortcuts", shortcut);
    }
    const entry = { el: b, item: sub, key };
    b.addEventListener("mousedown", (e) => e.preventDefault());
    b.addEventListener("click", () => choose(sub));
    b.addEventListener("mouseenter", () => activate(items.indexOf(entry)));
    items.push(entry);
    el.append(b);
  }
  menubar.append(el);
  openPopup = { index, el, items, active: -1 };
  if (keyboard) activate(0);
}

function activate(i) {
  if (!openPopup) return;
  openPopup.items.forEach((entry, j) => entry.el.classList.toggle("active", j === i));
  openPopup.active = i;
  // Led by the keyboard, the focus is on the item, where assistive technology looks for it.
  if (barIndex >= 0) openPopup.items[i]?.el.focus({ preventScroll: true });
}

function closeMenu() {
  if (!openPopup) return;
  openPopup.el.remove();
  menubar.children[openPopup.index]?.classList.remove("open");
  menubar.children[openPopup.index]?.setAttribute("aria-expanded", "false");
  openPopup = null;
}

function choose(item) {
  leaveBar();
  send({ k: "menu", w: menuOwner.h, id: item.id });
}

function openMenuByKey(key) {
  if (!menuReachable()) return false;
  const index = [...menubar.children].findIndex((b) => b.menuKey === key);
  if (index < 0) return false;
  const item = menuOwner.win.menu[index];
  if (!item.items) choose(item);
  else openMenu(index, true);
  return true;
}

// F10 or a lone Alt: the bar takes the keyboard with its first menu highlighted, or, when it
// has it, gives it back. Returns whether the bar could be reached.
function toggleMenuBar() {
  if (barIndex >= 0 || openPopup) leaveBar();
  else if (menuReachable() && menubar.querySelector(".menu-top")) mark(0);
  else return false;
  return true;
}

// The menu `index` highlighted in the bar, which has the keyboard and the focus.
function mark(index) {
  barIndex = index;
  menubar.querySelectorAll(".menu-top").forEach((b, i) => b.classList.toggle("active", i === index));
  menubar.children[index].focus({ preventScroll: true });
}

// The bar lets go of the keyboard; the focus goes back to the model's.
function leaveBar() {
  closeMenu();
  if (barIndex < 0) return;
  barIndex = -1;
  for (const b of menubar.querySelectorAll(".menu-top")) b.classList.remove("active");
  appliedFocus = -1;
  applyFocus();
}

// While the keyboard has the bar or a menu is open, every key is the menu's and none goes on
// to the model; returns whether the key was taken.
function menuKey(e) {
  if (!openPopup && barIndex < 0) return false;
  e.preventDefault();
  const count = menubar.querySelectorAll(".menu-top").length;
  if (!openPopup) {
    barKey(e, count);
    return true;
  }
  const { items, active, index } = openPopup;
  // Esc closes a menu the keyboard opened back to the bar, one the mouse opened altogether.
  if (e.key === "Escape") {
    if (barIndex >= 0) mark(index);
    closeMenu();
  } else if (e.key === "ArrowDown") activate((active + 1) % items.length);
  else if (e.key === "ArrowUp") activate((active - 1 + items.length) % items.length);
  else if (e.key === "ArrowRight") openMenu((index + 1) % count, true);
  else if (e.key === "ArrowLeft") openMenu((index - 1 + count) % count, true);
  else if (e.key === "Enter" && active >= 0) choose(items[active].item);
  else if (e.key.length === 1) {
    const hit = items.find((entry) => entry.key === e.key.toLowerCase());
    if (hit) choose(hit.item);
  }
  return true;
}

// The keys of the bar with no menu open: the arrows move along it, Enter or Down opens the
// highlighted menu (Enter chooses a command of the bar itself), a letter opens its menu.
function barKey(e, count) {
  const item = menuOwner.win.menu[barIndex];
  if (e.key === "Escape") leaveBar();
  else if (e.key === "ArrowRight") mark((barIndex + 1) % count);
  else if (e.key === "ArrowLeft") mark((barIndex - 1 + count) % count);
  else if ((e.key === "Enter" || e.key === "ArrowDown") && item.items) openMenu(barIndex, true);
  else if (e.key === "Enter") choose(item);
  else if (e.key.length === 1) openMenuByKey(e.key.toLowerCase());
}

document.addEventListener("mousedown", (e) => {
  if (!menubar.contains(e.target)) leaveBar();
});

// A press on what takes no focus (a text, a frame, a title bar, a window's face) leaves the
// focus in the control that has it, as a dialog on the desktop does.
desk.addEventListener("mousedown", (e) => {
  if (!e.target.closest("input, textarea, button, .choice, .listbox")) e.preventDefault();
});

// The printer view opens in a tab of its own; the click leaves the model's focus where it is.
document.getElementById("printer-link").addEventListener("mousedown", (e) => e.preventDefault());

appClose.addEventListener("click", () => {
  const top = topView();
  if (top && top.win.kind === "main") send({ k: "close", w: top.h });
});

// --- the file dialog the service runs ---

class FileDialogView {
  constructor() {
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
    const close = this.button("×", "close", () => send({ k: "fcancel" }));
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
      send({ k: "fname", text: this.name.value });
    });
    this.error = document.createElement("div");
    this.error.className = "error";
    this.tag(this.error, "error");
    const buttons = document.createElement("div");
    buttons.className = "buttons";
    this.parent = this.button("Übergeordneter Ordner", "parent", () => send({ k: "fopen", text: ".." }));
    this.parent.classList.add("parent");
    this.ok = this.button("OK", "ok", () => send({ k: "fchoose", text: this.name.value }));
    this.ok.classList.add("default");
    const cancel = this.button("Abbrechen", "cancel", () => send({ k: "fcancel" }));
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
    send({ k: "fname", text: entry.name });
  }

  opened(i) {
    const entry = this.entries[i];
    if (!entry) return;
    if (entry.dir) send({ k: "fopen", text: entry.name });
    else send({ k: "fchoose", text: entry.name });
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
      send({ k: "fcancel" });
    } else if (e.key === "Enter") {
      e.preventDefault();
      if (e.target.tagName === "BUTTON") e.target.click();
      else if (e.target === this.list.el && this.list.selection >= 0) this.opened(this.list.selection);
      else send({ k: "fchoose", text: this.name.value });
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

function showFileDialog(f) {
  if (!f) {
    if (fileView) {
      fileView.el.remove();
      fileView = null;
      places.forget(FILE_PLACE);
      appliedFocus = -1;
      arrange(false);
    }
    state.file = null;
    return;
  }
  if (!fileView) {
    fileView = new FileDialogView();
    fileView.el.style.zIndex = "1000";
    desk.append(fileView.el);
    fileView.update(f);
    arrange(false);
    fileView.focusFirst();
  } else {
    fileView.update(f);
  }
  state.file = f;
}

// The address opened again in this tab: the page starts afresh with the key it brought.
onNewKey(() => location.replace(location.pathname));

if (key) document.getElementById("printer-link").hash = `key=${key}`;
installKeys(ui);
connect();
