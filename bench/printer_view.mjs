// How long the printer view takes from opening to its first page painted, on a job of 1,367
// pages (rfgui-demo's command 34), against static copies of the same view that Chromium only has
// to parse and paint: one with every page in it, as a view that builds them all holds them, and
// one with the shown page alone. All measured by this one script in one run, each the median of
// a few openings. Then how often the view asks the program while nothing is printed.
// Usage: RF_BUILD=build/default node bench/printer_view.mjs
import { Program, launchBrowser, openPage } from "../tests/e2e/harness.mjs";

const PAGES = 1367;
const RUNS = 5;
const IDLE_MS = 10000;

// Records in the page, from the start of its document, when the first page of the job and its
// count are painted (the task after the next animation frame runs after that paint).
const watchPainted = `(() => {
  const shown = () => {
    const label = document.getElementById("page-label");
    const paper = document.querySelector(".sheet.current .paper");
    return label && label.textContent.endsWith("von ${PAGES}") && paper && paper.textContent.length > 0;
  };
  window.painted = new Promise((resolve) => {
    const painted = () => requestAnimationFrame(() => setTimeout(() => resolve(performance.now())));
    const watch = new MutationObserver(() => {
      if (!shown()) return;
      watch.disconnect();
      painted();
    });
    watch.observe(document, { childList: true, subtree: true, characterData: true });
  });
})()`;

// Milliseconds to painted, and the bytes of page data that came until then.
async function openedIn(context, url) {
  const page = await context.newPage();
  const sizes = [];
  page.on("requestfinished", (r) => {
    if (r.url().includes("/drucker.json")) sizes.push(r.sizes().then((s) => s.responseBodySize));
  });
  try {
    await page.goto(url);
    const ms = await page.evaluate(() => window.painted);
    const bytes = (await Promise.all(sizes)).reduce((a, b) => a + b, 0);
    return { ms, bytes };
  } finally {
    await page.close();
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function measure(context, url) {
  const runs = [];
  for (let i = 0; i < RUNS; i++) runs.push(await openedIn(context, url));
  return { ms: median(runs.map((r) => r.ms)), bytes: median(runs.map((r) => r.bytes)) };
}

// The view as it stands once every page is made, without its script; `shownOnly` leaves out
// the pages not shown.
async function staticCopy(context, viewUrl, shownOnly) {
  const page = await context.newPage();
  try {
    await page.goto(viewUrl);
    await page.evaluate(() => window.painted);
    // A view that makes its pages as they are needed makes them all before it prints.
    return await page.evaluate((shownOnly) => {
      window.dispatchEvent(new Event("beforeprint"));
      window.dispatchEvent(new Event("afterprint"));
      const copy = document.documentElement.cloneNode(true);
      for (const s of copy.querySelectorAll("script")) s.remove();
      if (shownOnly) for (const s of copy.querySelectorAll(".sheet:not(.current)")) s.remove();
      return { html: `<!DOCTYPE html>${copy.outerHTML}`, sheets: copy.querySelectorAll(".sheet").length };
    }, shownOnly);
  } finally {
    await page.close();
  }
}

// The requests the view makes while nothing changes, and the CPU time its renderer takes.
async function idle(context, viewUrl) {
  const page = await context.newPage();
  let requests = 0;
  page.on("request", (r) => { if (r.url().includes("/drucker.json")) requests++; });
  try {
    await page.goto(viewUrl);
    await page.evaluate(() => window.painted);
    const cdp = await context.newCDPSession(page);
    await cdp.send("Performance.enable");
    const cpu = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
    requests = 0;
    const before = await cpu();
    await new Promise((r) => setTimeout(r, IDLE_MS));
    const after = await cpu();
    return { requests, cpuMs: (after - before) * 1000 };
  } finally {
    await page.close();
  }
}

const browser = await launchBrowser();
const program = await Program.start("rfgui-demo");
try {
  const { context, page } = await openPage(browser, program, "DEMOHAUPT");
  await context.addInitScript(watchPainted);
  const from = program.mark();
  await page.locator('.menu-top[data-popup="1"]').click();
  await page.locator('.popup .item[data-id="34"]').click();
  const printed = await program.line(/^printed LANGER DRUCK \d+$/, from);
  if (printed !== `printed LANGER DRUCK ${PAGES}`) throw new Error(`the demo ${printed}`);
  // Each opening is a tab of its own, so each carries the key in its address.
  const viewUrl = `${program.origin}/drucker#key=${program.key}`;
  const copies = {};
  for (const [name, shownOnly] of [["whole", false], ["shown", true]]) {
    const copy = await staticCopy(context, viewUrl, shownOnly);
    copies[name] = copy;
    await context.route(`${program.origin}/statisch-${name}`, (route) =>
      route.fulfill({ status: 200, contentType: "text/html; charset=utf-8", body: copy.html }));
  }

  const view = await measure(context, viewUrl);
  const opened = view.ms;
  const whole = (await measure(context, `${program.origin}/statisch-whole`)).ms;
  const shown = (await measure(context, `${program.origin}/statisch-shown`)).ms;
  const quiet = await idle(context, viewUrl);
  console.log(`printer view on a job of ${PAGES} pages, open to first page painted (median of ${RUNS}):`);
  console.log(`  the view (fetches the pages, builds what it shows):      ${opened.toFixed(1)} ms`);
  console.log(`    page data fetched until then: ${(view.bytes / 1e3).toFixed(1)} kB`);
  console.log(`  static copy with all ${copies.whole.sheets} pages (${(copies.whole.html.length / 1e6).toFixed(1)} MB): ${whole.toFixed(1)} ms`);
  console.log(`  static copy with the shown page only (${copies.shown.sheets} sheet):       ${shown.toFixed(1)} ms`);
  console.log(`  ratio view / whole copy: ${(opened / whole).toFixed(2)}, view / shown copy: ${(opened / shown).toFixed(2)}`);
  console.log(`idle for ${IDLE_MS / 1000} s: ${quiet.requests} requests for pages, renderer busy ${quiet.cpuMs.toFixed(1)} ms (${(quiet.cpuMs / IDLE_MS * 100).toFixed(2)}% of a core)`);
  await context.close();
} finally {
  await program.stop();
  await browser.close();
}
