// The catalogue file of the benchmarks' generated database (32,767 carriers, written by
// rf_bench_catalogue, made into the file by rfkatalog) in Chromium as a phone: the time from
// opening it to its first paint and to its painted list, and from a keystroke in the search to
// the painted hits, key by key for a track-title fragment that hits many carriers and for a rare
// one that hits few, against the same keystrokes in a plain page's search field that does
// nothing, all in one run. Prints the medians of a few runs.
// Usage: RF_BUILD=build/default node bench/catalogue_view.mjs
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { devices } from "playwright-core";
import { BIN, launchBrowser } from "../tests/e2e/harness.mjs";

const RUNS = 5;
// Fragments of track titles: "e" hits nearly every carrier, "wate" about one in three, and
// "yesterday" one in a thousand, after scanning every carrier's tracks.
const TYPED = [["many", "wate"], ["rare", "yesterday"]];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// In the page: resolves with the time the frame after the next change of `selector`'s text
// (or of the list, when none is given) has been painted.
function armPaint(selector) {
  window.paintedAt = new Promise((resolve) => {
    const watch = new MutationObserver(() => {
      watch.disconnect();
      requestAnimationFrame(() => setTimeout(() => resolve(performance.now())));
    });
    watch.observe(document.querySelector(selector), { childList: true, subtree: true, characterData: true });
  });
}

// The time of every keystroke of `text` to its painted answer, in ms.
async function keystrokes(page, text, watched) {
  const times = [];
  await page.locator("input").first().tap();
  for (const key of text) {
    await page.evaluate(armPaint, watched);
    const start = await page.evaluate(() => performance.now());
    await page.keyboard.press(key);
    times.push(await page.evaluate(() => window.paintedAt) - start);
  }
  return times;
}

async function openCatalogue(browser, file) {
  const context = await browser.newContext({ ...devices["Pixel 7"], offline: true });
  const page = await context.newPage();
  await page.goto(pathToFileURL(file).href);
  await page.locator("body[data-bereit]").waitFor({ timeout: 30000 });
  const [paint, ready] = await page.evaluate(() => new Promise((resolve) =>
    requestAnimationFrame(() => setTimeout(() => resolve([
      performance.getEntriesByName("first-contentful-paint")[0]?.startTime ?? NaN,
      performance.now(),
    ])))));
  return { context, page, paint, ready };
}

// The same keystrokes into a search field that answers nothing but shows what was typed.
async function plainKeystrokes(browser, dir, text) {
  const file = join(dir, "plain.html");
  writeFileSync(file, "<!DOCTYPE html><meta name=viewport content='width=device-width'>" +
    "<input type=search id=q><p id=echo></p>" +
    "<script>q.oninput = () => { echo.textContent = q.value; };</script>");
  const context = await browser.newContext({ ...devices["Pixel 7"], offline: true });
  const page = await context.newPage();
  await page.goto(pathToFileURL(file).href);
  try {
    return await keystrokes(page, text, "#echo");
  } finally {
    await context.close();
  }
}

const dir = mkdtempSync(join(tmpdir(), "rf-bench-katalog-"));
const browser = await launchBrowser();
try {
  const db = join(dir, "SAMMLUNG.DB");
  const file = join(dir, "SAMMLUNG.html");
  execFileSync(join(BIN, "rf_bench_catalogue"), ["--write-database", db]);
  execFileSync(join(BIN, "rfkatalog"), [db, file]);
  const share = statSync(file).size / statSync(db).size;
  console.log(`catalogue file: ${(statSync(file).size / 1e6).toFixed(2)} MB, ` +
    `${(share * 100).toFixed(1)} % of the database's ${(statSync(db).size / 1e6).toFixed(2)} MB`);

  const paints = [], readies = [];
  const typed = new Map(TYPED.map(([name]) => [name, []]));
  const plain = new Map(TYPED.map(([name]) => [name, []]));
  for (let run = 0; run < RUNS; ++run) {
    const { context, page, paint, ready } = await openCatalogue(browser, file);
    paints.push(paint);
    readies.push(ready);
    for (const [name, text] of TYPED) {
      await page.locator("#begriff").tap();
      await page.keyboard.press("Control+A");
      await page.keyboard.press("Backspace");
      typed.get(name).push(Math.max(...await keystrokes(page, text, "#summe")));
      plain.get(name).push(Math.max(...await plainKeystrokes(browser, dir, text)));
    }
    await context.close();
  }
  console.log(`median of ${RUNS} runs, Chromium as a Pixel 7:`);
  console.log(`  first paint                  ${median(paints).toFixed(1).padStart(8)} ms`);
  console.log(`  list of 32,767 painted       ${median(readies).toFixed(1).padStart(8)} ms`);
  for (const [name, text] of TYPED) {
    const ours = median(typed.get(name));
    const reference = median(plain.get(name));
    console.log(`  slowest key of "${text}" (${name} hits): ${ours.toFixed(1).padStart(7)} ms` +
      `   plain field ${reference.toFixed(1).padStart(6)} ms   ratio ${(ours / reference).toFixed(2)}`);
  }
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
