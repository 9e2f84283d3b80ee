// Texts drawn whole: every window of the catalogue's resource files, shown with texts of tall and
// deep letters (the dots of Ä, Ö, Ü, the tails of g, j, p, q) in every control, caption and menu
// item, must show each letter's ink inside its control and unclipped by any box around it; and
// a list box without LBS_NOINTEGRALHEIGHT shows whole lines only.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, writeFileSync } from "node:fs";
import { ARTIFACTS, artifact, launchBrowser, withPage } from "./harness.mjs";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

const TEXT = "ÄÖÜ gjpq";

// The resource file with every text of a window, control, popup and menu item replaced by one of
// tall and deep letters, as short as the text it replaces, so that it fits where that did; the
// face named by FONT and a CONTROL's class (its second string) stay.
function withTallTexts(source) {
  const tall = (old) => {
    const length = old.replace(/&|\\t.*/g, "").length;
    const shown = length >= TEXT.length ? TEXT : length >= 4 ? "Ügjp" : "Äg";
    return `&${shown}` + (old.includes("\\t") ? "\\tÖq" : "");
  };
  return source.split("\n").map((line) => /^\s*(FONT|\/\/)/.test(line) ? line
    : line.replace(/"((?:[^"\\]|\\.)*)"/, (_, old) => {
      // A caption shows an ampersand as it is.
      const text = tall(old);
      return `"${/^\s*CAPTION/.test(line) ? text.slice(1) : text}"`;
    })).join("\n");
}

// Where the ink of each text in the elements `roots` find lies outside its control (the nearest
// .ctl, list row, menu entry or caption) or outside the padding box of an element around it that
// clips. The ink is the letters' own: from the baseline (the top of each line's text box plus the
// font's ascent) up by the text's actual ascent and down by its actual descent, as the canvas
// measures the letters in the element's computed font. Returns the faults as lines and, for
// every text, the room its ink leaves above and below in its control.
function inkFaults(roots) {
  const ctx = document.createElement("canvas").getContext("2d");
  const faults = [];
  const measures = [];
  const name = (el) => {
    const c = el.closest("[data-res][data-id]");
    return c ? `${c.dataset.res} ${c.dataset.id}` : el.closest("[data-window]")?.dataset.window ?? el.className;
  };
  const clips = (el) => {
    const out = [];
    for (let a = el; a && a !== document.documentElement; a = a.parentElement) {
      const cs = getComputedStyle(a);
      if (cs.overflowX === "visible" && cs.overflowY === "visible") continue;
      const r = a.getBoundingClientRect();
      const left = r.left + a.clientLeft;
      const top = r.top + a.clientTop;
      out.push({ what: a.className, left, top, right: left + a.clientWidth, bottom: top + a.clientHeight });
    }
    return out;
  };
  const check = (ink, box, text, where, what) => {
    const sides = [];
    if (ink.top < box.top) sides.push(`top ${ink.top} above ${box.top}`);
    if (ink.bottom > box.bottom) sides.push(`bottom ${ink.bottom} below ${box.bottom}`);
    if (ink.left < box.left) sides.push(`left ${ink.left} before ${box.left}`);
    if (ink.right > box.right) sides.push(`right ${ink.right} after ${box.right}`);
    if (sides.length) faults.push(`${where} "${text}": ink outside ${what}: ${sides.join(", ")}`);
  };
  for (const root of roots.flatMap((s) => [...document.querySelectorAll(s)])) {
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const el = node.parentElement;
      const owner = el.closest(".row, .item, .menu-top, .title-text, .ctl");
      if (!owner || !node.data.trim() || el.closest("[hidden]")) continue;
      const cs = getComputedStyle(el);
      ctx.font = `${cs.fontStyle} ${cs.fontWeight} ${cs.fontSize} ${cs.fontFamily}`;
      // The node's letters by the line they are on.
      const lines = new Map();
      const range = document.createRange();
      for (let i = 0; i < node.data.length; i++) {
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        const r = range.getClientRects()[0];
        if (!r) continue;
        const line = lines.get(r.top) ?? { text: "", left: r.left, top: r.top, height: r.height };
        line.text += node.data[i];
        line.left = Math.min(line.left, r.left);
        lines.set(r.top, line);
      }
      const where = name(owner);
      const box = owner.getBoundingClientRect();
      // A row scrolled out of its list's view is meant to be clipped by it.
      const rowInView = !owner.matches(".row") || (() => {
        const list = owner.closest(".listbox");
        const l = list.getBoundingClientRect();
        return box.top >= l.top + list.clientTop && box.bottom <= l.top + list.clientTop + list.clientHeight;
      })();
      for (const line of lines.values()) {
        const text = line.text.trim();
        if (!text) continue;
        const m = ctx.measureText(line.text);
        // The line's text box is the font's ascent and descent: then its top plus the ascent is
        // the baseline. A box of another height would make the measure a guess.
        if (Math.abs(line.height - (m.fontBoundingBoxAscent + m.fontBoundingBoxDescent)) > 0.5) {
          faults.push(`${where} "${text}": a text box of ${line.height} px for a font of ${m.fontBoundingBoxAscent} + ${m.fontBoundingBoxDescent} px`);
          continue;
        }
        const baseline = line.top + m.fontBoundingBoxAscent;
        const ink = {
          top: baseline - m.actualBoundingBoxAscent, bottom: baseline + m.actualBoundingBoxDescent,
          left: line.left - m.actualBoundingBoxLeft, right: line.left + m.actualBoundingBoxRight,
        };
        const kind = el.closest(".legend") ? "legend" : owner.classList[owner.matches(".ctl") ? 1 : 0];
        measures.push({ kind, where, text, above: ink.top - box.top, below: box.bottom - ink.bottom });
        check(ink, box, text, where, "its control");
        if (!rowInView) continue;
        for (const clip of clips(el)) check(ink, clip, text, where, `the clip of .${clip.what.replace(/ /g, ".")}`);
      }
    }
  }
  return { faults, measures };
}

