// A session's main paths by keyboard alone, played in each browser the tests drive (Chromium,
// and Debian's Firefox ESR over WebDriver BiDi): a database created in the file dialog, carriers
// entered, a search, browsing, the message boxes, the function keys and the menu bar by Alt and
// its letters; and what a browser could draw or take over: a lone Alt in a dialog, the room of
// a list's scrollbar, the focus rectangle of radio buttons and check boxes.
import { test, describe, before, after } from "node:test";
import assert from "node:assert/strict";
import { statSync } from "node:fs";
import { join } from "node:path";
import { BROWSERS, launchBrowser, withPage, artifact, haveBinary, until, answerBox, ctl, BASE, caption,
  NOTICE } from "./harness.mjs";

const skip = haveBinary("rfwin") ? false : "rfwin is not built";

const DB_TITLE = `${BASE} - [NEU.DB]`;
const gone = (page, res) => page.locator(`[data-window="${res}"]`).waitFor({ state: "detached" });
const FILE_NAME = ctl("DATEIDIALOG", "name");
const entry = (id) => ctl("PLATTENEINGABE", id);
const browse = (id) => ctl("PLATTENAUSGABE", id);

// The page's errors and the errors it wrote to the console, from now on.
function watchErrors(page) {
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  return errors;
}

// A new database NEU.DB, named in the file dialog that F3 opens.
async function createDatabase(page) {
  await page.keyboard.press("F3");
  await until(page, FILE_NAME, "focused", true);
  await page.keyboard.press("Control+a");
  await page.keyboard.type("neu");
  await page.keyboard.press("Enter");
  await until(page, "#app-title", "text", DB_TITLE);
}

// Types `text` into the control `selector`, reached by the access key `key` of its label.
async function typeAt(page, key, selector, text) {
  await page.keyboard.press(`Alt+${key}`);
  await until(page, selector, "focused", true);
  await page.keyboard.press("Control+a");
  await page.keyboard.type(text);
  await until(page, selector, "value", text);
}

// The browse dialog has no Esc: Tab leads to its Schließen and Enter presses it.
async function closeBrowsing(page) {
  await tabTo(page, browse(121));
  await page.keyboard.press("Enter");
  await gone(page, "PLATTENAUSGABE");
}

// Presses Tab until the control `selector` has the focus, each time once the focus has moved.
async function tabTo(page, selector) {
  for (let i = 0; i < 20; i++) {
    if (await page.evaluate((s) => document.activeElement === document.querySelector(s), selector)) return;
    const was = await page.evaluate(() => document.activeElement?.id ?? null);
    await page.keyboard.press("Tab");
    await page.waitForFunction((id) => (document.activeElement?.id ?? null) !== id, was);
  }
  assert.fail(`Tab never reached ${selector}`);
}

// The keys' record, from now on: for each lone Alt let go, whether the page kept it from the
// browser, whose own menu bar would take the next keys; and each other key as the page's
// document saw it go down.
function watchKeys(page) {
  return page.evaluate(() => {
    window.keysSeen = [];
    window.addEventListener("keydown", (e) => {
      if (e.key !== "Alt") window.keysSeen.push(e.key);
    });
    window.addEventListener("keyup", (e) => {
      if (e.key === "Alt") window.keysSeen.push(e.defaultPrevented ? "Alt kept" : "Alt to the browser");
    });
  });
}

// The menus highlighted in the bar and the element with the focus: "menu 1", "window
// HAUPTMENUE" or a control's identifier.
const where = (page) => page.evaluate(() => {
  const a = document.activeElement;
  const lit = [...document.querySelectorAll(".menu-top.active")].map((b) => b.dataset.popup);
  if (a?.classList.contains("menu-top")) return { lit, focus: `menu ${a.dataset.popup}` };
  return { lit, focus: a?.dataset.window ? `window ${a.dataset.window}` : a?.dataset.id ?? null };
});

// A carrier's line in the lists of carriers: medium, genre, artist and title at their widths.
const LINE_MORLANDS = "LP         -> Jazz            -> Morlands                       -> Fallen                        ";

