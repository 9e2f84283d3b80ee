// A collector finds carriers in rfwin in the browser: a database of twelve carriers, searched by
// medium and part of the artist with F6, a hit chosen from the result list and browsed among the
// hits with its tracks, a search without a hit, a carrier chosen from the list of all and
// changed, and F8 through every record; the database file's bytes after the change and at the end.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { launchBrowser, withPage, artifact, haveBinary, until, answerBox, ctl, RECORD, FIELDS, TRACKS,
  record, typeInto, BASE, caption, NOTICE, ERROR } from "./harness.mjs";

const skip = haveBinary("rfwin") ? false : "rfwin is not built";
let browser;
before(async () => {
  if (!skip) browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

const DB_TITLE = `${BASE} - [NEU.DB]`;

// --- the record as the file holds it ---

const file = (discs) => Buffer.concat(discs.map(record));

// --- what the dialogs show of a carrier ---

// Its line in the result and selection lists: the fields at their full widths.
const listLine = (d) => ["medium", "genre", "artist", "title"]
  .map((name) => (d[name] ?? "").padEnd(FIELDS[name][1], " ")).join(" -> ");
const number = (n) => ` ${n}`;
// Hundredths as the mask shows them: two decimals after a comma.
function amount(hundredths) {
  const h = Math.abs(hundredths);
  return `${hundredths < 0 ? "-" : ""}${Math.trunc(h / 100)},${String(h % 100).padStart(2, "0")}`;
}

// Twelve carriers. A CD whose artist holds "morl" in any case is a hit: 2, 7 and 11; the LP, the
// MAXI-CD and "Mor lands" are not.
const DISCS = [
  { medium: "LP", genre: "Rock", artist: "Morlands", title: "Fallen", wert: 1500 },
  { medium: "CD", genre: "Jazz", artist: "The Morlands", title: "Für immer", year: "1994",
    label: "Tonwerk", tracks: ["Anfang", "Mitte", "Ende"], wert: 1250 },
  { medium: "CD", genre: "Pop", artist: "Die Ärzte", title: "Jazz ist anders", wert: 700 },
  { medium: "CD", genre: "Folk", artist: "Mor lands", title: "Getrennt", wert: 300 },
  { medium: "MAXI-CD", genre: "Techno", artist: "Morlands Tribute", title: "Love Songs", wert: 800 },
  { medium: "MC", genre: "Soul", artist: "Oktan", title: "Weit", wert: 450 },
  { medium: "CD", genre: "Rock", artist: "MORLANDS", title: "STRASSE", recording: "live", wert: 2000 },
  { medium: "Single", genre: "Punk", artist: "Fräulein Wunder", title: "Sterne", wert: 200 },
  { medium: "DAT", genre: "Klassik", artist: "Kölner Kammerchor", title: "Messe", year: "1987",
    recording: "digital", label: "Domklang", remark1: "Live im Dom", remark2: "zweite Zeile",
    tracks: ["Kyrie", "Gloria"], wert: 115450 },
  { medium: "LP", genre: "Deutsch-Rock", artist: "Ulla Meinecke", title: "Nächtelang" },
  { medium: "CD", genre: "Reggae", artist: "Morlocks", title: "Über Nacht", year: "2001",
    tracks: [...Array.from({ length: 17 }, (_, i) => `Lied ${i + 1}`), "Schluß"], wert: 1300 },
  { medium: "CD", artist: "Zeitlos", title: "Ohne Musikart", wert: -500 },
];
const HITS = [2, 7, 11];
const disc = (n) => DISCS[n - 1];

// The medium buttons of the browse dialog, in the order of the record's media.
const MEDIA = { CD: 101, LP: 102, MC: 103, Single: 104, MAXI: 105, "MAXI-CD": 106, DAT: 132 };

// Waits until the browse dialog shows record `n` holding `d`: number, medium, genre and texts.
async function browseShows(page, n, d) {
  const at = (id) => ctl("PLATTENAUSGABE", id);
  await until(page, at(100), "text", number(n));
  await until(page, at(111), "value", d.artist);
  await until(page, at(112), "value", d.title);
  for (const [medium, id] of Object.entries(MEDIA)) await until(page, at(id), "checked", medium === d.medium);
  await until(page, at(107), "selected", d.genre ?? null);
  // Also in a dialog just opened, the carrier's genre is scrolled into view.
  await until(page, at(107), "revealed", d.genre ?? null);
  await until(page, at(123), "value", d.year ?? "");
  await until(page, at(125), "value", d.recording ?? "");
  await until(page, at(127), "value", d.label ?? "");
  await until(page, at(114), "value", `${d.remark1 ?? ""}\n${d.remark2 ?? ""}\n${d.remark3 ?? ""}\n`);
  await until(page, at(134), "value", amount(d.wert ?? 0));
  await until(page, at(101), "focused", true);
}

async function press(page, res, id) {
  await page.locator(ctl(res, id)).click();
}

// The search dialog as it opens: its caption and title, the focus on CD, and `texts` by field.
async function searchDialog(page, texts) {
  await until(page, caption("PLATTENSUCHEN"), "text", "Platten suchen");
  await until(page, "#app-title", "text", `${DB_TITLE} - SUCHKRITERIEN`);
  await until(page, ctl("PLATTENSUCHEN", 101), "focused", true);
  // The medium is not kept: "kein Medium" is checked again.
  await until(page, ctl("PLATTENSUCHEN", 115), "checked", true);
  await until(page, ctl("PLATTENSUCHEN", 101), "checked", false);
  for (const [id, text] of Object.entries(texts)) await until(page, ctl("PLATTENSUCHEN", id), "value", text);
}

test("a collector searches by medium and artist, browses the hits and their tracks, changes a "
  + "carrier from the list of all, and steps through every record", { skip }, async () => {
  const prepared = file(DISCS);
  await withPage(browser, "rfwin", "HAUPTMENUE", { files: [{ name: "NEU.DB", bytes: prepared }] }, async (program, { page }) => {
    const db = join(program.dir, "NEU.DB");
    await page.keyboard.press("F3");
    const fileDialog = page.locator('[data-window="DATEIDIALOG"]');
    await typeInto(page, fileDialog.locator('[data-id="name"]'), "neu");
    await fileDialog.locator('[data-id="ok"]').click();
    await until(page, "#app-title", "text", DB_TITLE);

    // --- CD and "morl": three hits in record order, their count and value ---
    await page.keyboard.press("F6");
    await searchDialog(page, { 109: "", 110: "", 117: "", 120: "" });
    await press(page, "PLATTENSUCHEN", 101);
    await until(page, ctl("PLATTENSUCHEN", 101), "checked", true);
    await until(page, ctl("PLATTENSUCHEN", 115), "checked", false);
    await page.locator(ctl("PLATTENSUCHEN", 109)).click();
    await page.keyboard.type("morl");
    await until(page, ctl("PLATTENSUCHEN", 109), "value", "morl");
    let from = program.mark();
    await press(page, "PLATTENSUCHEN", 111);
    await program.line(/^Anzahl gefundene Sätze: +3$/, from);

    const list = ctl("PLATTENAUSWAHL", 101);
    await until(page, caption("PLATTENAUSWAHL"), "text", "Platten auswählen");
    await until(page, "#app-title", "text", `${DB_TITLE} - SUCHERGEBNIS`);
    await until(page, list, "rows", HITS.map((n) => listLine(disc(n))));
    await until(page, ctl("PLATTENAUSWAHL", 105), "text",
      "<   3 Datensätze von  12 gefunden! -  Wert dieser Übersicht:     45,50 DM >");
    await until(page, list, "focused", true);
    await until(page, list, "selected", null);
    await page.screenshot({ path: artifact("rfwin-search-hits.png") });

    // --- the second hit, by double click: browsed among the hits only, round both ends ---
    from = program.mark();
    await page.locator(`${list} .row[data-index="1"]`).dblclick();
    await program.line(/^Datensatz: +7$/, from);
    await until(page, caption("PLATTENAUSGABE"), "text", "Platten ausgeben (Suchergebnis)");
    await until(page, "#app-title", "text", `${DB_TITLE} - PLATTENTITEL AUSGEBEN`);
    await until(page, ctl("PLATTENAUSGABE", 136), "text", "Suchmodus: <CD-morl->!");
    await browseShows(page, 7, disc(7));
    await page.screenshot({ path: artifact("rfwin-search-browse.png") });
    for (const [button, n] of [[115, 11], [115, 2], [116, 11], [116, 7], [117, 2], [118, 11]]) {
      await press(page, "PLATTENAUSGABE", button);
      await browseShows(page, n, disc(n));
      await until(page, ctl("PLATTENAUSGABE", 136), "text", "Suchmodus: <CD-morl->!");
    }

    // --- the tracks of hit 11, and back on it in the same mode ---
    await press(page, "PLATTENAUSGABE", 119);
    const tracks = (id) => ctl("EINZELTITELAUSGABE", id);
    await until(page, caption("EINZELTITELAUSGABE"), "text", "Einzeltitel ausgeben");
    await until(page, "#app-title", "text", `${DB_TITLE} - EINZELTITEL AUSGEBEN`);
    await until(page, tracks(101), "text", number(11));
    await until(page, tracks(103), "text", disc(11).artist);
    await until(page, tracks(105), "text", disc(11).title);
    for (let k = 1; k <= TRACKS; k++) await until(page, tracks(129 + k), "value", disc(11).tracks[k - 1]);
    await until(page, tracks(150), "focused", true);
    await press(page, "EINZELTITELAUSGABE", 150);
    await page.locator('[data-window="EINZELTITELAUSGABE"]').waitFor({ state: "detached" });
    await until(page, caption("PLATTENAUSGABE"), "text", "Platten ausgeben (Suchergebnis)");
    await until(page, ctl("PLATTENAUSGABE", 136), "text", "Suchmodus: <CD-morl->!");
    await until(page, "#app-title", "text", `${DB_TITLE} - PLATTENTITEL AUSGEBEN`);
    await browseShows(page, 11, disc(11));
    await press(page, "PLATTENAUSGABE", 115);
    await browseShows(page, 2, disc(2));

    // --- closed: the search is back with the typed artist ---
    await press(page, "PLATTENAUSGABE", 121);
    await page.locator('[data-window="PLATTENAUSGABE"]').waitFor({ state: "detached" });
    await searchDialog(page, { 109: "morl", 110: "" });

    // --- CD, "morl" and "straße": "ß" is no "SS", nothing found, the texts stay ---
    await press(page, "PLATTENSUCHEN", 101);
    await until(page, ctl("PLATTENSUCHEN", 101), "checked", true);
    await page.locator(ctl("PLATTENSUCHEN", 110)).click();
    await page.keyboard.type("straße");
    await until(page, ctl("PLATTENSUCHEN", 110), "value", "straße");
    await press(page, "PLATTENSUCHEN", 111);
    await answerBox(page, ERROR, "Keine Datensätze mit dem Suchbegriff gefunden!");
    await searchDialog(page, { 109: "morl", 110: "straße" });
    assert.deepEqual(readFileSync(db), prepared);

    // --- the list of all records with the collection's value; record 9 chosen and changed ---
    await press(page, "PLATTENSUCHEN", 112);
    await until(page, caption("PLATTENAUSWAHL"), "text", "Platten auswählen");
    await until(page, "#app-title", "text", `${DB_TITLE} - PLATTEN AUSWÄHLEN`);
    await until(page, list, "rows", DISCS.map(listLine));
    await until(page, ctl("PLATTENAUSWAHL", 105), "text", "Wert dieser Übersicht:   1.234,50 DM");
    await page.locator(`${list} .row[data-index="8"]`).click();
    await until(page, list, "selected", listLine(disc(9)));
    from = program.mark();
    await press(page, "PLATTENAUSWAHL", 102);
    await program.line(/^Datensatz: +9$/, from);

    const change = (id) => ctl("PLATTENAENDERN", id);
    await until(page, caption("PLATTENAENDERN"), "text", "Platten ändern");
    await until(page, change(100), "text", number(9));
    await until(page, change(111), "value", disc(9).artist);
    await until(page, change(112), "value", disc(9).title);
    await until(page, change(121), "checked", true);
    await until(page, change(107), "selected", "Klassik");
    await until(page, change(129), "value", "1154,50");
    await typeInto(page, change(112), "Grüße aus Köln");
    await until(page, change(112), "value", "Grüße aus Köln");
    await press(page, "PLATTENAENDERN", 115);
    await answerBox(page, NOTICE, "Datensatz wurde geändert!");
    await searchDialog(page, { 109: "morl", 110: "straße" });

    // Record 9 has its new title and is otherwise as it was; no other byte moved.
    const changed = DISCS.map((d, i) => (i === 8 ? { ...d, title: "Grüße aus Köln" } : d));
    const bytes = readFileSync(db);
    assert.equal(bytes.length, 12 * RECORD);
    for (let n = 1; n <= 12; n++) {
      assert.deepEqual(bytes.subarray((n - 1) * RECORD, n * RECORD), record(changed[n - 1]), `record ${n}`);
    }

    // --- Esc ends the search; the next F6 starts without artist and title ---
    await page.keyboard.press("Escape");
    await page.locator('[data-window="PLATTENSUCHEN"]').waitFor({ state: "detached" });
    await until(page, "#app-title", "text", DB_TITLE);
    await page.keyboard.press("F6");
    await searchDialog(page, { 109: "", 110: "" });
    await page.keyboard.press("Escape");
    await page.locator('[data-window="PLATTENSUCHEN"]').waitFor({ state: "detached" });
    await until(page, "#app-title", "text", DB_TITLE);

    // --- F8: every record from 1, past the last back to 1, before the first to the last ---
    await page.keyboard.press("F8");
    await until(page, caption("PLATTENAUSGABE"), "text", "Platten ausgeben");
    await until(page, "#app-title", "text", `${DB_TITLE} - PLATTENTITEL AUSGEBEN`);
    await until(page, ctl("PLATTENAUSGABE", 136), "text", "");
    await browseShows(page, 1, changed[0]);
    for (let n = 2; n <= 12; n++) {
      await press(page, "PLATTENAUSGABE", 115);
      await browseShows(page, n, changed[n - 1]);
    }
    await press(page, "PLATTENAUSGABE", 115);
    await browseShows(page, 1, changed[0]);
    await press(page, "PLATTENAUSGABE", 116);
    await browseShows(page, 12, changed[11]);
    await until(page, ctl("PLATTENAUSGABE", 136), "text", "");
    await until(page, caption("PLATTENAUSGABE"), "text", "Platten ausgeben");
    await press(page, "PLATTENAUSGABE", 121);
    await page.locator('[data-window="PLATTENAUSGABE"]').waitFor({ state: "detached" });
    await until(page, "#app-title", "text", DB_TITLE);

    assert.deepEqual(readFileSync(db), file(changed));
  });
});
