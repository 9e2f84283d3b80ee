// The page by keyboard alone, as a person used to desktop programs works it: the menu bar
// reached with F10 or a lone Alt and left with Esc, a help topic and an edit scrolled with the
// scroll keys, a list's focus rectangle from the moment it has the focus; and the look that goes
// with it: the fixed-pitch help text, edits' inner margin, a list's first line inside its edge.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { launchBrowser, withPage, binary, haveBinary, until, ctl } from "./harness.mjs";

const skip = haveBinary("rfwin") ? false : "rfwin is not built";
let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

const HELP = { files: [{ name: "rfwin.hlp", from: binary("rfwin.hlp") }] };

// What the page told the model since `from` messages, apart from the focus it reports, each
// without its number.
const told = (sent, from) => sent.slice(from).map((f) => JSON.parse(f))
  .filter((m) => m.k !== "focus").map(({ seq, ...m }) => m);

// The keys pressed from now on, as the browser saw them after the page: each key going down
// (Alt's own press aside) and Alt let go, with whether the page kept it from the browser.
function watchKeys(page) {
  return page.evaluate(() => {
    window.keysSeen = [];
    window.addEventListener("keydown", (e) => {
      if (e.key !== "Alt") window.keysSeen.push([e.key, e.defaultPrevented]);
    });
    window.addEventListener("keyup", (e) => {
      if (e.key === "Alt") window.keysSeen.push(["Alt up", e.defaultPrevented]);
    });
  });
}

// The highlighted menu of the bar and the element with the focus, as "menu 4", "item 43",
// "window HAUPTMENUE" or "control 101".
async function where(page) {
  return page.evaluate(() => {
    const a = document.activeElement;
    const lit = [...document.querySelectorAll(".menu-top.active")].map((b) => b.dataset.popup);
    let focus = a?.tagName ?? null;
    if (a?.classList.contains("menu-top")) focus = `menu ${a.dataset.popup}`;
    else if (a?.classList.contains("item")) focus = `item ${a.dataset.id}`;
    else if (a?.dataset.window) focus = `window ${a.dataset.window}`;
    else if (a?.dataset.id) focus = `control ${a.dataset.id}`;
    return { lit, focus };
  });
}

// rfwin's help index opened from the keyboard, its list with the focus.
async function openHelpIndex(page) {
  await page.keyboard.press("Alt+h");
  await page.keyboard.press("Enter");
  await until(page, ctl("HILFEAUSWAHL", 101), "focused", true);
}

// The index's first topic, 27 lines long, shown in the help window with the focus on OK.
async function openFirstTopic(page) {
  await openHelpIndex(page);
  await page.keyboard.press("ArrowDown");
  await until(page, ctl("HILFEAUSWAHL", 101), "selected", "$EINGABE-PLATTENTITEL");
  await page.keyboard.press("Enter");
  await until(page, ctl("HILFE", 102), "focused", true);
}

const mainHandle = (page, res) =>
  page.evaluate((r) => Number(document.querySelector(`[data-window="${r}"]`).dataset.handle), res);

// The keys pressed, and what the browser saw of them after the page (see watchKeys).
const TO_HELP_INDEX = [
  ["F10, Right to the fifth menu, Enter opens it and Enter chooses its first command",
    ["F10", "ArrowRight", "ArrowRight", "ArrowRight", "ArrowRight", "Enter", "Enter"],
    [["F10", true], ["ArrowRight", true], ["ArrowRight", true], ["ArrowRight", true],
      ["ArrowRight", true], ["Enter", true], ["Enter", true]]],
  ["a lone Alt, Left round to the last menu, Down opens it and Enter chooses",
    ["Alt", "ArrowLeft", "ArrowDown", "Enter"],
    [["Alt up", true], ["ArrowLeft", true], ["ArrowDown", true], ["Enter", true]]],
  // Alt let go after a letter is no lone press: the menu stays open.
  ["Alt+H opens the menu by its letter and Enter chooses",
    ["Alt+h", "Enter"],
    [["h", true], ["Alt up", false], ["Enter", true]]],
];

