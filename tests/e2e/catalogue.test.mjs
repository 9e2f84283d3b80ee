// The catalogue for the road on a phone: rfkatalog writes the file of a small database, and
// Chromium, as a phone with touch, opens it from file:// with every request blocked and recorded.
// No request is made; the search folds as the program's does ("ä" finds "Ä"), takes "(" as the
// character it is, the hits' count and value show, a tap shows a carrier's tracks, a carrier
// named like markup shows as those characters, and the statistics render.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { devices } from "playwright-core";
import { launchBrowser, binary, haveBinary, until, record } from "./harness.mjs";

const skip = haveBinary("rfkatalog") ? false : "rfkatalog is not built";
let browser;
let dir;
before(async () => {
  if (skip) return;
  browser = await launchBrowser();
  dir = mkdtempSync(join(tmpdir(), "rf-katalog-"));
});
after(async () => {
  await browser?.close();
  if (dir) rmSync(dir, { recursive: true, force: true });
});

const MARKUP = "<img src=x onerror=alert(1)>";
const ESCAPE = "</script><!-- x";
const DISCS = [
  { medium: "CD", genre: "Pop", artist: "Ärzte", title: "Jazz ist anders", year: "2007",
    remark1: "signiert", tracks: ["Schrei nach Liebe", "", "Unrockbar"], wert: 1250 },
  { medium: "LP", genre: "Rock", artist: "Sänger (live)", title: "Bühne", year: "1979", wert: 2000 },
  { medium: "CD", genre: "Rock", artist: MARKUP, title: ESCAPE, tracks: ["<b>fett</b>"], wert: 5 },
  { medium: "MC", artist: "Strasse", title: "Straße", wert: 0 },
];

// Opens the catalogue file of `discs` in a phone's browser; every request is blocked and kept in
// `requests`, and so is each page error and each dialog.
async function openCatalogue(discs = DISCS) {
  const db = join(dir, "SAMMLUNG.DB");
  writeFileSync(db, Buffer.concat(discs.map(record)));
  const file = join(dir, "SAMMLUNG.html");
  const said = execFileSync(binary("rfkatalog"), [db], { encoding: "utf8" });
  assert.match(said, new RegExp(`SAMMLUNG\\.html \\(${discs.length} Tonträger\\)`));
  const context = await browser.newContext({ ...devices["Pixel 7"], offline: true });
  const requests = [];
  const troubles = [];
  const address = pathToFileURL(file).href;
  await context.route("**/*", (route) => {
    if (route.request().url() === address) return route.continue();
    requests.push(route.request().url());
    return route.abort();
  });
  const page = await context.newPage();
  page.on("request", (r) => { if (r.url() !== address) requests.push(r.url()); });
  page.on("pageerror", (e) => troubles.push(e.message));
  page.on("dialog", (d) => { troubles.push(`dialog: ${d.message()}`); d.dismiss(); });
  page.on("console", (m) => { if (m.type() === "error") troubles.push(m.text()); });
  await page.goto(address);
  await page.locator("body[data-bereit]").waitFor();
  return { context, page, requests, troubles };
}

// The list's rows as they read, top to bottom.
const rows = (page) => page.locator("#liste .zeile .oben").allTextContents();

async function search(page, text) {
  await page.tap("#begriff");
  await page.keyboard.press("Control+A");
  await page.keyboard.press("Backspace");
  if (text) await page.keyboard.type(text);
}

