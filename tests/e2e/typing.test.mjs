// Carriers typed into rfwin's page with the keyboard alone, as fast as a tool types: Tab selects
// what a field shows so typing replaces it, what is typed after a key goes where the program
// put the focus in answer to that key however late the answer comes, an edit takes no more than
// its field keeps, and a letter moves the genre list. Checked on the database file's bytes.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { launchBrowser, withPage, haveBinary, until, answerBox, storedCarriers, FIELDS, BASE, NOTICE } from "./harness.mjs";

const skip = haveBinary("rfwin") ? false : "rfwin is not built";
let browser;
before(async () => {
  if (!skip) browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

const entry = (id) => `[data-res="PLATTENEINGABE"][data-id="${id}"]`;
const SAVED = "Datensatz wurde gespeichert!";

// F3 creates NEU.DB by typing its name, F4 opens the entry mask on it.
async function openEntry(page) {
  await page.keyboard.press("F3");
  await until(page, '[data-res="DATEIDIALOG"][data-id="name"]', "focused", true);
  await page.keyboard.type("neu");
  await page.keyboard.press("Enter");
  await until(page, "#app-title", "text", `${BASE} - [NEU.DB]`);
  await page.keyboard.press("F4");
  await until(page, entry(101), "focused", true);
}

// Presses each key of `keys`: a string is typed, an array of key names pressed in turn; nothing
// waits for the page in between.
async function play(page, keys) {
  for (const k of keys) {
    if (Array.isArray(k)) for (const name of k) await page.keyboard.press(name);
    else await page.keyboard.type(k);
  }
}

// A carrier as stored: the given fields blank-padded to their widths, the others blank.
function stored(fields, wert = 0) {
  const r = {};
  for (const [name, [, width]] of Object.entries(FIELDS)) r[name] = (fields[name] || "").padEnd(width, " ");
  r.wert = BigInt(wert);
  return r;
}

// From the medium: the genre list ("j" picks Jazz), past "Neue Musikart" to the artist, then
// every field in the mask's order to the remarks, two lines of them.
const FIRST = [["ArrowDown", "Tab"], "j", ["Tab", "Tab"], "Morlands", ["Tab"], "Fallen", ["Tab"], "1999",
  ["Tab"], "Live", ["Tab"], "Hiddenwolf", ["Tab"], "12,5", ["Tab"], "Erste Zeile", ["Enter"], "Zweite"];
const FIRST_STORED = stored({ medium: "LP", genre: "Jazz", artist: "Morlands", title: "Fallen",
  year: "1999", recording: "Live", label: "Hiddenwolf", remark1: "Erste Zeile", remark2: "Zweite" }, 1250);

test("carriers typed field after field by Tab are stored as typed, the price and the remarks replacing what the mask showed", { skip }, async () => {
  await withPage(browser, "rfwin", "HAUPTMENUE", {}, async (program, { page }) => {
    await openEntry(page);
    await play(page, [...FIRST, ["Alt+s"]]);
    await answerBox(page, NOTICE, SAVED, "Enter");
    // The next mask shows "0,00" and three empty remark lines, which Tab selects.
    await until(page, entry(114), "value", "\n\n\n");
    await play(page, [["Tab", "Tab", "Tab"], "Oktan", ["Tab"], "Rot", ["Tab", "Tab", "Tab", "Tab", "Tab"],
      "Eins", ["Enter"], "Zwei", ["Enter"], "Drei", ["Alt+s"]]);
    await answerBox(page, NOTICE, SAVED, "Enter");
    // Access keys select their field too; an edit refuses what its field cannot keep.
    await play(page, [["Alt+w"], "7", ["Alt+i"], "X".repeat(35), ["Alt+t"], "ca. 1975", ["Alt+j"], "ca. 1975"]);
    await until(page, entry(111), "value", "X".repeat(30));
    await until(page, entry(123), "value", "ca. ");
    await play(page, [["Alt+s"]]);
    await answerBox(page, NOTICE, SAVED, "Enter");
    assert.deepEqual(storedCarriers(join(program.dir, "NEU.DB")), [
      FIRST_STORED,
      stored({ medium: "LP", genre: "Jazz", artist: "Oktan", title: "Rot", remark1: "Eins", remark2: "Zwei",
        remark3: "Drei" }),
      stored({ medium: "LP", genre: "Jazz", artist: "X".repeat(30), title: "ca. 1975", year: "ca. " }, 700),
    ]);
  });
});

test("what is typed while the program is stopped after a Tab waits, then lands in the fields the program's answers reach", { skip }, async () => {
  await withPage(browser, "rfwin", "HAUPTMENUE", {}, async (program, { page }) => {
    await openEntry(page);
    await play(page, [["Alt+i"]]);
    await until(page, entry(111), "focused", true);
    process.kill(program.child.pid, "SIGSTOP");
    try {
      await play(page, ["Morlands", ["Tab"], "Fallen", ["Tab"], "1999", ["Tab"], "Live", ["Tab"], "Hiddenwolf",
        ["Tab"], "12,5", ["Tab"], "Erste Zeile", ["Enter"], "Zweite"]);
      // Nothing typed after the Tab reached the artist, which still has the focus.
      await until(page, entry(111), "value", "Morlands");
      await until(page, entry(112), "value", "");
      await until(page, entry(111), "focused", true);
    } finally {
      process.kill(program.child.pid, "SIGCONT");
    }
    await until(page, entry(114), "value", "Erste Zeile\nZweite");
    // The Enter made a line break in the remarks and saved nothing.
    assert.equal(await page.locator('[data-window="MESSAGE2"]').count(), 0);
    await play(page, [["Alt+s"]]);
    await answerBox(page, NOTICE, SAVED, "Enter");
    assert.deepEqual(storedCarriers(join(program.dir, "NEU.DB")), [stored({ artist: "Morlands",
      title: "Fallen", year: "1999", recording: "Live", label: "Hiddenwolf", remark1: "Erste Zeile",
      remark2: "Zweite" }, 1250)]);
  });
});

test("with every socket message 200 ms late, a carrier typed at full speed is stored as typed", { skip }, async () => {
  await withPage(browser, "rfwin", "HAUPTMENUE", {}, async (program, { page }) => {
    const late = (send) => (m) => setTimeout(() => send(m), 200);
    await page.routeWebSocket(/\/ws$/, (ws) => {
      const server = ws.connectToServer();
      ws.onMessage(late((m) => server.send(m)));
      server.onMessage(late((m) => ws.send(m)));
    });
    await page.reload();
    await until(page, '[data-window="HAUPTMENUE"]', "text", await page.locator('[data-window="HAUPTMENUE"]').textContent());
    await openEntry(page);
    await play(page, [...FIRST, ["Alt+s"]]);
    await answerBox(page, NOTICE, SAVED, "Enter");
    assert.deepEqual(storedCarriers(join(program.dir, "NEU.DB")), [FIRST_STORED]);
  });
});

test("a letter in the genre list moves to the next genre with it, round the end, as the model chooses it", { skip }, async () => {
  await withPage(browser, "rfwin", "HAUPTMENUE", {}, async (program, { page }) => {
    await openEntry(page);
    await play(page, [["Tab"]]);
    await until(page, entry(107), "focused", true);
    for (const [letter, genre] of [["r", "Reggae"], ["R", "Rock"], ["r", "Rythm & Blues"], ["r", "Reggae"],
      ["k", "Klassik"], ["x", "Klassik"]]) {
      await page.keyboard.type(letter);
      await until(page, entry(107), "selected", genre);
    }
    await play(page, [["Alt+i"], "A", ["Tab"], "T", ["Alt+s"]]);
    await answerBox(page, NOTICE, SAVED, "Enter");
    assert.deepEqual(storedCarriers(join(program.dir, "NEU.DB"), ["genre", "artist"]),
      [{ genre: "Klassik".padEnd(15), artist: "A".padEnd(30), wert: 0n }]);
  });
});