for (const [how, keys, seen] of TO_HELP_INDEX) {
  test(`rfwin's help index by keyboard: ${how}`, { skip }, async () => {
    await withPage(browser, "rfwin", "HAUPTMENUE", HELP, async (program, { page, sent }) => {
      const main = await mainHandle(page, "HAUPTMENUE");
      await watchKeys(page);
      const from = sent.length;
      for (const key of keys) await page.keyboard.press(key);
      await page.locator('[data-window="HILFEAUSWAHL"]').waitFor();
      // The bar took every key; the model heard only the command, as from a click.
      assert.deepEqual(told(sent, from), [{ k: "menu", w: main, id: 43 }]);
      assert.deepEqual(await page.evaluate(() => window.keysSeen), seen);
      // The bar let go; the focus is where the model put it in the new dialog.
      await until(page, ctl("HILFEAUSWAHL", 101), "focused", true);
      assert.deepEqual((await where(page)).lit, []);
    });
  });
}

test("the bar selected by F10 keeps every key from the model; Esc closes the menu, then leaves the bar with the focus back", async () => {
  await withPage(browser, "rfgui-demo", "DEMOHAUPT", {}, async (program, { page, sent }) => {
    assert.deepEqual(await where(page), { lit: [], focus: "window DEMOHAUPT" });
    const start = program.mark();
    const from = sent.length;
    await page.keyboard.press("F10");
    assert.deepEqual(await where(page), { lit: ["0"], focus: "menu 0" });
    await page.keyboard.press("F4");
    await page.keyboard.press("Tab");
    await page.keyboard.press("ArrowRight");
    assert.deepEqual(await where(page), { lit: ["1"], focus: "menu 1" });
    await page.keyboard.press("ArrowDown");
    assert.deepEqual(await where(page), { lit: ["1"], focus: "item 21" });
    await page.keyboard.press("ArrowDown");
    assert.deepEqual(await where(page), { lit: ["1"], focus: "item 22" });
    await page.keyboard.press("Escape");
    assert.equal(await page.locator(".popup").count(), 0);
    assert.deepEqual(await where(page), { lit: ["1"], focus: "menu 1" });
    await page.keyboard.press("Escape");
    assert.deepEqual(await where(page), { lit: [], focus: "window DEMOHAUPT" });
    assert.deepEqual(told(sent, from), [], "a key reached the model while the bar had it");
    assert.ok(!program.out.slice(start).includes("event"), program.out.slice(start));

    // Left, the keys go to the model again.
    await page.keyboard.press("F4");
    await program.line(/^event 256 115 0 62 DEMOHAUPT$/, start);
    await page.locator('[data-window="DEMODIALOG"]').waitFor();

    // Above a dialog the bar cannot be reached: F10 is the dialog's, kept from the browser.
    await until(page, ctl("DEMODIALOG", 101), "focused", true);
    let mark = program.mark();
    await page.keyboard.press("F10");
    await program.line(/^event 256 121 0 68 DEMODIALOG$/, mark);
    assert.deepEqual(await where(page), { lit: [], focus: "control 101" });
    await page.keyboard.press("Escape");
    await page.locator('[data-window="DEMODIALOG"]').waitFor({ state: "detached" });

    // A lone Alt leaves the bar as it selected it; so does a click elsewhere.
    await page.keyboard.press("Alt");
    assert.deepEqual(await where(page), { lit: ["0"], focus: "menu 0" });
    await page.keyboard.press("Alt");
    assert.deepEqual(await where(page), { lit: [], focus: "window DEMOHAUPT" });
    await page.keyboard.press("F10");
    await page.locator('[data-window="DEMOHAUPT"]').click();
    assert.deepEqual((await where(page)).lit, []);
    mark = program.mark();
    await page.keyboard.press("F4");
    await program.line(/^event 256 115 0 62 DEMOHAUPT$/, mark);
  });
});

// The geometry of a multi-line edit: its scroll position, the furthest it scrolls, one line.
function scrolled(selector) {
  const t = document.querySelector(selector);
  return { top: t.scrollTop, max: t.scrollHeight - t.clientHeight, line: parseFloat(getComputedStyle(t).lineHeight),
    view: t.clientHeight, caret: t.selectionStart, length: t.value.length };
}

const near = (a, b) => Math.abs(a - b) <= 1;

