// The statistics in the browser against a real rfwin: Ausgabe → Statistik opens them in a new
// tab with the numbers of the open database, made anew each time; they print on A4; without the
// key the tab shows the refusal and the statistics are not served.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { launchBrowser, withPage, artifact, until, haveBinary, record, sheetsOf, typeInto } from "./harness.mjs";

const skip = haveBinary("rfwin") ? false : "rfwin is not built";
let browser;
before(async () => {
  if (!skip) browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

const DISCS = [
  { medium: "CD", genre: "Rock", artist: "Morlands", year: "1994", wert: 1250 },
  { medium: "CD", genre: "Pop", artist: "Ärzte", year: "1998", wert: 700, tracks: ["Eins"] },
  { medium: "LP", genre: "Rock", artist: "Morlands", year: "1971", wert: 123456 },
  { medium: "MC", artist: "<img src=x onerror=alert(1)>" },
];

async function openDatabase(page) {
  await page.keyboard.press("F3");
  const file = page.locator('[data-window="DATEIDIALOG"]');
  await typeInto(page, file.locator('[data-id="name"]'), "SAMMLUNG.DB");
  await file.locator('[data-id="ok"]').click();
  await until(page, "#app-title", "text", "Rillenfix für Windows - [SAMMLUNG.DB]");
}

// Chooses Ausgabe → Statistik and returns the tab it opens, once it shows the statistics.
async function chooseStatistics(context, page) {
  const opened = context.waitForEvent("page");
  await page.locator('.menu-top[data-popup="2"]').click();
  await page.locator('.popup .item[data-id="36"]').click();
  const tab = await opened;
  await tab.locator(".statistik h1").waitFor();
  return tab;
}

// A table of the statistics as rows of cells.
function table(tab, id) {
  return tab.locator(`#statistik-${id} tbody tr`).evaluateAll((rows) =>
    rows.map((r) => [...r.children].map((c) => c.textContent)));
}

test("Ausgabe → Statistik opens the open database's statistics in a tab that prints on A4", { skip }, async () => {
  const files = [{ name: "SAMMLUNG.DB", bytes: Buffer.concat(DISCS.map(record)) }];
  await withPage(browser, "rfwin", "HAUPTMENUE", { files }, async (program, { context, page }) => {
    await openDatabase(page);
    const tab = await chooseStatistics(context, page);
    assert.equal(await tab.title(), "Statistik: SAMMLUNG.DB");
    assert.match(await tab.locator(".stand").textContent(), /^Stand: \d{1,2}\. \S+ \d{4}, \d\d:\d\d Uhr$/);
    assert.deepEqual(await table(tab, "summen"), [["Alle Tonträger", "4", "1.254,06"],
      ["mit Einzeltiteln", "1", "7,00"], ["ohne Einzeltitel", "3", "1.247,06"]]);
    assert.deepEqual(await table(tab, "tontraeger"), [["CD", "2", "19,50"], ["LP", "1", "1.234,56"],
      ["MC", "1", "0,00"]]);
    assert.deepEqual(await table(tab, "jahrzehnt"), [["1970er", "1", "1.234,56"],
      ["1990er", "2", "19,50"], ["ohne Jahr", "1", "0,00"]]);
    assert.deepEqual(await table(tab, "interpreten"), [["1.", "Morlands", "2", "1.247,06"],
      ["2.", "<img src=x onerror=alert(1)>", "1", "0,00"], ["2.", "Ärzte", "1", "7,00"]]);
    assert.equal(await tab.locator("img").count(), 0, "a name became markup");
    const bars = await tab.locator("#statistik-tontraeger svg rect")
      .evaluateAll((rects) => rects.map((r) => r.getBBox().width));
    assert.equal(bars.length, 3);
    assert.ok(Math.abs(bars[1] / bars[0] - 0.5) < 0.001, `bars ${bars}`);
    assert.equal(await page.locator("#statistics-link").isVisible(), true);

    const pdf = await tab.pdf({ preferCSSPageSize: true });
    writeFileSync(artifact("statistics.pdf"), pdf);
    const sheets = sheetsOf(pdf);
    assert.ok(sheets.length >= 1);
    for (const sheet of sheets) {
      assert.ok(Math.abs(sheet.width - 595.28) < 1 && Math.abs(sheet.height - 841.89) < 1,
        `an A4 sheet, not ${sheet.width} x ${sheet.height}`);
    }
    const text = sheets.flatMap((s) => s.lines.map((l) => l.text)).join("\n");
    for (const words of ["Statistik: SAMMLUNG.DB", "Nach Tonträgerart", "Nach Jahrzehnt", "1.234,56"]) {
      assert.ok(text.includes(words), `the PDF lacks ${words}:\n${text}`);
    }
    assert.equal(text.includes("Drucken"), false, "the tab's bar is printed");
    await tab.close();
  });
});

test("the statistics need the key: a tab without it is refused, and so is their request", { skip }, async () => {
  const files = [{ name: "SAMMLUNG.DB", bytes: Buffer.concat(DISCS.map(record)) }];
  await withPage(browser, "rfwin", "HAUPTMENUE", { files }, async (program, { context, page }) => {
    await openDatabase(page);
    const tab = await chooseStatistics(context, page);
    await tab.close();

    const stranger = await browser.newContext();
    try {
      const view = await stranger.newPage();
      await view.goto(`${program.origin}/statistik`);
      await until(view, "#zustand", "text", "Kein Zugang");
      assert.equal(await view.locator(".statistik").count(), 0);
      const refused = await view.request.get(`${program.origin}/statistik.inhalt`);
      assert.equal(refused.status(), 403);
      const wrong = await view.request.get(`${program.origin}/statistik.inhalt`,
        { headers: { "X-Rfwin-Key": "0".repeat(32) } });
      assert.equal(wrong.status(), 403);
      const right = await view.request.get(`${program.origin}/statistik.inhalt`,
        { headers: { "X-Rfwin-Key": program.key } });
      assert.equal(right.status(), 200);
      assert.match(await right.text(), /Statistik: SAMMLUNG\.DB/);
    } finally {
      await stranger.close();
    }
  });
});

test("each choice of the command makes the statistics anew", { skip }, async () => {
  const files = [{ name: "SAMMLUNG.DB", bytes: Buffer.concat(DISCS.map(record)) }];
  await withPage(browser, "rfwin", "HAUPTMENUE", { files }, async (program, { context, page }) => {
    await openDatabase(page);
    const first = await chooseStatistics(context, page);
    assert.deepEqual((await table(first, "summen"))[0], ["Alle Tonträger", "4", "1.254,06"]);
    await first.close();
    // A carrier more on the disk, appended as the entry does; the next statistics count it.
    writeFileSync(`${program.dir}/SAMMLUNG.DB`, record({ medium: "CD", wert: 100 }), { flag: "a" });
    const second = await chooseStatistics(context, page);
    assert.deepEqual((await table(second, "summen"))[0], ["Alle Tonträger", "5", "1.255,06"]);
  });
});
