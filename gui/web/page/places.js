// Where the dialogs stand on the desk. A new dialog opens centred over its owner; the person
// moves it by its title bar. The model never hears of it: a place belongs to this tab alone,
// kept in sessionStorage so that a reload of the same run finds every dialog where it was left.

const STORE = "rf.places";

export class Places {
  // `revision()` gives the revision of the model the page holds.
  constructor(desk, revision) {
    this.desk = desk;
    this.revision = revision;
    this.at = new Map();  // a dialog's key -> [left, top] in pixels of the desk
    // Opening the printed address starts this tab afresh (it may be another run on the same
    // port); only a reload or a step back and forth returns to the run the places belong to.
    const how = performance.getEntriesByType("navigation")[0]?.type;
    this.saved = how === "reload" || how === "back_forward" ? read() : null;
    if (!this.saved) sessionStorage.removeItem(STORE);
  }

  // A whole model: the places of dialogs it does not hold any more go. A model older than the
  // places comes from another run, which has none of them.
  begin(rev, keys) {
    if (this.saved) {
      if (rev >= this.saved.rev) this.at = new Map(Object.entries(this.saved.places));
      this.saved = null;
    }
    for (const key of [...this.at.keys()]) if (!keys.includes(key)) this.at.delete(key);
    this.save();
  }

  // Shows `el` where it was left, or centred over `owner` (an element on the desk, or null for
  // the desk itself) when it is new.
  place(key, el, owner) {
    const at = this.at.get(key);
    if (at) {
      this.show(el, at);
      return;
    }
    const [x, y, w, h] = owner
      ? [owner.offsetLeft, owner.offsetTop, owner.offsetWidth, owner.offsetHeight]
      : [0, 0, this.desk.clientWidth, this.desk.clientHeight];
    this.at.set(key, this.show(el, [x + (w - el.offsetWidth) / 2, y + (h - el.offsetHeight) / 2]));
    this.save();
  }

  forget(key) {
    if (this.at.delete(key)) this.save();
  }

  // Puts `el` at `[left, top]`, or as near as keeps it wholly on the desk (its top-left corner
  // when it is larger), and returns where it went.
  show(el, [left, top]) {
    const maxLeft = Math.max(0, this.desk.clientWidth - el.offsetWidth);
    const maxTop = Math.max(0, this.desk.clientHeight - el.offsetHeight);
    const at = [Math.round(Math.min(Math.max(left, 0), maxLeft)),
      Math.round(Math.min(Math.max(top, 0), maxTop))];
    el.style.left = `${at[0]}px`;
    el.style.top = `${at[1]}px`;
    return at;
  }

  // Dragging `bar` with the main button moves `el`; the place is kept when the button is let go.
  // The pointer is captured, so a quick drag that leaves the bar, or the page, still follows.
  movable(key, el, bar) {
    let grab = null;
    bar.addEventListener("pointerdown", (e) => {
      if (e.button !== 0 || e.target.closest("button")) return;
      grab = { pointer: e.pointerId, dx: e.clientX - el.offsetLeft, dy: e.clientY - el.offsetTop };
      bar.setPointerCapture(e.pointerId);
    });
    // The place is taken at every step, so that a model arriving meanwhile leaves the dialog
    // under the pointer. A dialog the program closed under the pointer has no place to keep.
    bar.addEventListener("pointermove", (e) => {
      if (grab?.pointer !== e.pointerId || !el.isConnected) return;
      this.at.set(key, this.show(el, [e.clientX - grab.dx, e.clientY - grab.dy]));
    });
    const drop = (e) => {
      if (grab?.pointer !== e.pointerId) return;
      grab = null;
      if (el.isConnected) this.save();
    };
    bar.addEventListener("pointerup", drop);
    bar.addEventListener("lostpointercapture", drop);
  }

  save() {
    const places = Object.fromEntries(this.at);
    sessionStorage.setItem(STORE, JSON.stringify({ rev: this.revision(), places }));
  }
}

function read() {
  try {
    const saved = JSON.parse(sessionStorage.getItem(STORE));
    return Number.isInteger(saved?.rev) && saved.places && typeof saved.places === "object" ? saved : null;
  } catch {
    return null;
  }
}
