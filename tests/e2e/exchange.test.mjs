// The exchange in the browser: a spreadsheet's CSV file imported through the file dialog and the
// import dialog, with a genre chosen there, and the database exported again in the RFC 4180
// preset; names are typed into the file dialog with the keyboard. The database's and the CSV
// file's bytes after each step.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { launchBrowser, withPage, artifact, haveBinary, until, answerBox, ctl, storedCarriers, BASE,
  caption, NOTICE, typeInto } from "./harness.mjs";

const skip = haveBinary("rfwin") ? false : "rfwin is not built";
let browser;
before(async () => {
  if (!skip) browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});


// As LibreOffice saves the German export: ";", LF, no mark, every text quoted, 12.5 for 12,50.
const CSV = '"Interpret";"Titel";"Medium";"Wert";"Farbe"\n' +
  '"Grönemeyer";"Bochum";"LP";12.5;"rot"\n' +
  '"Grönemeyer";"Bochum";"LP";12.5;"rot"\n' +
  '"Ohne";"";"CD";1;""\n';

async function menu(page, popup, id) {
  await page.locator(`.menu-top[data-popup="${popup}"]`).click();
  await page.locator(`.popup .item[data-id="${id}"]`).click();
}

// Answers the open file dialog with `name`, typed over what it offers.
async function chooseFile(page, name) {
  const dialog = page.locator('[data-window="DATEIDIALOG"]');
  await dialog.waitFor();
  await typeInto(page, dialog.locator('[data-id="name"]'), name);
  await until(page, ctl("DATEIDIALOG", "name"), "value", name);
  await dialog.locator('[data-id="ok"]').click();
  await dialog.waitFor({ state: "detached" });
}

// A new database NEU.DB by F3, then Datei → Importieren… of the file `name`.
async function importIntoNewDatabase(page, name) {
  await page.keyboard.press("F3");
  await chooseFile(page, "neu");
  await until(page, "#app-title", "text", `${BASE} - [NEU.DB]`);
  await menu(page, 0, 16);
  await chooseFile(page, name);
}

test("a spreadsheet's file is imported with a chosen genre and the collection exported again", { skip }, async () => {
  const files = [{ name: "TABELLE.CSV", bytes: CSV }];
  await withPage(browser, "rfwin", "HAUPTMENUE", { files }, async (program, { page }) => {
    const imp = (id) => ctl("IMPORTIEREN", id);
    // --- the import: what it would do, shown before anything is written ---
    await importIntoNewDatabase(page, "TABELLE.CSV");
    await until(page, caption("IMPORTIEREN"), "text", "Importieren");
    await until(page, "#app-title", "text", `${BASE} - [NEU.DB] - IMPORTIEREN`);
    await until(page, imp(101), "text", "Datei: TABELLE.CSV");
    await until(page, imp(102), "text", "Format: Spalten des Katalogs, UTF-8, Trennzeichen Semikolon");
    await until(page, imp(103), "text", "Übernommen werden: 1 Tonträger");
    await until(page, imp(104), "text", "Schon vorhanden (doppelt): 1");
    await until(page, imp(107), "text", "Nicht übernommene Spalten: Farbe");
    await until(page, imp(108), "text", "Nicht lesbare Zeilen: 1");
    await until(page, imp(109), "rows", ["Zeile 4: Interpret oder Titel fehlt"]);
    await until(page, imp(110), "selected", "(keine)");
    await until(page, imp(111), "focused", true);
    await page.screenshot({ path: artifact("exchange-import.png") });
    assert.equal(readFileSync(join(program.dir, "NEU.DB")).length, 0);

    // In the genre list the letter J moves to "Jazz"; the button takes the import.
    await page.locator(`${imp(110)} .row[data-index="0"]`).click();
    await page.keyboard.type("J");
    await until(page, imp(110), "selected", "Jazz");
    await page.locator(imp(111)).click();
    await answerBox(page, NOTICE, "Datensätze wurden importiert!");
    await until(page, "#app-title", "text", `${BASE} - [NEU.DB]`);
    const stored = storedCarriers(join(program.dir, "NEU.DB"), ["medium", "genre", "artist", "title"]);
    assert.deepEqual(stored, [{ medium: "LP".padEnd(10), genre: "Jazz".padEnd(15),
      artist: "Gr\x94nemeyer".padEnd(30), title: "Bochum".padEnd(30), wert: 1250n }]);
    assert.equal(readFileSync(join(program.dir, "DATEI.BAK")).length, 0);

    // --- the export: the second preset, by the arrow key, to a name typed over the offered ---
    await menu(page, 0, 15);
    await until(page, caption("EXPORTIEREN"), "text", "Exportieren");
    await until(page, ctl("EXPORTIEREN", 103), "text", "1 Tonträger wird exportiert.");
    await until(page, ctl("EXPORTIEREN", 101), "checked", true);
    await until(page, ctl("EXPORTIEREN", 101), "focused", true);
    await page.keyboard.press("ArrowDown");
    await until(page, ctl("EXPORTIEREN", 102), "checked", true);
    await page.screenshot({ path: artifact("exchange-export.png") });
    await page.keyboard.press("Enter");
    await until(page, ctl("DATEIDIALOG", "name"), "value", "NEU.csv");
    await chooseFile(page, "aus.csv");
    await answerBox(page, NOTICE, "Datensätze wurden exportiert!");
    const csv = readFileSync(join(program.dir, "aus.csv"), "utf8");
    const lines = csv.split("\r\n");
    assert.ok(lines[0].startsWith("Medium,Musikart,Interpret,Titel,Jahr,Aufnahme,Label,"), lines[0]);
    assert.equal(lines[1], `LP,Jazz,Grönemeyer,Bochum,,,,,,,12.50${",".repeat(18)}`);
    assert.equal(lines.length, 3);
  });
});

// A file with more unreadable lines than 32,767: the import dialog's list holds them all, and the
// page shows and selects its last line as any other, the keys after it going on to the next
// control.
test("an import's list of 40,000 unreadable lines is shown and selected to its end", { skip }, async () => {
  const bad = '"Ohne";"";"CD";1\n'.repeat(40000);
  const files = [{ name: "VIELE.CSV", bytes: '"Interpret";"Titel";"Medium";"Wert"\n"A";"B";"CD";1\n' + bad }];
  await withPage(browser, "rfwin", "HAUPTMENUE", { files }, async (program, { page }) => {
    const imp = (id) => ctl("IMPORTIEREN", id);
    await importIntoNewDatabase(page, "VIELE.CSV");
    await until(page, imp(108), "text", "Nicht lesbare Zeilen: 40000");
    await page.locator(`${imp(109)} .row[data-index="0"]`).click();
    await until(page, imp(109), "selected", "Zeile 3: Interpret oder Titel fehlt");
    await page.keyboard.press("End");
    await until(page, imp(109), "revealed", "Zeile 40002: Interpret oder Titel fehlt");
    await page.keyboard.press("Tab");
    await until(page, imp(110), "focused", true);
  });
});
