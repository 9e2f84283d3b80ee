// The menu bar of the main window, drawn from its menu in the model. The mouse opens its menus;
// F10 or a lone Alt lets the keyboard lead it (the arrows, Enter, Esc and the marked letters), as
// on the desktop. A command chosen goes to the program as a "menu" input; the bar itself never
// changes the model.

import { mnemonic } from "./render.js";

export class MenuBar {
  // `el` is the bar's element. `page` gives send(message); reachable(owner), whether a person
  // can use the menu of the main window `owner` now; and focusBack(), which gives the focus back
  // to the model's control once the bar lets go of the keyboard.
  constructor(el, page) {
    this.el = el;
    this.page = page;
    this.owner = null;  // the main window whose menu the bar shows
    this.popup = null;  // { index, el, items: [{ el, item, key }], active }
    this.index = -1;    // the menu highlighted while the keyboard has the bar, else -1
    document.addEventListener("mousedown", (e) => {
      if (!el.contains(e.target)) this.leave();
    });
  }

  // The keyboard has the bar, and with it the focus.
  get hasKeyboard() {
    return this.index >= 0;
  }

  get menuOpen() {
    return this.popup !== null;
  }

  reachable() {
    return this.owner !== null && this.page.reachable(this.owner);
  }

  // Shows the menu of `owner` (the main window under the top window, or null).
  show(owner) {
    const signature = owner ? owner.h + JSON.stringify(owner.win.menu) : "";
    // A full model brings new views of the same windows: the bar stays, its owner is the new one.
    this.owner = owner;
    if (this.el.dataset.signature !== signature) {
      this.leave();
      this.el.dataset.signature = signature;
      this.el.textContent = "";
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
          if (!this.reachable()) return;
          if (!item.items) return this.choose(item);
          if (this.popup && this.popup.index === index) this.closeMenu();
          else this.openMenu(index);
        });
        b.addEventListener("mouseenter", () => {
          if (this.popup && this.popup.index !== index && item.items) this.openMenu(index);
        });
        this.el.append(b);
      });
    }
    if (!this.reachable()) this.leave();
    const blocked = !this.reachable();
    this.el.classList.toggle("blocked", blocked);
    for (const b of this.el.querySelectorAll(".menu-top")) b.setAttribute("aria-disabled", String(blocked));
    if (blocked) this.closeMenu();
  }

  // The program has ended: the bar goes.
  clear() {
    this.leave();
    this.el.textContent = "";
  }

  openMenu(index, keyboard = false) {
    this.closeMenu();
    if (keyboard || this.index >= 0) this.mark(index);
    const top = this.el.children[index];
    const item = this.owner.win.menu[index];
    if (!item.items) return;
    top.classList.add("open");
    top.setAttribute("aria-expanded", "true");
    const el = document.createElement("div");
    el.className = "popup";
    el.setAttribute("role", "menu");
    el.setAttribute("aria-labelledby", top.id);
    el.dataset.res = this.owner.win.res;
    el.style.left = `${top.offsetLeft}px`;
    el.style.top = `${this.el.offsetHeight - 1}px`;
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
      b.dataset.res = this.owner.win.res;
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
      b.addEventListener("click", () => this.choose(sub));
      b.addEventListener("mouseenter", () => this.activate(items.indexOf(entry)));
      items.push(entry);
      el.append(b);
    }
    this.el.append(el);
    this.popup = { index, el, items, active: -1 };
    if (keyboard) this.activate(0);
  }

  activate(i) {
    if (!this.popup) return;
    this.popup.items.forEach((entry, j) => entry.el.classList.toggle("active", j === i));
    this.popup.active = i;
    // Led by the keyboard, the focus is on the item, where assistive technology looks for it.
    if (this.index >= 0) this.popup.items[i]?.el.focus({ preventScroll: true });
  }

  closeMenu() {
    if (!this.popup) return;
    this.popup.el.remove();
    this.el.children[this.popup.index]?.classList.remove("open");
    this.el.children[this.popup.index]?.setAttribute("aria-expanded", "false");
    this.popup = null;
  }

  choose(item) {
    this.leave();
    this.page.send({ k: "menu", w: this.owner.h, id: item.id });
  }

  // Alt with the marked letter `key` of a menu; returns whether the bar took it.
  openByKey(key) {
    if (!this.reachable()) return false;
    const index = [...this.el.children].findIndex((b) => b.menuKey === key);
    if (index < 0) return false;
    const item = this.owner.win.menu[index];
    if (!item.items) this.choose(item);
    else this.openMenu(index, true);
    return true;
  }

  // F10 or a lone Alt: the bar takes the keyboard with its first menu highlighted, or, when it
  // has it, gives it back. Returns whether the bar could be reached.
  toggle() {
    if (this.index >= 0 || this.popup) this.leave();
    else if (this.reachable() && this.el.querySelector(".menu-top")) this.mark(0);
    else return false;
    return true;
  }

  // The menu `index` highlighted in the bar, which has the keyboard and the focus.
  mark(index) {
    this.index = index;
    this.el.querySelectorAll(".menu-top").forEach((b, i) => b.classList.toggle("active", i === index));
    this.el.children[index].focus({ preventScroll: true });
  }

  // The bar lets go of the keyboard; the focus goes back to the model's.
  leave() {
    this.closeMenu();
    if (this.index < 0) return;
    this.index = -1;
    for (const b of this.el.querySelectorAll(".menu-top")) b.classList.remove("active");
    this.page.focusBack();
  }

  // While the keyboard has the bar or a menu is open, every key is the menu's and none goes on
  // to the model; returns whether the key was taken.
  key(e) {
    if (!this.popup && this.index < 0) return false;
    e.preventDefault();
    const count = this.el.querySelectorAll(".menu-top").length;
    if (!this.popup) {
      this.barKey(e, count);
      return true;
    }
    const { items, active, index } = this.popup;
    // Esc closes a menu the keyboard opened back to the bar, one the mouse opened altogether.
    if (e.key === "Escape") {
      if (this.index >= 0) this.mark(index);
      this.closeMenu();
    } else if (e.key === "ArrowDown") this.activate((active + 1) % items.length);
    else if (e.key === "ArrowUp") this.activate((active - 1 + items.length) % items.length);
    else if (e.key === "ArrowRight") this.openMenu((index + 1) % count, true);
    else if (e.key === "ArrowLeft") this.openMenu((index - 1 + count) % count, true);
    else if (e.key === "Enter" && active >= 0) this.choose(items[active].item);
    else if (e.key.length === 1) {
      const hit = items.find((entry) => entry.key === e.key.toLowerCase());
      if (hit) this.choose(hit.item);
    }
    return true;
  }

  // The keys of the bar with no menu open: the arrows move along it, Enter or Down opens the
  // highlighted menu (Enter chooses a command of the bar itself), a letter opens its menu.
  barKey(e, count) {
    const item = this.owner.win.menu[this.index];
    if (e.key === "Escape") this.leave();
    else if (e.key === "ArrowRight") this.mark((this.index + 1) % count);
    else if (e.key === "ArrowLeft") this.mark((this.index - 1 + count) % count);
    else if ((e.key === "Enter" || e.key === "ArrowDown") && item.items) this.openMenu(this.index, true);
    else if (e.key === "Enter") this.choose(item);
    else if (e.key.length === 1) this.openByKey(e.key.toLowerCase());
  }
}