// Lets every element under `roots` that clips paint what it holds unclipped, or, with `back`,
// clip again; a box that scrolls and an edit keep their clip, since what they hide is meant to be
// hidden.
function unclip([roots, back]) {
  if (back) {
    for (const el of document.querySelectorAll("[data-unclipped]")) {
      el.style.overflow = "";
      delete el.dataset.unclipped;
    }
    return;
  }
  for (const el of roots.flatMap((s) => [...document.querySelectorAll(`${s}, ${s} *`)])) {
    const cs = getComputedStyle(el);
    const sides = [cs.overflowX, cs.overflowY];
    if (el.matches("input, textarea") || sides.some((o) => o === "auto" || o === "scroll")) continue;
    if (sides.some((o) => o !== "visible")) {
      el.style.overflow = "visible";
      el.dataset.unclipped = "1";
    }
  }
}

// The RC file's window names, in the order written.
const windowsOf = (source) => [...source.matchAll(/^(\w+)\s+DIALOG(?:EX)?\b/gm)].map((m) => m[1]);

test("every window of the catalogue shows the dots of Ä, Ö, Ü and the tails of g, j, p, q whole in every text, caption and menu item", async (t) => {
  const sources = ["RF_HMEN3.RC", "RFWIN.RC"].map((name) =>
    ({ name, bytes: withTallTexts(readFileSync(`resources/${name}`, "utf8")) }));
  const expected = sources.flatMap((s) => windowsOf(s.bytes));
  await withPage(browser, "rf-show-dialogs", "HAUPTMENUE", { files: sources, env: { RF_SHOW_TEXT: TEXT } },
    async (program, { page }) => {
      const faults = [];
      const measures = [];
      // Measures the texts under `roots`, and compares what the page shows with what it shows
      // when nothing clips them: a clip that takes a pixel off a letter tells there.
      const look = async (what, roots) => {
        await page.evaluate(() => document.fonts.ready);
        const seen = await page.evaluate(inkFaults, roots);
        faults.push(...seen.faults);
        measures.push(...seen.measures);
        // The program's icon, a drawn gradient, comes out a shade apart now and then.
        const shot = () => page.screenshot({ mask: [page.locator(".app-icon")] });
        const clipped = await shot();
        await page.evaluate(unclip, [roots, false]);
        const whole = await shot();
        await page.evaluate(unclip, [roots, true]);
        if (!clipped.equals(whole)) {
          writeFileSync(artifact(`glyphs-${what}-clipped.png`), clipped);
          writeFileSync(artifact(`glyphs-${what}-unclipped.png`), whole);
          faults.push(`${what}: a clip cuts pixels off its letters (glyphs-${what}-*.png in ${ARTIFACTS})`);
        }
      };
      const shown = [];
      let from = 0;
      for (;;) {
        const line = await program.line(/^(shown \w+|done)$/, from);
        from = program.out.indexOf(line, from) + line.length;
        if (line === "done") break;
        const res = line.slice("shown ".length);
        shown.push(res);
        const win = `[data-window="${res}"]`;
        // Every edit shows the text and every list its lines.
        await page.waitForFunction(([win, text]) => {
          const w = document.querySelector(win);
          return w && [...w.querySelectorAll(".edit")].every((e) => e.value === text) &&
            [...w.querySelectorAll(".listbox")].every((l) => l.querySelector(".row"));
        }, [win, TEXT]);
        await look(res, [win, ".app-titlebar"]);
        // A main window's menus, each opened in turn (a dialog blocks the menu bar).
        const menus = page.locator(".menubar .menu-top[aria-haspopup]");
        const menuCount = (await page.locator(`${win}.main`).count()) ? await menus.count() : 0;
        for (let i = 0; i < menuCount; i++) {
          await menus.nth(i).click();
          await page.locator(".popup").waitFor();
          await look(`${res}-menu${i}`, [".menubar", ".popup"]);
          await page.keyboard.press("Escape");
          await page.locator(".popup").waitFor({ state: "detached" });
        }
        await page.keyboard.press("F2");
      }
      // The least room the ink leaves in a control of each kind, for whoever tunes the look.
      const kinds = new Map();
      for (const m of measures) kinds.set(m.kind, [...(kinds.get(m.kind) ?? []), m]);
      for (const [kind, all] of kinds) {
        const least = (side) => all.reduce((a, b) => (b[side] < a[side] ? b : a));
        const [above, below] = [least("above"), least("below")];
        t.diagnostic(`${kind}: ${all.length} texts; least room above ${above.above.toFixed(2)} px ` +
          `(${above.where} "${above.text}"), below ${below.below.toFixed(2)} px (${below.where} "${below.text}")`);
      }
      assert.deepEqual(shown, expected, "the windows shown");
      assert.deepEqual(faults, [], "texts whose letters are cut");
      // The faces come with the page, and every one of them has come.
      const faces = await page.evaluate(() => [...document.fonts].map((f) => `${f.family} ${f.weight} ${f.status}`));
      assert.ok(faces.length > 0, "the page declares no face");
      assert.deepEqual(faces.filter((f) => !f.endsWith(" loaded")), [], "faces not loaded");
    });
});

