// How long the web display takes from the click that opens a list of 1,000, 8,000 and 32,767
// lines to its first painted lines, against Chromium painting the same lines in a plain page,
// both measured by this one script in one run. Prints the medians of a few runs of each and
// their ratio.
// Usage: RF_BUILD=build/default node bench/list_paint.mjs [LINES...]
import { Program, launchBrowser, openPage } from "../tests/e2e/harness.mjs";

const SIZES = process.argv.length > 2 ? process.argv.slice(2).map(Number) : [1000, 8000, 32767];
const RUNS = 5;

// Resolves in the page once `selector` has an element with text and the frame that shows it is
// painted (the task after the next animation frame runs after that paint).
const waitPaintedSource = `
  (selector) => new Promise((resolve) => {
    const painted = () => requestAnimationFrame(() => setTimeout(() => resolve(performance.now())));
    const shown = () => document.querySelector(selector)?.textContent;
    if (shown()) return painted();
    const watch = new MutationObserver(() => {
      if (!shown()) return;
      watch.disconnect();
      painted();
    });
    watch.observe(document.body, { childList: true, subtree: true, characterData: true });
  })`;

async function measureDisplay(browser, lines) {
  const program = await Program.start("rfgui-demo", { env: { RFDEMO_LINES: String(lines) } });
  const { context, page } = await openPage(browser, program, "DEMOHAUPT");
  try {
    await page.locator('.menu-top[data-popup="1"]').click();
    const item = page.locator('[data-res="DEMOHAUPT"][data-id="23"]');
    await item.waitFor();
    const ms = await page.evaluate(async ({ source }) => {
      const waitPainted = eval(source);
      const item = document.querySelector('[data-res="DEMOHAUPT"][data-id="23"]');
      const start = performance.now();
      const done = waitPainted('[data-window="DEMOLISTE"] .row');
      item.click();
      return (await done) - start;
    }, { source: waitPaintedSource });
    const count = await program.line(/^long list \d+$/);
    if (count !== `long list ${lines}`) throw new Error(`the demo filled ${count}`);
    return ms;
  } finally {
    await context.close();
    await program.stop();
  }
}

async function measurePlain(browser, lines) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 720 } });
  const page = await context.newPage();
  await page.setContent(`<!DOCTYPE html><meta charset="utf-8">
    <style>#list { height: 262px; width: 462px; overflow-y: auto; font: 12px "Courier New", monospace; }
    #list div { height: 16px; white-space: pre; }</style>
    <button id="open">Liste</button><div id="list"></div>`);
  try {
    return await page.evaluate(async ({ source, lines }) => {
      const waitPainted = eval(source);
      const line = (n) => `${String(n).padStart(5)}  CD      Interpret ${String(n).padStart(5, "0")}            Titel ${String(n).padStart(5, "0")}`;
      const button = document.getElementById("open");
      button.addEventListener("click", () => {
        const list = document.getElementById("list");
        const all = document.createDocumentFragment();
        for (let n = 1; n <= lines; n++) {
          const div = document.createElement("div");
          div.textContent = line(n);
          all.append(div);
        }
        list.append(all);
      });
      const start = performance.now();
      const done = waitPainted("#list div");
      button.click();
      return (await done) - start;
    }, { source: waitPaintedSource, lines });
  } finally {
    await context.close();
  }
}

async function median(measure) {
  const times = [];
  for (let i = 0; i < RUNS; i++) times.push(await measure());
  times.sort((a, b) => a - b);
  return times[Math.floor(RUNS / 2)];
}

const browser = await launchBrowser();
try {
  console.log(`click to first painted lines, median of ${RUNS} runs:`);
  console.log("    lines   web display   plain page   ratio");
  for (const lines of SIZES) {
    const display = await median(() => measureDisplay(browser, lines));
    const plain = await median(() => measurePlain(browser, lines));
    console.log(`${String(lines).padStart(9)} ${display.toFixed(1).padStart(10)} ms ${plain.toFixed(1).padStart(9)} ms ${(display / plain).toFixed(2).padStart(7)}`);
  }
} finally {
  await browser.close();
}
