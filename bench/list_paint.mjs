// How long the web display takes from the click that opens a list of 32,767 lines to its first
// painted lines, against Chromium painting the same lines in a plain page, both measured by this
// one script in one run. Prints both times and their ratio.
// Usage: RF_BUILD=build/default node bench/list_paint.mjs
import { Program, launchBrowser, openPage } from "../tests/e2e/harness.mjs";

const LINES = 32767;

// Resolves in the page once `selector` has an element and the frame that shows it is painted
// (the task after the next animation frame runs after that paint).
const waitPaintedSource = `
  (selector) => new Promise((resolve) => {
    const painted = () => requestAnimationFrame(() => setTimeout(() => resolve(performance.now())));
    if (document.querySelector(selector)) return painted();
    const watch = new MutationObserver(() => {
      if (!document.querySelector(selector)) return;
      watch.disconnect();
      painted();
    });
    watch.observe(document.body, { childList: true, subtree: true });
  })`;

async function measureDisplay(browser) {
  const program = await Program.start("rfgui-demo");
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
    if (count !== `long list ${LINES}`) throw new Error(`the demo filled ${count}`);
    return ms;
  } finally {
    await context.close();
    await program.stop();
  }
}

async function measurePlain(browser) {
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
    }, { source: waitPaintedSource, lines: LINES });
  } finally {
    await context.close();
  }
}

const browser = await launchBrowser();
try {
  const display = await measureDisplay(browser);
  const plain = await measurePlain(browser);
  console.log(`list of ${LINES} lines, click to first painted lines:`);
  console.log(`  web display (click, service fills the list, one message, page paints): ${display.toFixed(1)} ms`);
  console.log(`  plain Chromium page painting the same lines:                          ${plain.toFixed(1)} ms`);
  console.log(`  ratio web display / plain page: ${(display / plain).toFixed(2)}`);
} finally {
  await browser.close();
}
