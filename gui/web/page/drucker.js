// The printer view: asks the service for the pages printed in this run (only what changed since
// the revision it has; after the first answer each request waits in the service until something
// changes), lists the jobs, shows one page of the chosen job at a time and prints all of its
// pages through the browser. Only the texts of the pages near the shown one are fetched and
// made, the rest before a print. Every text is placed as text, never as markup. The page opens
// with the key in its address, as the program's page links to it.

import { takeKey, forgetKey, onNewKey, keyHeaders, noticeOf } from "./access.js";

// Between two answers that brought a change, so that a job printing is shown at most ten times
// a second; an answer without one that came sooner than a waiting request would (the service
// let another view's request wait instead) is asked again after RETRY_MS, as after a failure.
const CHANGE_GAP_MS = 100;
const WAITED_MS = 1000;
const RETRY_MS = 2000;
// The pages within this many turns of the shown one are made, so that turning never waits.
const NEAR = 8;
const COLUMNS = 138;
// The lists end near this column, so the "fit" size lets a page that stays within it fill the
// width (drucker.css); a page that reaches further keeps all its columns.
const FIT_COLUMNS = 90;

const jobsEl = document.getElementById("jobs");
const sheetsEl = document.getElementById("sheets");
const emptyEl = document.getElementById("empty");
const pageLabel = document.getElementById("page-label");
const previousButton = document.getElementById("previous");
const nextButton = document.getElementById("next");
const printButton = document.getElementById("print");
const stateEl = document.getElementById("state");

let revision = 0;
// Oldest first: { id, title, began, running, failed, cut, pageCount, pages }; `pages` holds the
// texts fetched so far by page index, each { lines, control, rev, stale }: `rev` of the answer
// it came with, `stale` once a later answer said it changed.
let jobs = [];
let shownId = null;       // the job whose pages are shown
let followNewest = true;  // a new job is shown when it begins, unless the person chose another
let current = 0;          // index of the page asked for
let shown = -1;           // index of the page shown: the one asked for, once its text is here
let sheets = [];          // the elements of the shown job's pages made so far, by page index
let fetching = false;     // a request for page texts is under way
let answered = false;     // an answer came: the next requests wait for a change
let fit = false;          // the "fit" size is chosen
const key = takeKey();

// The pages within NEAR turns of the one asked for, as [first, last].
function near(job) {
  return [Math.max(current - NEAR, 0), Math.min(current + NEAR, job.pageCount - 1)];
}

// The question for the jobs since `since` with the texts of `job`'s pages first to last.
function pagesQuery(since, job, first, last) {
  return `/drucker.json?seit=${since}&auftrag=${job ? job.id : 0}&von=${first}&bis=${last}`;
}

async function ask() {
  const asked = performance.now();
  let delay;
  try {
    const job = shownJob();
    const [first, last] = job ? near(job) : [0, -1];
    const response = await fetch(`${pagesQuery(revision, job, first, last)}${answered ? "&warten=1" : ""}`,
      { cache: "no-store", headers: keyHeaders(key) });
    if (response.status === 403) {
      const notice = await noticeOf(response);
      forgetKey();
      stateEl.textContent = "Kein Zugang";
      jobs = [];
      render();
      emptyEl.textContent = notice.text;
      document.title = notice.title;
      return;
    }
    if (!response.ok) throw new Error(String(response.status));
    const data = await response.json();
    const changed = !answered || data.rev !== revision;
    answered = true;
    if (changed) merge(data);
    stateEl.textContent = "";
    const took = performance.now() - asked;
    if (changed) delay = Math.max(0, CHANGE_GAP_MS - took);
    else delay = took < WAITED_MS ? RETRY_MS : 0;
  } catch {
    stateEl.textContent = "Keine Verbindung zum Programm";
    delay = RETRY_MS;
  }
  setTimeout(ask, delay);
}

function merge(data) {
  const before = shownJob();
  const wasAtEnd = before !== null && current >= before.pageCount - 1;
  const known = new Map(jobs.map((j) => [j.id, j]));
  jobs = data.jobs.map((j) => {
    const old = known.get(j.id);
    const pages = old ? old.pages.slice(0, j.pageCount) : [];
    pages.length = j.pageCount;
    for (let i = j.from; i < j.pageCount; i++) {
      if (pages[i] && pages[i].rev < data.rev) pages[i] = { ...pages[i], stale: true };
    }
    j.pages.forEach((page, k) => { pages[j.first + k] = { ...page, rev: data.rev, stale: false }; });
    return { ...j, pages };
  });
  revision = data.rev;
  const newest = jobs.length ? jobs[jobs.length - 1] : null;
  if (followNewest || !shownJob()) {
    followNewest = true;
    if (newest && newest.id !== shownId) {
      shownId = newest.id;
      // A job that is printing opens at its newest page, a finished one at its first.
      current = newest.running ? newest.pageCount - 1 : 0;
    }
  }
  const job = shownJob();
  // A person at the last page of the job sees each new page as it comes.
  if (job && before && job.id === before.id && wasAtEnd) current = job.pageCount - 1;
  render();
}

