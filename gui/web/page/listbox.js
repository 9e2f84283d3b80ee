// A list box that paints only the lines in view, so that 32,767 lines cost what a dozen do.
// Lines keep the order they were added in; the selection is the model's, shown here at once.
// It may know only some of its lines (the service sends those around the selection): those in
// view that it lacks it asks for with onNeed(from, to), showing them empty until they come.

import { keepScrollbarRoom } from "./scrollbars.js";

export const ROW = 16;  // pixels of one line, as --row in page.css
const NEAR = 50;     // lines beyond the view that must be known, else it asks
const AROUND = 150;  // lines beyond the view it asks for
const ASK_AGAIN = 1000;  // ms after which an unanswered request counts as lost

export class ListBox {
  // onSelect(index) and onDouble(index) report what the person did.
  constructor({ onSelect, onDouble, rowClass, onNeed }) {
    this.onSelect = onSelect;
    this.onDouble = onDouble;
    this.onNeed = onNeed || (() => {});
    this.rowClass = rowClass || (() => "");
    this.lines = [];  // sparse: a line not known yet is a hole
    this.count = 0;
    this.asked = 0;  // when the lines asked for last were asked, 0 = answered
    this.selection = -1;
    this.caret = 0;  // the line the focus rectangle is on while nothing is selected
    this.pending = [];  // selections sent to the model and not yet echoed
    this.painted = new Map();  // index -> row element
    this.el = document.createElement("div");
    this.el.className = "listbox";
    this.el.tabIndex = 0;
    this.el.setAttribute("role", "listbox");
    this.spacer = document.createElement("div");
    this.spacer.className = "spacer";
    this.el.append(this.spacer);
    this.el.addEventListener("scroll", () => this.paint());
    this.el.addEventListener("mousedown", (e) => {
      const i = this.indexAt(e);
      if (i >= 0 && i !== this.selection) this.choose(i);
    });
    this.el.addEventListener("dblclick", (e) => {
      const i = this.indexAt(e);
      if (i >= 0) this.onDouble(i);
    });
    this.el.addEventListener("keydown", (e) => this.key(e));
    this.unrevealed = -1;  // a line selected before the list had its size
    new ResizeObserver(() => {
      keepScrollbarRoom(this.el, this.count * ROW);
      if (this.unrevealed >= 0 && this.el.clientHeight > 0) this.reveal(this.unrevealed);
      else this.paint();
    }).observe(this.el);
  }

  indexAt(e) {
    const row = e.target.closest(".row");
    return row ? Number(row.dataset.index) : -1;
  }

  setLines(lines) {
    this.lines = lines;
    this.count = lines.length;
    this.caret = 0;
    this.repaint();
  }

  // The model's count and lines `from` on of it; `reset`: the lines known before are gone.
  modelLines(count, from, lines, reset) {
    if (reset) {
      this.lines = [];
      this.caret = 0;
      this.asked = 0;
    }
    this.count = count;
    if (this.lines.length > count) this.lines.length = count;
    this.put(from, lines);
    this.repaint();
  }

  // The answer to onNeed; `current` is false when it is of a model the page no longer holds.
  answer(from, lines, current) {
    this.asked = 0;
    if (current) this.put(from, lines);
    this.repaint();
  }

  put(from, lines) {
    if (!lines) return;
    for (let i = 0; i < lines.length && from + i < this.count; i++) this.lines[from + i] = lines[i];
  }

  // The model's selection. An echo of a choice the person has since moved on from is skipped,
  // so quick keys are never pulled back to an older line.
  modelSelection(index) {
    const mine = this.pending.indexOf(index);
    if (mine >= 0) {
      const last = mine === this.pending.length - 1;
      this.pending.splice(0, mine + 1);
      if (!last) return;
    } else {
      this.pending.length = 0;
    }
    this.setSelection(index);
  }

  setSelection(index) {
    if (index === this.selection) return;
    this.selection = index;
    if (index >= 0) this.caret = index;
    this.repaint();
    this.reveal(index);
  }

