// A list box that paints only the lines in view, so that 32,767 lines cost what a dozen do.
// Lines keep the order they were added in; the selection is the model's, shown here at once.

import { keepScrollbarRoom } from "./scrollbars.js";

export const ROW = 16;  // pixels of one line, as --row in page.css

export class ListBox {
  // onSelect(index) and onDouble(index) report what the person did.
  constructor({ onSelect, onDouble, rowClass }) {
    this.onSelect = onSelect;
    this.onDouble = onDouble;
    this.rowClass = rowClass || (() => "");
    this.lines = [];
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
      keepScrollbarRoom(this.el, this.lines.length * ROW);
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
    this.caret = 0;
    this.repaint();
  }

  appendLines(from, added) {
    this.lines.length = from;
    for (const line of added) this.lines.push(line);
    this.repaint();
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
    if (this.lines.length === 0) return;
    index = Math.max(0, Math.min(this.lines.length - 1, index));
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
    return this.selection >= 0 ? this.selection : Math.min(this.caret, this.lines.length - 1);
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
      End: () => this.lines.length - 1,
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
    this.spacer.style.height = `${this.lines.length * ROW}px`;
    keepScrollbarRoom(this.el, this.lines.length * ROW);
    this.paint();
  }

  // Paints the lines in view (and a few around them) and drops those scrolled away.
  paint() {
    const first = Math.max(0, Math.floor(this.el.scrollTop / ROW) - 4);
    const visible = Math.ceil((this.el.clientHeight || ROW * 10) / ROW) + 8;
    const last = Math.min(this.lines.length, first + visible);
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
      row.textContent = this.lines[i];
      row.setAttribute("role", "option");
      row.setAttribute("aria-selected", String(i === this.selection));
      this.spacer.append(row);
      this.painted.set(i, row);
    }
  }
}