function shownJob() {
  return jobs.find((j) => j.id === shownId) || null;
}

function jobLabel(job) {
  return job.title || "(ohne Titel)";
}

function jobState(job) {
  const parts = [];
  if (job.running) parts.push("druckt …");
  else if (job.failed) parts.push("fehlgeschlagen");
  else parts.push("fertig");
  parts.push(job.pageCount === 1 ? "1 Seite" : `${job.pageCount} Seiten`);
  if (job.cut) parts.push("gekürzt");
  return parts.join(", ");
}

function renderJobs() {
  const entries = new Map([...jobsEl.children].map((el) => [Number(el.dataset.job), el]));
  const wanted = [...jobs].reverse();
  for (const [id, el] of entries) if (!jobs.some((j) => j.id === id)) el.remove();
  wanted.forEach((job, i) => {
    let el = entries.get(job.id);
    if (!el) {
      el = document.createElement("button");
      el.type = "button";
      el.className = "job";
      el.dataset.job = String(job.id);
      for (const part of ["title", "time", "state"]) {
        const span = document.createElement("span");
        span.className = part;
        el.append(span);
      }
      el.addEventListener("click", () => {
        shownId = job.id;
        followNewest = job.id === jobs[jobs.length - 1]?.id;
        current = 0;
        render();
      });
    }
    el.querySelector(".title").textContent = jobLabel(job);
    el.querySelector(".time").textContent = job.began;
    el.querySelector(".state").textContent = jobState(job);
    el.classList.toggle("failed", job.failed);
    el.classList.toggle("running", job.running);
    el.classList.toggle("selected", job.id === shownId);
    if (jobsEl.children[i] !== el) jobsEl.insertBefore(el, jobsEl.children[i] || null);
  });
}

// The last column that a line of the page prints in; trailing blanks print nothing.
function reach(lines) {
  return lines.reduce((most, line) => Math.max(most, [...line.trimEnd()].length), 0);
}

// Makes page `i` of the shown job in its place among the pages made.
function makeSheet(i) {
  const sheet = document.createElement("section");
  sheet.className = "sheet";
  sheet.dataset.page = String(i + 1);
  const control = document.createElement("p");
  control.className = "control";
  const paper = document.createElement("pre");
  paper.className = "paper";
  sheet.append(control, paper);
  let next = null;
  for (let j = i + 1; j < sheets.length && !next; j++) next = sheets[j] || null;
  sheetsEl.insertBefore(sheet, next);
  sheets[i] = sheet;
  return sheet;
}

function fillSheet(sheet, page) {
  if (sheet.page === page) return;
  sheet.page = page;
  sheet.querySelector(".paper").textContent = page.lines.join("\n");
  sheet.wide = reach(page.lines) > FIT_COLUMNS;
  setColumns(sheet);
  const control = sheet.querySelector(".control");
  control.textContent = page.control ? `Steuerfolge an den Drucker: ${page.control}` : "";
  control.hidden = !page.control;
}

// The shown job's pages: those near the current one, or every one (`all`, for a print).
function renderSheets(all = false) {
  const job = shownJob();
  if (!job || sheetsEl.dataset.job !== String(job.id)) {
    for (const s of sheets) s?.remove();
    sheets = [];
    sheetsEl.dataset.job = job ? String(job.id) : "";
  }
  if (!job) {
    emptyEl.hidden = false;
    emptyEl.textContent = "Noch nichts gedruckt.";
    return;
  }
  emptyEl.hidden = job.pageCount > 0;
  emptyEl.textContent = "Dieser Auftrag hat noch keine Seite.";
  while (sheets.length > job.pageCount) sheets.pop()?.remove();
  const [first, last] = all ? [0, job.pageCount - 1] : near(job);
  for (let i = first; i <= last; i++) if (!sheets[i] && job.pages[i]) makeSheet(i);
  sheets.forEach((sheet, i) => { if (job.pages[i]) fillSheet(sheet, job.pages[i]); });
  const longest = job.pages.reduce((most, page) => Math.max(most, page.lines.length), 1);
  sheetsEl.style.setProperty("--job-lines", String(longest));
}

function render(all = false) {
  renderJobs();
  const job = shownJob();
  const count = job ? job.pageCount : 0;
  current = Math.min(Math.max(current, 0), Math.max(count - 1, 0));
  if (!job || sheetsEl.dataset.job !== String(job.id) || shown >= count) shown = -1;
  // A page turns once its text is here, so that the view never shows a page without it.
  if (job && job.pages[current] && !job.pages[current].stale) shown = current;
  renderSheets(all);
  sheets.forEach((s, i) => s.classList.toggle("current", i === shown));
  pageLabel.textContent = !count ? "Keine Seiten"
    : shown < 0 ? `Seite – von ${count}` : `Seite ${shown + 1} von ${count}`;
  previousButton.disabled = current <= 0;
  nextButton.disabled = current >= count - 1;
  printButton.disabled = count === 0;
  document.title = job ? `${jobLabel(job)} ${job.began} – Druckerausgabe` : "Druckerausgabe";
  if (job && !all) fetchNear(job);
}