// Two lists of one height that is no whole number of lines: the first, without
// LBS_NOINTEGRALHEIGHT, is cut down to whole lines and its border; the second keeps its height.
const LISTS = `LISTEN DIALOG 0, 0, 200, 90
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION
CAPTION "Listen"
FONT 8, "MS Sans Serif"
BEGIN
  LISTBOX 101, 8, 8, 80, 68, WS_VSCROLL | WS_TABSTOP
  LISTBOX 102, 100, 8, 80, 68, WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT
END
`;
const LIST_HEIGHT = 68;  // dialog units

// The list's height, and how many of the lines in its view are whole and how many cut.
function listView(selector) {
  const list = document.querySelector(selector);
  const r = list.getBoundingClientRect();
  const top = r.top + list.clientTop;
  const bottom = top + list.clientHeight;
  const rows = [...list.querySelectorAll(".row")].map((row) => row.getBoundingClientRect())
    .filter((row) => row.bottom > top && row.top < bottom);
  return {
    height: r.height,
    whole: rows.filter((row) => row.top >= top && row.bottom <= bottom).length,
    cut: rows.filter((row) => row.top < top || row.bottom > bottom).length,
  };
}

test("a list box shows whole lines only, at its top and at its end, unless its style is LBS_NOINTEGRALHEIGHT", async () => {
  await withPage(browser, "rf-show-dialogs", "LISTEN",
    { files: [{ name: "LISTEN.RC", bytes: LISTS }], env: { RF_SHOW_FILES: "LISTEN.RC", RF_SHOW_TEXT: TEXT } },
    async (program, { page }) => {
      const list = (id) => `[data-res="LISTEN"][data-id="${id}"]`;
      await page.waitForFunction((sel) => document.querySelectorAll(sel).length === 12, `${list(102)} .row`);
      const { duy, row } = await page.evaluate(() => {
        const style = getComputedStyle(document.documentElement);
        return { duy: parseFloat(style.getPropertyValue("--duy")), row: parseFloat(style.getPropertyValue("--row")) };
      });
      const given = LIST_HEIGHT * duy;
      const lines = Math.floor((given - 2) / row);
      assert.notEqual(lines * row + 2, given, "the fixture's height is a whole number of lines");
      const CASES = [
        [101, { height: lines * row + 2, whole: lines, cut: 0 }, { height: lines * row + 2, whole: lines, cut: 0 }],
        [102, { height: given, whole: lines, cut: 1 }, { height: given, whole: lines, cut: 1 }],
      ];
      for (const [id, atTop, atEnd] of CASES) {
        assert.deepEqual(await page.evaluate(listView, list(id)), atTop, `list ${id} at its top`);
        // The click selects the first line and takes the focus there, the model agreeing.
        await page.locator(`${list(id)} .row`).first().click();
        await page.waitForFunction((sel) => document.activeElement === document.querySelector(sel) &&
          document.querySelector(`${sel} .row.selected`)?.dataset.index === "0", list(id));
        await page.keyboard.press("End");
        await page.waitForFunction((sel) => {
          const l = document.querySelector(sel);
          return l.scrollTop > 0 && l.scrollTop === l.scrollHeight - l.clientHeight;
        }, list(id));
        assert.deepEqual(await page.evaluate(listView, list(id)), atEnd, `list ${id} at its end`);
      }
    });
});
