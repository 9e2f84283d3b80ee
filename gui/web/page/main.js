// The page's heart: the socket to the GUI service, the copy of the model it keeps, the modal
// stacking of its windows and the focus. The menu bar (menubar.js) and the file dialog
// (file_dialog.js) are drawn from the same copy.

import { WindowView, showSelection } from "./render.js";
import { installKeys, replayKey } from "./keys.js";
import { MenuBar } from "./menubar.js";
import { FileDialogView, FILE_PLACE } from "./file_dialog.js";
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
const places = new Places(desk, () => state.rev);
// The menu bar can be used while its window is on top, with no file dialog over it.
const menuBar = new MenuBar(menubar, {
  send,
  reachable: (owner) => topView() === owner && !fileView && !ended,
  focusBack() {
    appliedFocus = -1;
    applyFocus();
  },
});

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

// A read of the model, not an input: unnumbered, and nothing waits for its answer.
function ask(message) {
  if (ended || !socket || socket.readyState !== WebSocket.OPEN) return;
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

// A character, or text that came without a key (several characters at once).
function plainCharacter(e) {
  return (e.key.length === 1 || e.text !== undefined) && !e.altKey && !e.ctrlKey && !e.metaKey;
}

function hold(e) {
  held.push({
    key: e.key, shiftKey: e.shiftKey, ctrlKey: e.ctrlKey, altKey: e.altKey, metaKey: e.metaKey,
    replayed: true, text: e.text ?? (plainCharacter(e) ? e.key : undefined),
    preventDefault() {}, stopPropagation() {},
  });
}

function status(text) {
  statusEl.textContent = text;
}

const ui = {
  send,
  ask,
  holding,
  hold,
  bitmap: (h) => state.bitmaps[h],
  ended: () => ended,
  topView,
  fileDialogOpen: () => fileView !== null,
  fileDialogKey: (e) => fileView.key(e),
  menuKey: (e) => menuBar.key(e),
  openMenuByKey: (k) => menuBar.openByKey(k),
  toggleMenuBar: () => menuBar.toggle(),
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
  } else if (m.t === "lines") {
    views.get(m.w)?.lines(m, state.synced && m.rev === state.rev);
  } else if (m.t === "ack") {
    answered = Math.max(answered, m.seq);
    release();
  } else if (m.t === "open") {
    openDocument(m.path);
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
    menuBar.clear();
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
  menuBar.show(mainUnderneath());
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

// The main window whose menu the bar shows: the topmost one.
function mainUnderneath() {
  for (let i = state.order.length - 1; i >= 0; i--) {
    const v = views.get(state.order[i]);
    if (v && v.win.kind === "main") return v;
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
  if (menuBar.hasKeyboard) return;  // the menu bar gives the focus back when it lets go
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
    } else if (!menuBar.menuOpen) {
      top.el.tabIndex = -1;
      if (!top.el.contains(document.activeElement)) top.el.focus({ preventScroll: true });
    }
  }
}

document.addEventListener("focusin", (e) => {
  if (ended || menuBar.menuOpen || menuBar.hasKeyboard) return;
  const holder = fileView ? fileView.el : topView()?.el;
  if (holder && !holder.contains(e.target)) {
    appliedFocus = -1;
    applyFocus();
  }
});

// A press on what takes no focus (a text, a frame, a title bar, a window's face) leaves the
// focus in the control that has it, as a dialog on the desktop does.
desk.addEventListener("mousedown", (e) => {
  if (!e.target.closest("input, textarea, button, .choice, .listbox")) e.preventDefault();
});

// The printer view opens in a tab of its own; the click leaves the model's focus where it is.
document.getElementById("printer-link").addEventListener("mousedown", (e) => e.preventDefault());
const statisticsLink = document.getElementById("statistics-link");
statisticsLink.addEventListener("mousedown", (e) => e.preventDefault());

// The program answers a command with a document of its own (the statistics): opened in a new
// tab while the click that chose the command still lets the page open one, with the key in
// its address as the printer view gets it. Its link stays in the frame, for when the browser
// refused the tab and to open it again.
function openDocument(path) {
  if (path !== "/statistik") return;
  statisticsLink.hidden = false;
  const tab = window.open(statisticsLink.href, "_blank");
  if (tab) tab.opener = null;
}

appClose.addEventListener("click", () => {
  const top = topView();
  if (top && top.win.kind === "main") send({ k: "close", w: top.h });
});

// --- the file dialog the service runs ---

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
    fileView = new FileDialogView(send, places);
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

if (key) {
  document.getElementById("printer-link").hash = `key=${key}`;
  statisticsLink.hash = `key=${key}`;
}
installKeys(ui);
connect();