// The first and last page from `first` to `last` of `job` whose text is missing or stale, or
// null when all are here.
function missing(job, first, last) {
  let from = -1, to = -1;
  for (let i = first; i <= last; i++) {
    if (job.pages[i] && !job.pages[i].stale) continue;
    if (from < 0) from = i;
    to = i;
  }
  return from < 0 ? null : [from, to];
}

// Keeps the texts of an answer for pages: those of an answer older than the view's revision
// may have changed since, and are asked for again.
function take(data) {
  if (data.rev < revision) return;
  for (const j of data.jobs) {
    const job = jobs.find((k) => k.id === j.id);
    if (!job) continue;
    j.pages.forEach((page, k) => {
      if (j.first + k < job.pageCount) job.pages[j.first + k] = { ...page, rev: data.rev, stale: false };
    });
  }
}

async function fetchPages(job, first, last) {
  fetching = true;
  try {
    const response = await fetch(pagesQuery(0, job, first, last), { cache: "no-store", headers: keyHeaders(key) });
    if (!response.ok) throw new Error(String(response.status));
    take(await response.json());
    return true;
  } catch {
    return false;
  } finally {
    fetching = false;
  }
}

// The texts of the pages near the one asked for, one request at a time.
async function fetchNear(job) {
  const range = fetching ? null : missing(job, ...near(job));
  if (!range) return;
  if (await fetchPages(job, ...range)) render();
  else setTimeout(render, RETRY_MS);
}

// Every page of the shown job, for a print that waits for them.
async function fetchAll() {
  for (;;) {
    const job = shownJob();
    const range = job && missing(job, 0, job.pageCount - 1);
    if (!range) return;
    while (fetching) await new Promise((then) => setTimeout(then, 10));
    if (!(await fetchPages(job, ...range))) return;
  }
}

// The same at once, for the browser's own print, which does not wait: its event handler gets
// the pages before it returns.
function fetchAllNow() {
  const job = shownJob();
  const range = job && missing(job, 0, job.pageCount - 1);
  if (!range) return;
  const request = new XMLHttpRequest();
  request.open("GET", pagesQuery(0, job, ...range), false);
  for (const [name, value] of Object.entries(keyHeaders(key))) request.setRequestHeader(name, value);
  try {
    request.send();
    if (request.status === 200) take(JSON.parse(request.responseText));
  } catch {
    // Printed with the pages that are here.
  }
}

async function printAll() {
  await fetchAll();
  render(true);
  window.print();
}

function turn(by) {
  const job = shownJob();
  if (!job) return;
  current = Math.min(Math.max(current + by, 0), Math.max(job.pageCount - 1, 0));
  render();
  sheetsEl.scrollTop = 0;
}

previousButton.addEventListener("click", () => turn(-1));
nextButton.addEventListener("click", () => turn(1));
printButton.addEventListener("click", printAll);
// Every sheet is on paper, also when the browser's own menu prints.
window.addEventListener("beforeprint", () => {
  fetchAllNow();
  render(true);
});
document.addEventListener("keydown", (e) => {
  if ((e.ctrlKey || e.metaKey) && !e.altKey && e.key.toLowerCase() === "p") {
    e.preventDefault();
    printAll();
    return;
  }
  if (e.altKey || e.ctrlKey || e.metaKey) return;
  if (e.key === "PageUp") turn(-1);
  else if (e.key === "PageDown") turn(1);
  else if (e.key === "Home") turn(-Infinity);
  else if (e.key === "End") turn(Infinity);
  else return;
  e.preventDefault();
});

// --- sizes: 138 columns across the view, or in "fit" 90 on a page that stays within them ---

// The paper font's advance per em, measured once.
function measureAdvance() {
  const probe = document.createElement("span");
  probe.className = "paper";
  probe.style.cssText = "position:absolute;visibility:hidden;padding:0;min-height:0;width:auto;font-size:100px;box-shadow:none";
  probe.textContent = "0".repeat(100);
  document.body.append(probe);
  const advance = probe.getBoundingClientRect().width / 100 / 100 || 0.6;
  probe.remove();
  document.documentElement.style.setProperty("--advance", String(advance));
}

// The columns that fill the width, on the screen and on the sheet; drucker.css sizes the font.
function setColumns(sheet) {
  sheet.style.setProperty("--columns", String(fit && !sheet.wide ? FIT_COLUMNS : COLUMNS));
}

function size() {
  fit = document.querySelector('input[name="size"]:checked')?.value === "fit";
  // The view's own padding stays free.
  document.documentElement.style.setProperty("--view-width", `${sheetsEl.clientWidth - 32}px`);
  for (const sheet of sheets) if (sheet) setColumns(sheet);
}

for (const radio of document.querySelectorAll('input[name="size"]')) radio.addEventListener("change", size);
window.addEventListener("resize", size);

onNewKey(() => location.reload());
measureAdvance();
size();
render();
ask();
