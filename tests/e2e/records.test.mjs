// A collector's session with rfwin in the browser: a new database, carriers entered with F4
// (the medium by the keyboard, a genre from the list, a price), a duplicate refused, a genre
// added and found again, the database sorted; and the database file's bytes after each step.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { launchBrowser, withPage, artifact, haveBinary, until, answerBox, ctl, typeInto, FIELDS,
  storedCarriers, BASE, caption, NOTICE, ERROR } from "./harness.mjs";

const skip = haveBinary("rfwin") ? false : "rfwin is not built";
let browser;
before(async () => {
  if (!skip) browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

const MEDIA = [101, 102, 103, 104, 105, 106, 121];  // CD, LP, MC, Single, MAXI, MAXI-CD, DAT

// The built-in genres as every genre list shows them.
const GENRES = ["Country", "Deutsch-Rock", "Folk", "Independent", "Jazz", "Klassik", "Metal", "Pop",
  "Punk", "Reggae", "Rock", "Rythm & Blues", "Soul", "Tanzmusik", "Techno", "Volksmusik"];

// Medium, genre, artist and title, and the price.
const SHOWN = ["medium", "genre", "artist", "title"];
const carriers = (path) => storedCarriers(path, SHOWN);

// A carrier as the file holds it: each text blank-padded to its field.
function carrier(medium, genre, artist, title, wert) {
  const pad = (text, name) => text.padEnd(FIELDS[name][1], " ");
  return { medium: pad(medium, "medium"), genre: pad(genre, "genre"), artist: pad(artist, "artist"),
    title: pad(title, "title"), wert: BigInt(wert) };
}

// The medium buttons that are on, by identifier.
async function checkedMedia(page) {
  return page.evaluate((ids) => ids.filter((id) =>
    document.querySelector(`[data-res="PLATTENEINGABE"][data-id="${id}"] input`).checked), MEDIA);
}

// The boxes of the session: resource, caption, text and OK button.
const GENRE_NOTICE = { res: "MESSAGE1", title: "Hinweis", text: 801, ok: 802 };

async function menu(page, popup, id) {
  await page.locator(`.menu-top[data-popup="${popup}"]`).click();
  await page.locator(`.popup .item[data-id="${id}"]`).click();
}

test("a collector enters carriers, is refused a duplicate, adds and finds a genre and sorts the database", { skip }, async () => {
  await withPage(browser, "rfwin", "HAUPTMENUE", {}, async (program, { page }) => {
    const db = join(program.dir, "NEU.DB");
    const entry = (id) => ctl("PLATTENEINGABE", id);
    await page.keyboard.press("F3");
    const file = page.locator('[data-window="DATEIDIALOG"]');
    await typeInto(page, file.locator('[data-id="name"]'), "neu");
    await file.locator('[data-id="ok"]').click();
    await until(page, "#app-title", "text", `${BASE} - [NEU.DB]`);

    // --- the first carrier, from a fresh mask: no medium, price 0,00, the focus on CD ---
    await page.keyboard.press("F4");
    await until(page, caption("PLATTENEINGABE"), "text", "Platten eingeben");
    await until(page, "#app-title", "text", `${BASE} - [NEU.DB] - PLATTEN EINGEBEN (TITEL)`);
    await until(page, entry(100), "text", " 1");
    await until(page, entry(129), "value", "0,00");
    await until(page, entry(101), "focused", true);
    assert.deepEqual(await checkedMedia(page), []);
    await until(page, `${entry(107)} .row[data-index="0"]`, "text", "Country");
    await until(page, entry(107), "selected", null);

    // The arrow moves on to LP and checks it; Tab leaves the group for the genre list.
    await page.keyboard.press("ArrowDown");
    await until(page, entry(102), "checked", true);
    await until(page, entry(102), "focused", true);
    assert.deepEqual(await checkedMedia(page), [102]);
    await page.keyboard.press("Tab");
    await until(page, entry(107), "focused", true);
    await page.locator(entry(107)).locator(".row", { hasText: /^Jazz$/ }).click();
    await until(page, entry(107), "selected", "Jazz");
    await typeInto(page, entry(111), "Morlands");
    await typeInto(page, entry(112), "Fallen");
    await typeInto(page, entry(129), "12,5");
    await page.screenshot({ path: artifact("rfwin-title-entry.png") });
    await page.locator(entry(115)).click();
    await answerBox(page, NOTICE, "Datensatz wurde gespeichert!");

    // --- the second: the mask keeps LP and Jazz; Tab comes back into the group at LP ---
    await until(page, entry(100), "text", " 2");
    await until(page, entry(111), "value", "");
    await until(page, entry(129), "value", "0,00");
    await until(page, entry(107), "selected", "Jazz");
    assert.deepEqual(await checkedMedia(page), [102]);
    await until(page, entry(101), "focused", true);
    await page.keyboard.press("Tab");
    await until(page, entry(107), "focused", true);
    await page.keyboard.press("Shift+Tab");
    await until(page, entry(102), "focused", true);
    await page.keyboard.press("ArrowUp");
    await until(page, entry(101), "checked", true);
    assert.deepEqual(await checkedMedia(page), [101]);
    await page.locator(entry(107)).locator(".row", { hasText: /^Pop$/ }).click();
    await until(page, entry(107), "selected", "Pop");
    await typeInto(page, entry(111), "Die Ärzte");
    await typeInto(page, entry(112), "Jazz ist anders");
    await typeInto(page, entry(129), "7");
    // Enter in an edit presses the default button, Speichern.
    await page.keyboard.press("Enter");
    await answerBox(page, NOTICE, "Datensatz wurde gespeichert!", "Enter");
    await until(page, entry(100), "text", " 3");

    // --- a third with the first one's medium, artist and title: refused, the input stays ---
    await until(page, entry(101), "focused", true);
    await page.keyboard.press("ArrowDown");
    await until(page, entry(102), "checked", true);
    await typeInto(page, entry(111), "Morlands");
    await typeInto(page, entry(112), "Fallen");
    await typeInto(page, entry(129), "3");
    await page.locator(entry(115)).click();
    await answerBox(page, ERROR, "Der Datensatz <Morlands> - <Fallen> ist schon vorhanden!", "Enter");
    await until(page, entry(111), "value", "Morlands");
    await until(page, entry(112), "value", "Fallen");
    await until(page, entry(129), "value", "3,00");
    await until(page, entry(100), "text", " 3");
    assert.deepEqual(await checkedMedia(page), [102]);
    await page.keyboard.press("Escape");
    await page.locator('[data-window="PLATTENEINGABE"]').waitFor({ state: "detached" });
    await until(page, "#app-title", "text", `${BASE} - [NEU.DB]`);

    const lp = carrier("LP", "Jazz", "Morlands", "Fallen", 1250);
    const cd = carrier("CD", "Pop", "Die \x8Erzte", "Jazz ist anders", 700);
    assert.deepEqual(carriers(db), [lp, cd]);

    // --- a genre added from the menu, and found by a part of its name in any case ---
    await menu(page, 1, 211);
    await until(page, caption("EINGABEMUSIKART"), "text", "Musikart eingeben");
    await until(page, ctl("EINGABEMUSIKART", 101), "focused", true);
    await until(page, ctl("EINGABEMUSIKART", 105), "rows", GENRES);
    await page.keyboard.type("Rockabilly");
    await page.keyboard.press("Enter");
    await answerBox(page, GENRE_NOTICE, "Musikart <Rockabilly> wurde hinzugefügt!");
    await until(page, ctl("EINGABEMUSIKART", 101), "value", "");
    await until(page, ctl("EINGABEMUSIKART", 105), "rows",
      [...GENRES.slice(0, 11), "Rockabilly", ...GENRES.slice(11)]);
    await page.locator(ctl("EINGABEMUSIKART", 103)).click();
    await page.locator('[data-window="EINGABEMUSIKART"]').waitFor({ state: "detached" });
    assert.equal(readFileSync(join(program.dir, "musikart.dat"), "latin1"),
      [...GENRES, "Rockabilly"].map((g) => `${g}\r\n`).join(""));

    await menu(page, 1, 221);
    await until(page, caption("SUCHENMUSIKART"), "text", "Musikart suchen");
    await until(page, ctl("SUCHENMUSIKART", 101), "focused", true);
    await page.keyboard.type("ROCK");
    await page.keyboard.press("Enter");
    await until(page, caption("AUSWAHLMUSIKART"), "text", "Musikart auswählen");
    await until(page, ctl("AUSWAHLMUSIKART", 104), "text", "Suchbegriff: <ROCK> ...");
    await until(page, ctl("AUSWAHLMUSIKART", 101), "rows", ["Deutsch-Rock", "Rock", "Rockabilly"]);
    await until(page, ctl("AUSWAHLMUSIKART", 101), "focused", true);
    await until(page, ctl("AUSWAHLMUSIKART", 101), "selected", null);
    await page.screenshot({ path: artifact("rfwin-genre-hits.png") });
    await page.locator(ctl("AUSWAHLMUSIKART", 103)).click();
    await until(page, caption("SUCHENMUSIKART"), "text", "Musikart suchen");
    await page.locator(ctl("SUCHENMUSIKART", 103)).click();
    await page.locator('[data-window="SUCHENMUSIKART"]').waitFor({ state: "detached" });

    // --- the sort, chosen from the menu by its access keys: CD before LP ---
    await until(page, "#app-title", "text", `${BASE} - [NEU.DB]`);
    await page.keyboard.press("Alt+b");
    await page.locator(`.popup .item[data-id="23"]`).waitFor();
    await page.keyboard.press("o");
    await until(page, "#app-title", "text", `${BASE}SORTIERE DATENBANK  - [NEU.DB]...`);
    await answerBox(page, NOTICE, "Datensätze wurden sortiert!");
    await until(page, "#app-title", "text", `${BASE} - [NEU.DB]`);
    assert.deepEqual(carriers(db), [cd, lp]);
    assert.equal(existsSync(join(program.dir, "PROBE.TMP")), false);

  });
});
