// How long rfwin with the web display takes from the click to the frame that shows a list with
// its lines, on generated collections of 1,000, 8,000 and 32,767 carriers: "Auswahl" (every
// carrier and their total), a search that finds 22,031 of 32,767 (the same share of the smaller
// ones) and the start-record list of "Listen drucken". Beside each, in the same run, plain pages
// with the same lines that draw only the rows in view: one that fetches them from a static file
// at the click, as the program's page has to get them from somewhere, and one that holds them
// already, which is painting alone. Prints the medians of a few runs of each.
// Usage: RF_BUILD=build/default node bench/rfwin_lists.mjs [CARRIERS...]
import { createServer } from "node:http";
import { Program, launchBrowser, openPage, until, untilModelText, ctl, record, FIELDS, caption, typeInto } from "../tests/e2e/harness.mjs";

const SIZES = process.argv.length > 2 ? process.argv.slice(2).map(Number) : [1000, 8000, 32767];
const RUNS = 5;
const FULL = 32767;
const FULL_HITS = 22031;

// --- the collection ---

const MEDIA = ["CD", "LP", "MC", "Single", "MAXI", "MAXI-CD", "DAT"];
const GENRES = ["Rock", "Pop", "Jazz", "Klassik", "Folk", "Soul", "Techno", "Country"];
const WORDS = ["Blue", "Night", "Sun", "Star", "Rain", "Time", "Love", "Street", "River", "Moon"];
const LABELS = ["Tonwerk", "Rillenpress", "Morning Sounds", "Vinyl Works", "Eastside"];
const SEARCHED = "band";
const word = (n, k) => WORDS[(n * 7 + k * 3) % WORDS.length];

// Carrier n (from 1) is a hit when the count floor(n * 22031 / 32767) steps up at n, so the first
// `carriers` hold floor(carriers * 22031 / 32767) hits, spread evenly; only hits have an artist
// with "Band" in it.
const isHit = (n) => Math.floor((n * FULL_HITS) / FULL) > Math.floor(((n - 1) * FULL_HITS) / FULL);
const hitsOf = (carriers) => Math.floor((carriers * FULL_HITS) / FULL);

function carrier(n) {
  return {
    medium: MEDIA[n % MEDIA.length],
    genre: GENRES[n % GENRES.length],
    artist: `${word(n, 1)} ${isHit(n) ? "Band" : "Trio"} ${n}`,
    title: `${word(n, 2)} ${word(n, 3)} ${n}`,
    year: String(1960 + (n % 37)),
    recording: "Studio",
    label: LABELS[n % LABELS.length],
    tracks: Array.from({ length: 8 + (n % 11) }, (_, k) => `${word(n, k)} ${word(n + 1, k)} ${k + 1}`),
    wert: (n % 5000) * 100 + 95,
  };
}

// A list's line: the fields at their full widths, joined as the program joins them.
const line = (d, names, separator) => names.map((name) => d[name].padEnd(FIELDS[name][1], " ")).join(separator);
const LIST = ["medium", "genre", "artist", "title"];

// The file and the lines of the three lists; the start-record list's lines in record order, not
// sorted as the program shows them, which costs a plain page nothing more or less.
function collection(carriers) {
  const all = Array.from({ length: carriers }, (_, i) => carrier(i + 1));
  return {
    bytes: Buffer.concat(all.map(record)),
    all: all.map((d) => line(d, LIST, " -> ")),
    hits: all.filter((_, i) => isHit(i + 1)).map((d) => line(d, LIST, " -> ")),
    start: all.map((d) => line(d, LIST, "  -> ")),
  };
}

// --- measuring in the page ---

// Arms the page: from the release of the next click until `selector` shows a list of `count`
// rows (its scroll height) whose rows in view all have their text, the first being `first` when
// given, and `status` has text when given; `window.painted` then resolves, in the task after the
// next animation frame, that is after the frame that shows it was painted. One self-contained
// function: the program's page allows no eval.
function arm({ selector, count, first, status }) {
  window.painted = new Promise((resolve, reject) => {
    let start = null;
    addEventListener("pointerup", (e) => { start = e.timeStamp; }, { capture: true, once: true });
    const ready = () => {
      const list = document.querySelector(selector);
      if (start === null || !list || list.scrollHeight < count * 16) return false;
      const view = list.getBoundingClientRect();
      const rows = [...list.querySelectorAll(".row")].filter((r) => {
        const box = r.getBoundingClientRect();
        return box.bottom > view.top && box.top < view.bottom;
      });
      if (rows.length === 0 || rows.some((r) => !r.textContent)) return false;
      if (first !== undefined && list.querySelector('.row[data-index="0"]')?.textContent !== first) return false;
      return !status || Boolean(document.querySelector(status)?.textContent);
    };
    const watch = new MutationObserver(() => {
      if (!ready()) return;
      watch.disconnect();
      requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start)));
    });
    watch.observe(document.body, { childList: true, subtree: true, characterData: true, attributes: true });
    setTimeout(() => {
      const list = document.querySelector(selector);
      reject(new Error(`no painted list after 20 s: ${list ? `${list.scrollHeight}px, first row ` +
        `"${list.querySelector(".row")?.textContent}"` : "none"}, status "${status && document.querySelector(status)?.textContent}"`));
    }, 20000);
  });
}