test("the catalogue file finds, shows and counts carriers on a phone, offline", { skip }, async () => {
  const { context, page, requests, troubles } = await openCatalogue();
  try {
    assert.equal(await page.locator("#datenbank").textContent(), "SAMMLUNG.DB");
    assert.match(await page.locator(".kopf .stand").textContent(),
      /^Stand: \d{1,2}\. (Januar|Februar|März|April|Mai|Juni|Juli|August|September|Oktober|November|Dezember) \d{4}, \d\d:\d\d Uhr$/);
    await until(page, "#summe", "text", "4 Tonträger · Wert 32,55");
    assert.equal((await rows(page)).length, 4);

    // The program's upper-casing: ä finds Ä and ä; ß is no SS.
    await search(page, "ä");
    assert.deepEqual(await rows(page), ["Ärzte – Jazz ist anders", "Sänger (live) – Bühne"]);
    await until(page, "#summe", "text", "2 Tonträger · Wert 32,50");
    await search(page, "straße");
    assert.deepEqual(await rows(page), ["Strasse – Straße"]);
    await search(page, "(");
    assert.deepEqual(await rows(page), ["Sänger (live) – Bühne", `${MARKUP} – ${ESCAPE}`]);
    await search(page, "(l");
    assert.deepEqual(await rows(page), ["Sänger (live) – Bühne"]);
    await search(page, "unrock");
    assert.deepEqual(await rows(page), ["Ärzte – Jazz ist anders"]);
    await search(page, "xyz(");
    await until(page, "#summe", "text", "Kein Tonträger gefunden");

    // Medium and genre narrow the search.
    await search(page, "");
    await page.locator("#tontraeger").selectOption("CD");
    assert.equal((await rows(page)).length, 2);
    await page.locator("#musikart").selectOption("ROCK");
    assert.deepEqual(await rows(page), [`${MARKUP} – ${ESCAPE}`]);
    assert.equal(await page.locator("img, b").count(), 0, "a text became markup");

    // A tap shows the whole carrier.
    await page.locator("#tontraeger").selectOption("");
    await page.locator("#musikart").selectOption("");
    await search(page, "ärzte");
    await page.tap("#liste .zeile");
    await page.locator("#karte:not([hidden])").waitFor();
    assert.deepEqual(await page.locator("#karte-titel-liste li").allTextContents(),
      ["Schrei nach Liebe", "Unrockbar"]);
    assert.deepEqual(await page.locator("#karte-titel-liste li")
      .evaluateAll((items) => items.map((li) => li.value)), [1, 3]);
    assert.match(await page.locator("#karte-felder").textContent(), /Bemerkungsigniert/);
    assert.match(await page.locator("#karte-felder").textContent(), /Wert12,50/);
    await page.tap("#zurueck");
    await page.locator("#suche:not([hidden])").waitFor();

    // The statistics in the file.
    await page.tap("#zur-statistik");
    await page.locator("#statistik:not([hidden])").waitFor();
    assert.equal(await page.locator("#statistik-tontraeger svg rect").count(), 3);
    assert.deepEqual(await page.locator("#statistik-tontraeger tbody th").allTextContents(), ["CD", "LP", "MC"]);
    assert.deepEqual(await page.locator("#statistik-interpreten tbody th").allTextContents(),
      [MARKUP, "Strasse", "Sänger (live)", "Ärzte"]);
    const bar = await page.locator("#statistik-tontraeger svg rect").first().boundingBox();
    assert.ok(bar.width > 0 && bar.x + bar.width <= 412, "the chart fits the phone's width");

    assert.deepEqual(requests, [], "the file made requests");
    assert.deepEqual(troubles, []);
  } finally {
    await context.close();
  }
});

// The largest amount the entry takes into a Wert, beyond what a double holds to the cent.
test("amounts as large as a Wert holds show to the cent on the card and in the hits' total", { skip }, async () => {
  const largest = 9223372036854775799n;
  const { context, page, troubles } = await openCatalogue([
    { medium: "CD", artist: "Gross", wert: largest },
    { medium: "CD", artist: "Klein", wert: -largest + 2n },
  ]);
  try {
    await until(page, "#summe", "text", "2 Tonträger · Wert 0,02");
    await search(page, "gross");
    await until(page, "#summe", "text", "1 Tonträger · Wert 92.233.720.368.547.757,99");
    await page.tap("#liste .zeile");
    assert.match(await page.locator("#karte-felder").textContent(), /Wert92\.233\.720\.368\.547\.757,99/);
    assert.deepEqual(troubles, []);
  } finally {
    await context.close();
  }
});

test("a list of 32,767 carriers draws only the rows in view and scrolls to its last", { skip }, async () => {
  const db = join(dir, "VOLL.DB");
  const many = [];
  for (let n = 1; n <= 32767; ++n) many.push(record({ artist: `Interpret ${n}`, title: "Titel" }));
  writeFileSync(db, Buffer.concat(many));
  const file = join(dir, "VOLL.html");
  execFileSync(binary("rfkatalog"), [db, file]);
  const context = await browser.newContext({ ...devices["Pixel 7"], offline: true });
  try {
    const page = await context.newPage();
    await page.goto(pathToFileURL(file).href);
    await page.locator("body[data-bereit]").waitFor({ timeout: 30000 });
    await until(page, "#summe", "text", "32.767 Tonträger · Wert 0,00");
    const drawn = await page.locator("#liste .zeile").count();
    assert.ok(drawn > 0 && drawn < 60, `${drawn} rows drawn`);
    await page.locator("#liste").hover();
    const last = page.locator("#liste .zeile", { hasText: "Interpret 32767 – Titel" });
    for (let turn = 0; turn < 100 && await last.count() === 0; ++turn) {
      await page.mouse.wheel(0, 400000);
      await page.waitForTimeout(50);
    }
    assert.ok(await page.locator("#liste .zeile").count() < 60);
    await last.tap();
    assert.equal(await page.locator("#karte-titel").textContent(), "Interpret 32767 – Titel");
  } finally {
    await context.close();
  }
});