  choose(index) {
    if (this.count === 0) return;
    index = Math.max(0, Math.min(this.count - 1, index));
    if (index === this.selection) {
      this.reveal(index);
      return;
    }
    this.selection = index;
    this.caret = index;
    this.repaint();
    this.reveal(index);
    this.pending.push(index);
    this.onSelect(index);
  }

  // Where the focus rectangle is: on the selected line, else where the last one was.
  caretLine() {
    return this.selection >= 0 ? this.selection : Math.min(this.caret, this.count - 1);
  }

  pageLines() {
    return Math.max(1, Math.floor(this.el.clientHeight / ROW) - 1);
  }

  key(e) {
    const moves = {
      // Without a selection the first arrow selects the line the focus rectangle is on.
      ArrowDown: () => (this.selection < 0 ? this.caretLine() : this.selection + 1),
      ArrowUp: () => (this.selection < 0 ? this.caretLine() : this.selection - 1),
      PageDown: () => this.selection + this.pageLines(),
      PageUp: () => this.selection - this.pageLines(),
      Home: () => 0,
      End: () => this.count - 1,
    };
    const move = moves[e.key];
    // A key the page took already (held for later, or the model's) is not the list's.
    if (!move || e.altKey || e.ctrlKey || e.metaKey || (e.defaultPrevented && !e.replayed)) return;
    e.preventDefault();
    this.choose(move());
  }

  reveal(index) {
    if (index < 0) {
      this.unrevealed = -1;
      return;
    }
    const top = index * ROW;
    const view = this.el.clientHeight;
    // A list not yet on the page cannot scroll: a dialog's selection comes before the dialog
    // is laid out, and is revealed once it is.
    if (view === 0) {
      this.unrevealed = index;
      this.paint();
      return;
    }
    this.unrevealed = -1;
    if (top < this.el.scrollTop) this.el.scrollTop = top;
    else if (top + ROW > this.el.scrollTop + view) this.el.scrollTop = top + ROW - view;
    this.paint();
  }

  repaint() {
    for (const row of this.painted.values()) row.remove();
    this.painted.clear();
    this.spacer.style.height = `${this.count * ROW}px`;
    keepScrollbarRoom(this.el, this.count * ROW);
    this.paint();
  }

  // Paints the lines in view (and a few around them) and drops those scrolled away.
  paint() {
    const first = Math.max(0, Math.floor(this.el.scrollTop / ROW) - 4);
    const visible = Math.ceil((this.el.clientHeight || ROW * 10) / ROW) + 8;
    const last = Math.min(this.count, first + visible);
    const caret = this.caretLine();
    for (const [i, row] of this.painted) {
      if (i < first || i >= last) {
        row.remove();
        this.painted.delete(i);
      }
    }
    for (let i = first; i < last; i++) {
      if (this.painted.has(i)) continue;
      const row = document.createElement("div");
      row.className = "row" + (i === this.selection ? " selected" : "") +
        (i === caret ? " caret" : "") + this.rowClass(i);
      row.dataset.index = i;
      row.style.top = `${i * ROW}px`;
      row.textContent = this.lines[i] ?? "";
      row.setAttribute("role", "option");
      row.setAttribute("aria-selected", String(i === this.selection));
      this.spacer.append(row);
      this.painted.set(i, row);
    }
    this.need(first, last);
  }

  // Asks for the lines around the view when some near it are not known, one request at a time.
  need(first, last) {
    if (this.asked && performance.now() - this.asked < ASK_AGAIN) return;
    const lacking = (from, to) => {
      for (let i = Math.max(0, from); i < Math.min(this.count, to); i++) {
        if (this.lines[i] === undefined) return true;
      }
      return false;
    };
    if (!lacking(first - NEAR, last + NEAR)) return;
    this.asked = performance.now();
    this.onNeed(Math.max(0, first - AROUND), Math.min(this.count, last + AROUND));
    // A request whose answer is lost (the page fell behind, the socket closed) is made again.
    setTimeout(() => {
      if (this.asked && performance.now() - this.asked >= ASK_AGAIN) this.paint();
    }, ASK_AGAIN + 10);
  }
}