async function clickToPainted(page, target, shows) {
  await page.evaluate(arm, shows);
  await page.locator(target).click();
  return page.evaluate(() => window.painted);
}

// --- the program ---

const LIST_BOX = (res) => ctl(res, 101);

async function measureProgram(browser, made, carriers) {
  const program = await Program.start("rfwin", { files: [{ name: "VOLL.DB", bytes: made.bytes }] });
  const opened = await openPage(browser, program, "HAUPTMENUE");
  const { context, page } = opened;
  const times = { all: [], hits: [], start: [] };
  try {
    await page.keyboard.press("F3");
    const file = page.locator('[data-window="DATEIDIALOG"]');
    await typeInto(page, file.locator('[data-id="name"]'), "VOLL.DB");
    await file.locator('[data-id="ok"]').click();
    await until(page, "#app-title", "text", "Rillenfix für Windows - [VOLL.DB]");

    await page.keyboard.press("F6");
    await until(page, caption("PLATTENSUCHEN"), "text", "Platten suchen");
    await page.locator(ctl("PLATTENSUCHEN", 109)).click();
    await page.keyboard.type(SEARCHED);
    await untilModelText(opened, ctl("PLATTENSUCHEN", 109), SEARCHED);
    // The search keeps its criteria for the dialog's next opening, the list of all does not.
    for (let run = 0; run < RUNS; run++) {
      times.hits.push(await clickToPainted(page, ctl("PLATTENSUCHEN", 111),
        { selector: LIST_BOX("PLATTENAUSWAHL"), count: made.hits.length, first: made.hits[0], status: ctl("PLATTENAUSWAHL", 105) }));
      const found = await page.locator(ctl("PLATTENAUSWAHL", 105)).textContent();
      if (!new RegExp(`^< *${made.hits.length} Datensätze von +${carriers} gefunden!`).test(found)) {
        throw new Error(`the search shows "${found}"`);
      }
      await page.locator(ctl("PLATTENAUSWAHL", 103)).click();
      await page.locator('[data-window="PLATTENAUSWAHL"]').waitFor({ state: "detached" });
      times.all.push(await clickToPainted(page, ctl("PLATTENSUCHEN", 112),
        { selector: LIST_BOX("PLATTENAUSWAHL"), count: carriers, first: made.all[0], status: ctl("PLATTENAUSWAHL", 105) }));
      await page.locator(ctl("PLATTENAUSWAHL", 103)).click();
      await page.locator('[data-window="PLATTENAUSWAHL"]').waitFor({ state: "detached" });
    }
    await page.locator(ctl("PLATTENSUCHEN", 113)).click();
    await page.locator('[data-window="PLATTENSUCHEN"]').waitFor({ state: "detached" });

    for (let run = 0; run < RUNS; run++) {
      await page.locator('.menu-top[data-popup="2"]').click();
      await page.locator('.popup .item[data-id="32"]').click();
      await until(page, caption("LISTFUNK"), "text", "Listen drucken");
      // Artist and title, grouped by medium, artist and title.
      for (const id of [103, 108]) {
        await page.locator(ctl("LISTFUNK", id)).click();
        await until(page, ctl("LISTFUNK", id), "checked", true);
      }
      times.start.push(await clickToPainted(page, ctl("LISTFUNK", 104),
        { selector: LIST_BOX("DRPLATTENAUSWAHL"), count: carriers }));
      await page.locator(ctl("DRPLATTENAUSWAHL", 103)).click();
      await page.locator('[data-window="DRPLATTENAUSWAHL"]').waitFor({ state: "detached" });
      if (await page.locator('[data-window="LISTFUNK"]').count()) {
        await page.locator(ctl("LISTFUNK", 105)).click();
        await page.locator('[data-window="LISTFUNK"]').waitFor({ state: "detached" });
      }
    }
  } finally {
    await context.close();
    await program.stop();
  }
  return times;
}

