// The keyboard: the keys the catalogue listens for (F1 to F10, Esc, Enter, Tab) go to the model
// and never to the browser (no help on F1, no find on F3, no reload on F5); access keys and
// Space on check boxes act as in a Windows dialog. Tab, Shift+Tab and the arrows on a radio
// button go to the model too, which moves the focus and checks; the page follows its focus.
// F10 and a lone Alt select the menu bar instead, as on the desktop, and never the browser's
// own. Scrolling a text is the page's own business: no scroll key goes to the model.

const FORWARDED = new Map([
  ["Tab", 9], ["Enter", 13], ["Escape", 27],
  ["F1", 112], ["F2", 113], ["F3", 114], ["F4", 115], ["F5", 116], ["F6", 117], ["F7", 118],
  ["F8", 119], ["F9", 120], ["F10", 121],
]);

const ARROWS = new Map([["ArrowLeft", 37], ["ArrowUp", 38], ["ArrowRight", 39], ["ArrowDown", 40]]);

// Alt pressed and, so far, no other key since: let go now, it selects the menu bar.
let loneAlt = false;

export function installKeys(ui) {
  // The capture phase sees every key before the element it is meant for.
  document.addEventListener("keydown", (e) => route(ui, e), true);
  // Text that comes without a key of its own (an on-screen keyboard, a tool that types) waits
  // in its turn like a typed key.
  document.addEventListener("beforeinput", (e) => {
    if (ui.ended() || !ui.holding() || e.inputType !== "insertText" || !e.data) return;
    e.preventDefault();
    ui.hold({ key: e.data, text: e.data, shiftKey: false, ctrlKey: false, altKey: false,
      metaKey: false });
  }, true);
  document.addEventListener("keyup", (e) => {
    if (e.key !== "Alt" || !loneAlt) return;
    loneAlt = false;
    if (ui.ended()) return;
    ui.toggleMenuBar();
    // Also where the bar is out of reach (a dialog, the file dialog): Firefox would select its
    // own menu bar, which then takes the next keys.
    e.preventDefault();
  }, true);
  // A click or a switch to another program while Alt is down makes it no lone press.
  document.addEventListener("mousedown", () => { loneAlt = false; }, true);
  window.addEventListener("blur", () => { loneAlt = false; });
}

// Keys that type or act; while the program has not answered a key that may move the focus,
// these wait for it. Shortcuts with Ctrl stay the browser's (copy, paste), and a key only the
// browser understands (a dead key, a modifier alone) is left to it.
const TYPING_KEYS = new Set([...FORWARDED.keys(), ...ARROWS.keys(), "Backspace", "Delete",
  "Home", "End", "PageUp", "PageDown", "F11", "F12"]);

// The caret keys of an edit, done by the model when they were typed ahead of its answer.
const EDIT_KEYS = new Map([["Backspace", 8], ["Delete", 46], ["Home", 36], ["End", 35],
  ["ArrowLeft", 37], ["ArrowRight", 39]]);

// Up, Down and the page keys in an edit only move its caret or scroll it, which the model does
// not keep: they act at once.
const EDIT_VIEW_KEYS = new Set(["ArrowUp", "ArrowDown", "PageUp", "PageDown"]);

function typing(e) {
  if (e.ctrlKey || e.metaKey) return false;
  if (EDIT_VIEW_KEYS.has(e.key) && e.target.matches?.("input, textarea")) return false;
  return e.key.length === 1 || TYPING_KEYS.has(e.key);
}

