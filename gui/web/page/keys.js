// The keyboard: the keys the catalogue listens for (F1 to F10, Esc, Enter, Tab) go to the model
// and never to the browser (no help on F1, no find on F3, no reload on F5); access keys and
// Space on check boxes act as in a Windows dialog. Tab, Shift+Tab and the arrows on a radio
// button go to the model too, which moves the focus and checks; the page follows its focus.

const FORWARDED = new Map([
  ["Tab", 9], ["Enter", 13], ["Escape", 27],
  ["F1", 112], ["F2", 113], ["F3", 114], ["F4", 115], ["F5", 116], ["F6", 117], ["F7", 118],
  ["F8", 119], ["F9", 120], ["F10", 121],
]);

const ARROWS = new Map([["ArrowLeft", 37], ["ArrowUp", 38], ["ArrowRight", 39], ["ArrowDown", 40]]);

export function installKeys(ui) {
  // The capture phase sees every key before the element it is meant for.
  document.addEventListener("keydown", (e) => route(ui, e), true);
}

function route(ui, e) {
  if (ui.ended()) {
    if (FORWARDED.has(e.key)) e.preventDefault();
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
  if (e.key === "Enter" && target.dataset?.wantReturn) return;  // a line break in the edit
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
  if (vk === undefined || e.ctrlKey || e.altKey || e.metaKey) return;
  e.preventDefault();
  if (e.key === "Tab" && e.shiftKey) ui.send({ k: "key", w: top.h, key: vk, shift: true });
  else ui.send({ k: "key", w: top.h, key: vk });
}

// Alt with a marked letter: a button is pressed, a label moves on to the control after it.
function accessKey(ui, top, key) {
  if (top.win.kind === "main" && ui.openMenuByKey(key)) return true;
  const entries = [...top.controls.values()];
  const at = entries.findIndex((e) => e.key === key && e.c.vis && !e.c.dis);
  if (at < 0) return false;
  const entry = entries[at];
  if (entry.c.kind === "button" || entry.c.kind === "check" || entry.c.kind === "radio") {
    ui.send({ k: "click", w: top.h, id: entry.c.id });
    return true;
  }
  const next = entries.slice(at + 1).find((e) => e.focusEl && e.c.vis && !e.c.dis);
  if (next) next.focusEl.focus();
  return true;
}
