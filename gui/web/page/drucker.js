// The printer view: asks the service for the pages printed in this run (only what changed since
// the revision it has; after the first answer each request waits in the service until something
// changes), lists the jobs, shows one page of the chosen job at a time and prints all of its
// pages through the browser. Only the pages near the shown one are made, the rest before a
// print. Every text is placed as text, never as markup. The page opens with the key in its
// address, as the program's page links to it.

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
let jobs = [];            // oldest first: { id, title, began, running, failed, cut, pageCount, pages }
let shownId = null;       // the job whose pages are shown
let followNewest = true;  // a new job is shown when it begins, unless the person chose another
let current = 0;          // index of the page shown
let sheets = [];          // the elements of the shown job's pages made so far, by page index
let answered = false;     // an answer came: the next requests wait for a change
let fit = false;          // the "fit" size is chosen
const key = takeKey();

async function ask() {
  const asked = performance.now();
  let delay;
  try {
    const response = await fetch(`/drucker.json?seit=${revision}${answered ? "&warten=1" : ""}`,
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
    const pages = (old ? old.pages.slice(0, j.from) : []).concat(j.pages).slice(0, j.pageCount);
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
  const first = all ? 0 : Math.max(current - NEAR, 0);
  const last = all ? job.pages.length - 1 : Math.min(current + NEAR, job.pages.length - 1);
  for (let i = first; i <= last; i++) if (!sheets[i]) makeSheet(i);
  sheets.forEach((sheet, i) => fillSheet(sheet, job.pages[i]));
  const longest = job.pages.reduce((most, page) => Math.max(most, page.lines.length), 1);
  sheetsEl.style.setProperty("--job-lines", String(longest));
}

function render(all = false) {
  renderJobs();
  const job = shownJob();
  const count = job ? job.pageCount : 0;
  current = Math.min(Math.max(current, 0), Math.max(count - 1, 0));
  renderSheets(all);
  sheets.forEach((s, i) => s.classList.toggle("current", i === current));
  pageLabel.textContent = count ? `Seite ${current + 1} von ${count}` : "Keine Seiten";
  previousButton.disabled = current <= 0;
  nextButton.disabled = current >= count - 1;
  printButton.disabled = count === 0;
  document.title = job ? `${jobLabel(job)} ${job.began} – Druckerausgabe` : "Druckerausgabe";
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
printButton.addEventListener("click", () => window.print());
// Every sheet is on paper, also when the browser's own menu prints.
window.addEventListener("beforeprint", () => render(true));
document.addEventListener("keydown", (e) => {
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