for (const name of Object.keys(BROWSERS)) {
  describe(`in ${name}`, { skip }, () => {
    let browser;
    before(async () => {
      browser = await launchBrowser(name);
    });
    after(async () => {
      await browser?.close();
    });

    test("a collector's session by keyboard: a new database, two carriers, a search, browsing, the sort from the menu bar", async () => {
      await withPage(browser, "rfwin", "HAUPTMENUE", {}, async (program, { page }) => {
        const errors = watchErrors(page);
        await createDatabase(page);

        // --- two carriers: LP by the arrow, Jazz from the list, the texts by their labels ---
        await page.keyboard.press("F4");
        await until(page, caption("PLATTENEINGABE"), "text", "Platten eingeben");
        await until(page, entry(101), "focused", true);
        await page.keyboard.press("ArrowDown");
        await until(page, entry(102), "checked", true);
        await until(page, entry(102), "focused", true);
        await page.keyboard.press("Tab");
        await until(page, entry(107), "focused", true);
        await page.keyboard.press("Home");
        for (let i = 0; i < 4; i++) await page.keyboard.press("ArrowDown");
        await until(page, entry(107), "selected", "Jazz");
        await typeAt(page, "i", entry(111), "Morlands");
        await page.keyboard.press("Tab");
        await until(page, entry(112), "focused", true);
        await page.keyboard.type("Fallen");
        await until(page, entry(112), "value", "Fallen");
        await typeAt(page, "w", entry(129), "12,5");
        await page.screenshot({ path: artifact(`smoke-${name}-entry.png`) });
        await page.keyboard.press("Enter");
        await answerBox(page, NOTICE, "Datensatz wurde gespeichert!", "Enter");
        // The mask keeps the medium and the genre for the next.
        await until(page, entry(100), "text", " 2");
        await until(page, entry(101), "focused", true);
        await typeAt(page, "i", entry(111), "Die Ärzte");
        await typeAt(page, "t", entry(112), "Jazz ist anders");
        await page.keyboard.press("Enter");
        await answerBox(page, NOTICE, "Datensatz wurde gespeichert!", "Enter");
        await until(page, entry(100), "text", " 3");
        await page.keyboard.press("Escape");
        await gone(page, "PLATTENEINGABE");
        await until(page, "#app-title", "text", DB_TITLE);
        assert.equal(statSync(join(program.dir, "NEU.DB")).size, 2 * 892);

        // --- F6: a part of the artist finds the one carrier; Enter chooses it for browsing ---
        await page.keyboard.press("F6");
        await until(page, caption("PLATTENSUCHEN"), "text", "Platten suchen");
        await until(page, ctl("PLATTENSUCHEN", 101), "focused", true);
        await typeAt(page, "i", ctl("PLATTENSUCHEN", 109), "morl");
        await page.keyboard.press("Enter");
        const hits = ctl("PLATTENAUSWAHL", 101);
        await until(page, caption("PLATTENAUSWAHL"), "text", "Platten auswählen");
        await until(page, hits, "rows", [LINE_MORLANDS]);
        await until(page, hits, "focused", true);
        await page.keyboard.press("ArrowDown");
        await until(page, hits, "selected", LINE_MORLANDS);
        await page.keyboard.press("Enter");
        await until(page, caption("PLATTENAUSGABE"), "text", "Platten ausgeben (Suchergebnis)");
        await until(page, browse(100), "text", " 1");
        await until(page, browse(111), "value", "Morlands");
        await until(page, browse(134), "value", "12,50");
        await closeBrowsing(page);
        await until(page, caption("PLATTENSUCHEN"), "text", "Platten suchen");
        await page.keyboard.press("Escape");
        await gone(page, "PLATTENSUCHEN");
        await until(page, "#app-title", "text", DB_TITLE);

        // --- F8: every carrier, Enter for the next, round past the last ---
        await page.keyboard.press("F8");
        await until(page, caption("PLATTENAUSGABE"), "text", "Platten ausgeben");
        for (const [n, artist] of [[1, "Morlands"], [2, "Die Ärzte"]]) {
          await until(page, browse(100), "text", ` ${n}`);
          await until(page, browse(111), "value", artist);
          await page.keyboard.press("Enter");
        }
        await until(page, browse(100), "text", " 1");
        await until(page, browse(111), "value", "Morlands");
        await closeBrowsing(page);

        // --- the menu bar: a lone Alt and a letter sort the database, Alt+A and a letter browse ---
        await page.keyboard.press("Alt");
        assert.deepEqual((await where(page)).lit, ["0"]);
        await page.keyboard.press("b");
        await page.locator('.popup .item[data-id="23"]').waitFor();
        await page.keyboard.press("o");
        await answerBox(page, NOTICE, "Datensätze wurden sortiert!", "Enter");
        await until(page, "#app-title", "text", DB_TITLE);
        await page.keyboard.press("Alt+a");
        await page.locator('.popup .item[data-id="31"]').waitFor();
        await page.keyboard.press("a");
        await until(page, caption("PLATTENAUSGABE"), "text", "Platten ausgeben");
        await until(page, browse(100), "text", " 1");
        await until(page, browse(111), "value", "Die Ärzte");
        await closeBrowsing(page);
        await until(page, "#app-title", "text", DB_TITLE);
        assert.deepEqual(errors, [], "the page reported errors");
      });
    });

    // Where the lone Alt is pressed, how to get there, and what the page shows after Alt, after
    // Right and after Esc. WebDriver's keys are made inside the page's process and never reach
    // Firefox's own menu bar, so the check reads what that bar reads: whether the page kept the
    // Alt's release from the browser.
    const MAIN = "window HAUPTMENUE";
    const LONE_ALT = [
      ["the main window, whose menu bar it selects",
        async () => {},
        [{ lit: ["0"], focus: "menu 0" }, { lit: ["1"], focus: "menu 1" }, { lit: [], focus: MAIN }]],
      ["a dialog, where it does nothing",
        async (page) => {
          await page.keyboard.press("F4");
          await until(page, entry(101), "focused", true);
        },
        [{ lit: [], focus: "101" }, { lit: [], focus: "102" }, { lit: [], focus: MAIN }],
        async (page) => {
          await until(page, entry(102), "checked", true);
          await until(page, entry(102), "focused", true);
        }],
      ["the file dialog, where it does nothing",
        async (page) => {
          await page.keyboard.press("F3");
          await until(page, FILE_NAME, "focused", true);
          await page.keyboard.press("Home");
        },
        [{ lit: [], focus: "name" }, { lit: [], focus: "name" }, { lit: [], focus: MAIN }],
        async (page) => {
          assert.equal(await page.evaluate((s) => document.querySelector(s).selectionStart, FILE_NAME), 1);
        }],
    ];

    for (const [place, open, shows, afterRight] of LONE_ALT) {
      test(`a lone Alt in ${place}; Right and Esc go on to the page`, async () => {
        await withPage(browser, "rfwin", "HAUPTMENUE", {}, async (program, { page }) => {
          await createDatabase(page);
          await open(page);
          await watchKeys(page);
          await page.keyboard.press("Alt");
          assert.deepEqual(await where(page), shows[0], "after Alt");
          await page.keyboard.press("ArrowRight");
          await afterRight?.(page);
          assert.deepEqual(await where(page), shows[1], "after Right");
          await page.keyboard.press("Escape");
          await page.waitForFunction(() => !document.querySelector(".window.dialog"));
          await until(page, "#app-title", "text", DB_TITLE);
          assert.deepEqual(await where(page), shows[2], "after Esc");
          assert.deepEqual(await page.evaluate(() => window.keysSeen), ["Alt kept", "ArrowRight", "Escape"]);
        });
      });
    }

    // The room between a list's last painted pixel of a line and the inner side of its right
    // edge: where a scrollbar goes.
    function roomRight([selector, index]) {
      const list = document.querySelector(selector);
      const row = list.querySelector(`.row[data-index="${index}"]`);
      return list.getBoundingClientRect().right - list.clientLeft - row.getBoundingClientRect().right;
    }

    test("a list that scrolls keeps its scrollbar's room free of its lines; one that does not reaches its edge", async () => {
      await withPage(browser, "rfwin", "HAUPTMENUE", {}, async (program, { page }) => {
        // Only scrollbars that take no room of their own can cover a line (see firefox.mjs); the
        // browsers here draw such.
        assert.equal(await page.evaluate(() => {
          const list = document.createElement("div");
          Object.assign(list.style, { width: "40px", height: "40px", overflowY: "scroll" });
          document.body.append(list);
          const none = list.offsetWidth === list.clientWidth;
          list.remove();
          return none;
        }), true, "the scrollbars take room");
        await createDatabase(page);
        // The file dialog lists ".." and NEU.DB.
        await page.keyboard.press("F3");
        await until(page, `${ctl("DATEIDIALOG", "list")} .row[data-index="1"]`, "text", "NEU.DB");
        assert.equal(await page.evaluate(roomRight, [ctl("DATEIDIALOG", "list"), 1]), 0);
        await page.keyboard.press("Escape");
        await gone(page, "DATEIDIALOG");
        // Sixteen genres, eight in view: the last one selected.
        await page.keyboard.press("F4");
        await until(page, entry(101), "focused", true);
        await page.keyboard.press("Tab");
        await until(page, entry(107), "focused", true);
        await page.keyboard.press("End");
        await until(page, entry(107), "revealed", "Volksmusik");
        const room = await page.evaluate(roomRight, [entry(107), 15]);
        assert.ok(room >= 12, `${room} px beside the selected line`);
      });
    });

    // The label that has the focus, and the text inside it: their outlines.
    function outlines(selector) {
      const label = document.querySelector(selector);
      return [getComputedStyle(label).outlineStyle, getComputedStyle(label.querySelector("span")).outlineStyle];
    }

    test("a radio button and a check box show the focus by the dotted rectangle alone", async () => {
      await withPage(browser, "rfgui-demo", "DEMOHAUPT", {}, async (program, { page }) => {
        await page.keyboard.press("F4");
        await until(page, ctl("DEMODIALOG", 101), "focused", true);
        for (const id of [111, 120]) {
          await tabTo(page, ctl("DEMODIALOG", id));
          assert.deepEqual(await page.evaluate(outlines, ctl("DEMODIALOG", id)), ["none", "dotted"], `control ${id}`);
        }
      });
    });
  });
}