test("a help topic longer than its window is read with Tab and the scroll keys alone", { skip }, async () => {
  await withPage(browser, "rfwin", "HAUPTMENUE", HELP, async (program, { page, sent }) => {
    await openFirstTopic(page);
    const text = ctl("HILFE", 101);
    await page.keyboard.press("Tab");
    await until(page, text, "focused", true);
    const from = sent.length;
    const first = await page.evaluate(scrolled, text);
    assert.equal(first.top, 0);
    assert.ok(first.max > 2 * first.line, "the topic is longer than its window");
    // Each key and how far it moves the text: a page is the view less one line.
    const steps = [
      ["PageDown", (g) => g.view - g.line],
      ["ArrowUp", (g) => -g.line],
      ["ArrowUp", (g) => -g.line],
      ["PageUp", (g) => -(g.view - g.line)],
      ["ArrowDown", (g) => g.line],
      ["Control+End", (g) => g.max],
      ["Control+Home", (g) => -g.max],
      ["ArrowUp", (g) => -g.line],
    ];
    for (const [key, by] of steps) {
      const was = (await page.evaluate(scrolled, text)).top;
      await page.keyboard.press(key);
      const now = await page.evaluate(scrolled, text);
      const expected = Math.min(now.max, Math.max(0, was + by(now)));
      assert.ok(near(now.top, expected), `${key} from ${was}: ${now.top}, not ${expected}`);
    }
    assert.deepEqual(told(sent, from), [], "a scroll key reached the model");
    // Enter is still the dialog's: OK closes the topic.
    await page.keyboard.press("Enter");
    await page.locator('[data-window="HILFE"]').waitFor({ state: "detached" });
  });
});

test("an editable multi-line edit scrolls with its caret, which the keys still move", async () => {
  await withPage(browser, "rfgui-demo", "DEMOHAUPT", {}, async (program, { page }) => {
    await page.keyboard.press("F4");
    const edit = ctl("DEMODIALOG", 105);
    const lines = Array.from({ length: 12 }, (_, i) => `Zeile ${i + 1}`);
    await page.locator(edit).click();
    await page.keyboard.type(lines.join("\n"));
    await page.keyboard.press("Control+Home");
    let g = await page.evaluate(scrolled, edit);
    assert.deepEqual([g.top, g.caret], [0, 0]);
    await page.keyboard.press("PageDown");
    g = await page.evaluate(scrolled, edit);
    assert.ok(g.top > 0 && g.caret > 0, JSON.stringify(g));
    await page.keyboard.press("Control+End");
    g = await page.evaluate(scrolled, edit);
    assert.deepEqual([near(g.top, g.max), g.caret], [true, g.length]);
    await page.keyboard.press("PageUp");
    g = await page.evaluate(scrolled, edit);
    assert.ok(g.top < g.max && g.caret < g.length, JSON.stringify(g));
    // Typing goes where the caret was put.
    await page.keyboard.press("Control+Home");
    await page.keyboard.type("!");
    await page.locator(ctl("DEMODIALOG", 1)).click();
    const ok = await program.line(/^ok /);
    assert.ok(ok.includes(` 105 "!${lines.join("\\r\\n")}" `), ok);
  });
});

// The outline drawn on line `index` of a list, or on where an empty list's first line would be.
function focusOutline([selector, index]) {
  const list = document.querySelector(selector);
  const row = list.querySelector(`.row[data-index="${index}"]`);
  return row ? getComputedStyle(row).outlineStyle : getComputedStyle(list.querySelector(".spacer"), "::before").outlineStyle;
}

test("a list shows its focus rectangle on the caret line as soon as it has the focus", { skip }, async () => {
  await withPage(browser, "rfwin", "HAUPTMENUE", HELP, async (program, { page }) => {
    await openHelpIndex(page);
    const list = ctl("HILFEAUSWAHL", 101);
    await until(page, list, "selected", null);
    assert.deepEqual([await page.evaluate(focusOutline, [list, 0]), await page.evaluate(focusOutline, [list, 1])],
      ["dotted", "none"]);
    await page.keyboard.press("Tab");
    await until(page, ctl("HILFEAUSWAHL", 102), "focused", true);
    assert.equal(await page.evaluate(focusOutline, [list, 0]), "none");
    await page.keyboard.press("Shift+Tab");
    await until(page, list, "focused", true);
    assert.equal(await page.evaluate(focusOutline, [list, 0]), "dotted");
    // The first arrow selects the line the rectangle is on.
    await page.keyboard.press("ArrowDown");
    await until(page, list, "selected", "$EINGABE-PLATTENTITEL");
  });
  // An empty list shows it where its first line would be.
  await withPage(browser, "rfgui-demo", "DEMOHAUPT", {}, async (program, { page }) => {
    await page.keyboard.press("F4");
    const empty = ctl("DEMODIALOG", 130);
    await until(page, empty, "rows", []);
    assert.equal(await page.evaluate(focusOutline, [empty, 0]), "none");
    await page.locator(empty).focus();
    assert.equal(await page.evaluate(focusOutline, [empty, 0]), "dotted");
  });
});