// --- the plain pages ---

// A page with a list that draws only the rows in view, as the program's page lays it out: its
// lines fetched from /lines.txt at the click ("fetch") or fetched and split before ("held").
const PLAIN = `<!DOCTYPE html><meta charset="utf-8">
<style>
  #list { position: relative; height: 262px; width: 690px; overflow-y: auto; font: 12px "Courier New", monospace; }
  #spacer { position: relative; }
  .row { position: absolute; left: 0; right: 0; height: 16px; line-height: 16px; white-space: pre; }
</style>
<button id="open">Liste</button><div id="list"><div id="spacer"></div></div><div id="status"></div>
<script>
  const list = document.getElementById("list");
  const spacer = document.getElementById("spacer");
  let lines = [];
  let painted = new Map();
  function paint() {
    const first = Math.max(0, Math.floor(list.scrollTop / 16) - 4);
    const last = Math.min(lines.length, first + Math.ceil(list.clientHeight / 16) + 8);
    for (const [i, row] of painted) if (i < first || i >= last) { row.remove(); painted.delete(i); }
    for (let i = first; i < last; i++) {
      if (painted.has(i)) continue;
      const row = document.createElement("div");
      row.className = "row";
      row.dataset.index = i;
      row.style.top = (i * 16) + "px";
      row.textContent = lines[i];
      spacer.append(row);
      painted.set(i, row);
    }
  }
  function show(all) {
    lines = all;
    spacer.style.height = (lines.length * 16) + "px";
    paint();
    document.getElementById("status").textContent = lines.length + " Zeilen";
  }
  list.addEventListener("scroll", paint);
  const split = (text) => text.split("\\n");
  let held = null;
  if (location.hash === "#held") {
    fetch("/lines.txt").then((r) => r.text()).then((text) => {
      held = split(text);
      document.body.dataset.ready = "1";
    });
  } else {
    document.body.dataset.ready = "1";
  }
  document.getElementById("open").addEventListener("click", () => {
    if (held) show(held);
    else fetch("/lines.txt").then((r) => r.text()).then((text) => show(split(text)));
  });
</script>`;

function servePlain() {
  let lines = "";
  const server = createServer((req, res) => {
    if (req.url === "/lines.txt") {
      res.writeHead(200, { "Content-Type": "text/plain; charset=utf-8", "Cache-Control": "no-store" });
      res.end(lines);
    } else {
      res.writeHead(200, { "Content-Type": "text/html; charset=utf-8", "Cache-Control": "no-store" });
      res.end(PLAIN);
    }
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({
    origin: `http://127.0.0.1:${server.address().port}`,
    set: (text) => { lines = text; },
    close: () => new Promise((done) => server.close(done)),
  })));
}

async function measurePlain(browser, plain, lines, how) {
  plain.set(lines.join("\n"));
  const times = [];
  for (let run = 0; run < RUNS; run++) {
    const context = await browser.newContext({ viewport: { width: 1024, height: 720 } });
    try {
      const page = await context.newPage();
      await page.goto(`${plain.origin}/#${how}`);
      await page.locator("body[data-ready]").waitFor();
      times.push(await clickToPainted(page, "#open", { selector: "#list", count: lines.length, first: lines[0], status: "#status" }));
    } finally {
      await context.close();
    }
  }
  return times;
}

const median = (times) => [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)];
const ms = (t) => `${t.toFixed(1).padStart(7)} ms`;

const browser = await launchBrowser();
const plain = await servePlain();
try {
  console.log(`click to the painted list in rfwin, median of ${RUNS} runs, beside plain pages with the same lines`);
  console.log("that draw only the rows in view (lines fetched at the click / held already):");
  console.log(" carriers  list             lines      rfwin      fetched  ratio       held");
  for (const carriers of SIZES) {
    const made = collection(carriers);
    if (made.hits.length !== hitsOf(carriers)) throw new Error(`${made.hits.length} hits made`);
    const program = await measureProgram(browser, made, carriers);
    for (const [key, name, lines] of [["all", "Auswahl", made.all], ["hits", "search", made.hits],
      ["start", "start records", made.start]]) {
      const display = median(program[key]);
      const fetched = median(await measurePlain(browser, plain, lines, "fetch"));
      const held = median(await measurePlain(browser, plain, lines, "held"));
      console.log(`${String(carriers).padStart(9)}  ${name.padEnd(13)} ${String(lines.length).padStart(8)} ${ms(display)} ${ms(fetched)} ${(display / fetched).toFixed(2).padStart(6)} ${ms(held)}`);
    }
  }
} finally {
  await plain.close();
  await browser.close();
}