function route(ui, e) {
  loneAlt = e.key === "Alt" && !e.ctrlKey && !e.shiftKey && !e.metaKey;
  if (ui.ended()) {
    if (FORWARDED.has(e.key)) e.preventDefault();
    return;
  }
  if (!e.replayed && ui.holding() && typing(e)) {
    e.preventDefault();  // which also tells a list the key is not its own
    ui.hold(e);
    return;
  }
  const plain = !(e.shiftKey || e.ctrlKey || e.altKey || e.metaKey);
  // F10 is kept from the browser, whose own menu it would open.
  if (e.key === "F10" && plain && ui.toggleMenuBar()) {
    e.preventDefault();
    return;
  }
  if (ui.menuKey(e)) return;
  if (ui.fileDialogOpen()) {
    ui.fileDialogKey(e);
    return;
  }
  const top = ui.topView();
  if (!top) {
    if (FORWARDED.has(e.key)) e.preventDefault();
    return;
  }
  if (e.altKey && !e.ctrlKey && e.key.length === 1) {
    if (accessKey(ui, top, e.key.toLowerCase())) e.preventDefault();
    return;
  }
  const target = e.target;
  if (target.tagName === "TEXTAREA" && scrollText(target, e)) return;
  // A line break in the edit; played later, the model makes it.
  if (e.key === "Enter" && target.dataset?.wantReturn && !e.replayed) return;
  if (e.key === " " && target.classList?.contains("choice")) {
    e.preventDefault();
    const entry = top.entryOf(Number(target.dataset.handle));
    if (entry) ui.send({ k: "click", w: top.h, id: entry.c.id });
    return;
  }
  if (ARROWS.has(e.key) && target.classList?.contains("radio")) {
    e.preventDefault();
    ui.send({ k: "key", w: top.h, key: ARROWS.get(e.key) });
    return;
  }
  const vk = FORWARDED.get(e.key);
  if (vk === undefined || e.ctrlKey || e.altKey || e.metaKey) {
    typed(ui, top, e);
    return;
  }
  e.preventDefault();
  if (e.key === "Tab" && e.shiftKey) ui.send({ k: "key", w: top.h, key: vk, shift: true });
  else ui.send({ k: "key", w: top.h, key: vk });
}

// A key held while the program was busy, played now that it has answered: as if typed now,
// into what has the focus now. `e.text` is a run of characters typed one after the other.
export function replayKey(ui, e) {
  route(ui, e);
}

// What the browser does itself with a key the model does not hear: typing into an edit, moving
// its caret, moving in a list. A letter in a list goes to the model, which moves to the next line
// with it. A key played after the program's answer the browser cannot do any more, so the
// model types it, and a list moves by its own hand.
function typed(ui, top, e) {
  if (e.ctrlKey || e.metaKey || e.altKey) return;
  const entry = top.entryOf(Number(e.target.dataset?.handle));
  const text = e.text ?? (e.key.length === 1 ? e.key : undefined);
  if (entry?.list) {
    if (text !== undefined) {
      e.preventDefault();
      ui.send({ k: "chars", w: top.h, text });
    } else if (e.replayed) {
      entry.list.key(e);
    }
    return;
  }
  if (!e.replayed) return;
  if (text !== undefined) {
    ui.send({ k: "chars", w: top.h, text });
  } else if (entry?.c.kind === "edit" && EDIT_KEYS.has(e.key)) {
    const key = { k: "key", w: top.h, key: EDIT_KEYS.get(e.key) };
    if (e.shiftKey && e.key !== "Backspace" && e.key !== "Delete") key.shift = true;
    ui.send(key);
  }
}

// A read-only text has no caret to move, so the keys that would move it scroll it instead. An
// editable one scrolls as the browser moves its caret (PgUp, PgDn), except that Ctrl+Home and
// Ctrl+End show its ends whole, with the margin above the first line and below the last.
function scrollText(text, e) {
  if (e.altKey || e.metaKey || e.shiftKey) return false;
  const end = e.ctrlKey ? { Home: -1, End: 1 }[e.key] : undefined;
  if (end !== undefined) {
    e.preventDefault();
    if (!text.readOnly) {
      const at = end < 0 ? 0 : text.value.length;
      text.setSelectionRange(at, at);
    }
    text.scrollTop = end * text.scrollHeight;
    return true;
  }
  if (!text.readOnly || e.ctrlKey) return false;
  const line = parseFloat(getComputedStyle(text).lineHeight);
  const page = Math.max(line, text.clientHeight - line);
  const by = { ArrowUp: -line, ArrowDown: line, PageUp: -page, PageDown: page }[e.key];
  if (by === undefined) return false;
  e.preventDefault();
  text.scrollTop += by;
  return true;
}

// Alt with a marked letter: the model presses a button, or gives the focus to the control after
// a label, an edit with its text selected, as the desktop's dialogs do.
function accessKey(ui, top, key) {
  if (top.win.kind === "main" && ui.openMenuByKey(key)) return true;
  const button = (c) => c.kind === "button" || c.kind === "check" || c.kind === "radio";
  const found = [...top.controls.values()].some((e) => e.key === key && e.c.vis &&
    !(button(e.c) && e.c.dis));
  if (!found) return false;
  ui.send({ k: "akey", w: top.h, text: key });
  return true;
}