// The widths of an edit's first two lines in the edit's own font.
function lineWidths(selector) {
  const t = document.querySelector(selector);
  const ctx = document.createElement("canvas").getContext("2d");
  ctx.font = getComputedStyle(t).font;
  return t.value.split("\n").slice(0, 2).map((l) => ctx.measureText(l).width);
}

test("the help topic is in a fixed-pitch font, so its underlines are as long as its headings; other dialogs' edits are not", { skip }, async () => {
  const heading = ["Tonträger erfassen", "------------------"];
  await withPage(browser, "rfwin", "HAUPTMENUE", HELP, async (program, { page }) => {
    await openFirstTopic(page);
    const text = ctl("HILFE", 101);
    await page.waitForFunction((t) => document.querySelector(t)?.value.length > 0, text);
    assert.deepEqual((await page.locator(text).inputValue()).split("\n").slice(0, 2), heading);
    assert.match(await page.locator(text).evaluate((t) => getComputedStyle(t).fontFamily), /^"Courier New"/);
    const [h, u] = await page.evaluate(lineWidths, text);
    assert.ok(near(h, u), `heading ${h}px, underline ${u}px`);
  });
  await withPage(browser, "rfgui-demo", "DEMOHAUPT", {}, async (program, { page }) => {
    await page.keyboard.press("F4");
    const edit = ctl("DEMODIALOG", 105);
    await page.locator(edit).click();
    await page.keyboard.type(heading.join("\n"));
    const [h, u] = await page.evaluate(lineWidths, edit);
    assert.ok(!near(h, u), `the same lines in the dialog's own font: ${h}px and ${u}px`);
  });
});

// Whether `inner` (an edit's text area, or a list's first line) lies inside the sunken edge of
// `selector` with `margin` pixels to spare on each side: the edge's inner line is the control's
// border, and nothing is drawn inset over what lies within it.
function insideEdge([selector, margin]) {
  const el = document.querySelector(selector);
  const cs = getComputedStyle(el);
  const r = el.getBoundingClientRect();
  const edge = { left: r.left + el.clientLeft, top: r.top + el.clientTop };
  edge.right = edge.left + el.clientWidth;
  edge.bottom = edge.top + el.clientHeight;
  let inner;
  const row = el.querySelector('.row[data-index="0"]');
  if (row) inner = row.getBoundingClientRect();
  else {
    const px = (side) => parseFloat(cs[`padding${side}`]);
    inner = { left: edge.left + px("Left"), top: edge.top + px("Top"),
      right: edge.right - px("Right"), bottom: edge.bottom - px("Bottom") };
  }
  return el.clientTop >= 1 && el.clientLeft >= 1 && !cs.boxShadow.includes("inset") &&
    inner.left >= edge.left + margin && inner.top >= edge.top + margin &&
    inner.right <= edge.right - margin && inner.bottom <= edge.bottom - margin;
}

test("edits keep their text off the sunken edge, and a list's first line lies wholly inside it", { skip }, async () => {
  const demo = [
    ["the edit", ctl("DEMODIALOG", 101), 1],
    ["the read-only edit", ctl("DEMODIALOG", 104), 1],
    ["the multi-line edit", ctl("DEMODIALOG", 105), 1],
    ["the upper-case edit", ctl("DEMODIALOG", 143), 1],
    ["the list's first line", ctl("DEMODIALOG", 131), 0],
  ];
  await withPage(browser, "rfgui-demo", "DEMOHAUPT", {}, async (program, { page }) => {
    await page.keyboard.press("F4");
    await page.locator(`${ctl("DEMODIALOG", 131)} .row`).first().waitFor();
    for (const [what, selector, margin] of demo) {
      assert.equal(await page.evaluate(insideEdge, [selector, margin]), true, what);
    }
  });
  await withPage(browser, "rfwin", "HAUPTMENUE", HELP, async (program, { page }) => {
    await openHelpIndex(page);
    await page.locator(`${ctl("HILFEAUSWAHL", 101)} .row`).first().waitFor();
    assert.equal(await page.evaluate(insideEdge, [ctl("HILFEAUSWAHL", 101), 0]), true, "the topics' first line");
  });
});
