// The printer view in the browser against a real rfgui-demo, whose commands 31 to 33 print a
// known stream: opened from the page's frame while a dialog is open, the pages of a job as they
// print (CP437 boxes, tabs, the control sequence apart, markup as text), PgUp/PgDn, the two
// sizes, a failed job marked, and the PDF that Chromium prints with one A4 sheet per page, its
// text as large as the chosen size lets it be; and a list that rfwin prints, on its sheets.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import http from "node:http";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Program, launchBrowser, withPage, artifact, until, answerBox, binary, haveBinary, sheetsOf, NOTICE,
  QUESTION, typeInto } from "./harness.mjs";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

const bar = "─".repeat(30), narrow = "─".repeat(20);
const SAMPLE = [
  {
    control: "Steuerfolge an den Drucker: 027 077",
    lines: [
      "Rillenfix-Druckprobe" + " ".repeat(36) + "Seite: - 1 -",
      `┌${bar}┬${narrow}┐`,
      `│${" Interpret".padEnd(30)}│${" Titel".padEnd(20)}│`,
      `├${bar}┼${narrow}┤`,
      `│${" Müller & Söhne".padEnd(30)}│ <b>kein Markup</b> │`,
      `└${bar}┴${narrow}┘`,
      "═".repeat(90),
      "Bis Spalte 138:".padEnd(137) + "|",
    ],
  },
  { control: "", lines: ["", "Seite 2", "Nr.     Tonträger       Titel", "1       CD      Gold", "2       LP      Arrival"] },
  { control: "Steuerfolge an den Drucker: 027 077", lines: ["", "Seite 3", "Ende der Druckprobe"] },
];

// The pages the view holds for the shown job, as the person reads them.
function sheets(view) {
  return view.evaluate(() => [...document.querySelectorAll(".sheet")].map((s) => ({
    control: s.querySelector(".control").textContent,
    lines: s.querySelector(".paper").textContent.split("\n"),
  })));
}

function expected(pages) {
  return pages.map((p) => ({ control: p.control, lines: p.lines }));
}

async function command(program, page, id) {
  const from = program.mark();
  await page.locator('.menu-top[data-popup="1"]').click();
  await page.locator(`.popup .item[data-id="${id}"]`).click();
  await program.line(/^printed /, from);
}

// How a sheet's text sits on it: its one font size, the shares of the sheet's width that
// `columns` take and that its glyphs span, and the share of its height that they span.
function layoutOf(sheet, columns) {
  assert.equal(sheet.sizes.length, 1, `one font size on the sheet: ${sheet.sizes}`);
  const advance = Math.max(...sheet.lines.map((l) => l.advance ?? 0));
  const left = Math.min(...sheet.lines.map((l) => l.box[0]));
  const right = Math.max(...sheet.lines.map((l) => l.box[2]));
  const top = Math.min(...sheet.lines.map((l) => l.box[1]));
  const bottom = Math.max(...sheet.lines.map((l) => l.box[3]));
  assert.ok(left >= 0 && top >= 0 && right <= sheet.width && bottom <= sheet.height, "the text is on the sheet");
  const share = (x) => Math.round(x * 1000) / 1000;
  return {
    pt: Math.round(sheet.sizes[0] * 100) / 100,
    columns: share(columns * advance / sheet.width),
    spanned: share((right - left) / sheet.width),
    down: share((bottom - top) / sheet.height),
  };
}

async function openView(context, page) {
  const [view] = await Promise.all([context.waitForEvent("page"), page.locator("#printer-link").click()]);
  await view.waitForLoadState();
  return view;
}

// The share of the view's width that `columns` columns take, measured on `chars` characters of
// the shown page from `needle` on.
function across(view, needle, chars, columns = chars) {
  return view.evaluate(([needle, chars, columns]) => {
    const node = document.querySelector(".sheet.current .paper").firstChild;
    const at = node.data.indexOf(needle);
    const range = document.createRange();
    range.setStart(node, at);
    range.setEnd(node, at + chars);
    const sheets = document.getElementById("sheets");
    return range.getBoundingClientRect().width / chars * columns / (sheets.clientWidth - 32);
  }, [needle, chars, columns]);
}

// Both of the demo's jobs printed (two pages, then one), and the view opened on them afterwards.
async function viewAfterBothJobs(program, context, page) {
  await command(program, page, 31);
  await command(program, page, 32);
  const view = await openView(context, page);
  await until(view, "#page-label", "text", "Seite 1 von 3");
  return view;
}

test("the printer view shows each job's pages as they print and prints them as A4 sheets", async () => {
  await withPage(browser, "rfgui-demo", "DEMOHAUPT", {}, async (program, { context, page }) => {
    // A dialog is open and the menu out of reach: the frame's link still opens the view.
    await page.keyboard.press("F4");
    await page.locator('[data-window="DEMODIALOG"]').waitFor();
    const view = await openView(context, page);
    assert.equal(new URL(view.url()).pathname, "/drucker");
    await until(view, "#empty", "text", "Noch nichts gedruckt.");
    assert.equal(await view.locator("#page-label").textContent(), "Keine Seiten");
    assert.ok(await view.locator("#print").isDisabled());
    await page.keyboard.press("Escape");
    await page.locator('[data-window="DEMODIALOG"]').waitFor({ state: "detached" });

    // Two pages, and the job still printing: the view follows it to its newest page.
    await command(program, page, 31);
    await until(view, "#page-label", "text", "Seite 2 von 2");
    await until(view, '.job[data-job] .state', "text", "druckt …, 2 Seiten");
    assert.equal(await view.locator(".job .title").textContent(), "DRUCKPROBE");
    assert.match(await view.locator(".job .time").textContent(), /^\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d$/);
    assert.deepEqual(await sheets(view), expected(SAMPLE.slice(0, 2)));
    // Markup in the stream stays text.
    assert.equal(await view.locator(".paper b").count(), 0);
    assert.equal(await view.locator(".sheet.current").getAttribute("data-page"), "2");

    await view.keyboard.press("PageUp");
    await until(view, "#page-label", "text", "Seite 1 von 2");
    assert.equal(await view.locator(".sheet.current").getAttribute("data-page"), "1");
    assert.ok(await view.locator("#previous").isDisabled());
    await view.screenshot({ path: artifact("printer-view-page1.png") });
    await view.keyboard.press("PageDown");
    await until(view, "#page-label", "text", "Seite 2 von 2");

    // The rest of the job comes in without a reload; the form feed at its end starts no page.
    await command(program, page, 32);
    await until(view, "#page-label", "text", "Seite 3 von 3");
    await until(view, ".job .state", "text", "fertig, 3 Seiten");
    assert.deepEqual(await sheets(view), expected(SAMPLE));

    // 138 columns across the view; in the "fit" size 90 on a page that stays within them, and
    // still 138 on the first page, which reaches further.
    await view.keyboard.press("Home");
    await until(view, "#page-label", "text", "Seite 1 von 3");
    const full = await across(view, "Bis Spalte 138:", 138);
    assert.ok(full > 0.93 && full <= 1, `138 columns fill ${full} of the view`);
    await view.locator('input[name="size"][value="fit"]').check();
    assert.equal(await across(view, "Bis Spalte 138:", 138), full, "a page past column 90 keeps its 138 columns");
    await view.keyboard.press("PageDown");
    await until(view, "#page-label", "text", "Seite 2 von 3");
    const fit = await across(view, "Nr.", 3, 90);
    assert.ok(fit > 0.92 && fit <= 1, `90 columns fill ${fit} of the view`);
    await view.screenshot({ path: artifact("printer-view-fit.png") });

    const pdf = await view.pdf({ preferCSSPageSize: true });
    writeFileSync(artifact("printer-view.pdf"), pdf);
    const printed = sheetsOf(pdf);
    assert.deepEqual(printed.map((p) => [p.width, p.height].map(Math.round)), [[595, 842], [595, 842], [595, 842]],
      "one A4 sheet in portrait per page of the stream");
    assert.deepEqual(printed.map((p) => p.lines.map((l) => l.text)), SAMPLE.map((p) => p.lines.filter((l) => l !== "")));

    // The sheets take the columns that the screen shows: in "fit" the first page's 138 and the
    // others' 90, in "138 Spalten" 138 on every one; they fill 85 to 95% of the sheet's width.
    for (const [choice, columns] of [["fit", [138, 90, 90]], ["full", [138, 138, 138]]]) {
      await view.locator(`input[name="size"][value="${choice}"]`).check();
      const layouts = sheetsOf(await view.pdf({ preferCSSPageSize: true })).map((sheet, i) => layoutOf(sheet, columns[i]));
      for (const [i, layout] of layouts.entries()) {
        assert.ok(layout.columns >= 0.85 && layout.columns <= 0.95,
          `${columns[i]} columns on sheet ${i + 1} in "${choice}": ${JSON.stringify(layout)}`);
      }
    }

    // A failed job is shown when it comes, marked; the finished one stays to be chosen.
    await command(program, page, 33);
    await until(view, ".job.selected .title", "text", "FEHLDRUCK");
    await until(view, ".job.selected .state", "text", "fehlgeschlagen, 1 Seite");
    assert.equal(await view.locator(".job.failed").count(), 1);
    assert.deepEqual(await sheets(view), [{ control: "", lines: ["Abgebrochen nach einer Zeile"] }]);
    assert.deepEqual(await view.locator(".job .title").allTextContents(), ["FEHLDRUCK", "DRUCKPROBE"]);
    await view.locator('.job:not(.failed)').click();
    await until(view, "#page-label", "text", "Seite 1 von 3");
    assert.deepEqual(await sheets(view), expected(SAMPLE));
    await view.screenshot({ path: artifact("printer-view-jobs.png") });
  });
});

test("a view opened after the printing shows the jobs whole", async () => {
  await withPage(browser, "rfgui-demo", "DEMOHAUPT", {}, async (program, { context, page }) => {
    const view = await viewAfterBothJobs(program, context, page);
    assert.deepEqual(await sheets(view), expected(SAMPLE));
  });
});

const listOptions = (id) => `[data-res="LISTFUNK"][data-id="${id}"]`;
const needsList = haveBinary("rfwin") && haveBinary("make_demo_collection") ? false : "rfwin is not built";

test("a list printed from the view fills its A4 sheets as the fit size shows it", { skip: needsList }, async () => {
  const made = mkdtempSync(join(tmpdir(), "rf-demo-db-"));
  execFileSync(binary("make_demo_collection"), [join(made, "DEMO.DB")]);
  const demo = readFileSync(join(made, "DEMO.DB"));
  rmSync(made, { recursive: true, force: true });
  const files = [{ name: "DEMO.DB", bytes: demo }];
  await withPage(browser, "rfwin", "HAUPTMENUE", { files }, async (program, { context, page }) => {
    await page.keyboard.press("F3");
    const file = page.locator('[data-window="DATEIDIALOG"]');
    await typeInto(page, file.locator('[data-id="name"]'), "DEMO.DB");
    await file.locator('[data-id="ok"]').click();
    await until(page, "#app-title", "text", "Rillenfix für Windows - [DEMO.DB]");

    // Ausgabe, Listen drucken: the complete list grouped by genre, from its first carrier; its
    // first page full, the second not printed.
    await page.locator('.menu-top[data-popup="2"]').click();
    await page.locator('.popup .item[data-id="32"]').click();
    for (const id of [102, 109, 104]) await page.locator(listOptions(id)).click();
    await page.locator('[data-res="DRPLATTENAUSWAHL"][data-id="101"] .row').first().dblclick();
    const question = `[data-res="${QUESTION.res}"][data-id="${QUESTION.text}"]`;
    await until(page, question, "text", "Seite Nr.  1 drucken?");
    await page.locator(`[data-res="${QUESTION.res}"][data-id="${QUESTION.yes}"]`).click();
    await answerBox(page, { ...QUESTION, ok: QUESTION.no }, "Seite Nr.  2 drucken?");
    await answerBox(page, NOTICE, "Druckvorgang beendet!");

    const view = await openView(context, page);
    await until(view, "#page-label", "text", "Seite 1 von 1");
    const [shown] = await sheets(view);
    assert.equal(Math.max(...shown.lines.map((l) => l.trimEnd().length)), 89, "the list ends at column 89");
    await view.locator('input[name="size"][value="fit"]').check();
    const fit = await across(view, "Musikart:", 9, 90);
    assert.ok(fit > 0.92 && fit <= 1, `90 columns fill ${fit} of the view`);

    const pdf = await view.pdf({ preferCSSPageSize: true });
    writeFileSync(artifact("printer-view-list.pdf"), pdf);
    const printed = sheetsOf(pdf);
    assert.deepEqual(printed.map((p) => p.lines.map((l) => l.text.trimEnd())),
      [shown.lines.map((l) => l.trimEnd()).filter((l) => l !== "")], "the page whole on one sheet");
    // 90 columns fill the width, in about 10 pt, and the page's lines fill the height.
    const layout = layoutOf(printed[0], 90);
    assert.ok(layout.pt >= 9.5 && layout.pt <= 10.5, `the text is ${layout.pt} pt`);
    assert.ok(layout.columns >= 0.85 && layout.columns <= 0.95, `90 columns take ${layout.columns} of the width`);
    assert.ok(layout.down >= 0.8, `the lines take ${layout.down} of the height`);
  });
});

// A raw request, so that Host and the key are exactly what the test says.
function request(port, path, headers) {
  return new Promise((res, rej) => {
    const req = http.request({ host: "127.0.0.1", port, path, headers, setHost: false });
    req.on("response", (r) => {
      let body = "";
      r.setEncoding("utf8");
      r.on("data", (d) => { body += d; });
      r.on("end", () => res({ status: r.statusCode, headers: r.headers, body }));
    });
    req.on("error", rej);
    req.end();
  });
}

test("the printer view is served as the page is, its pages only with the key in their header", async () => {
  const program = await Program.start("rfgui-demo");
  try {
    const host = `127.0.0.1:${program.port}`;
    const withKey = { Host: host, "X-Rfwin-Key": program.key };
    const page = await request(program.port, "/", { Host: host });
    const refusal = await request(program.port, "/drucker.json", { Host: host });
    assert.equal(refusal.status, 403);
    for (const path of ["/drucker", "/drucker.js", "/drucker.css"]) {
      const r = await request(program.port, path, { Host: host });
      assert.equal(r.status, 200, path);
      for (const h of ["content-security-policy", "x-frame-options", "x-content-type-options", "cache-control"]) {
        assert.equal(r.headers[h], page.headers[h], `${h} of ${path}`);
      }
      const foreign = await request(program.port, path, { ...withKey, Host: `evil.example:${program.port}` });
      assert.equal(foreign.status, 403, path);
    }
    for (const path of ["/drucker.json", "/drucker.json?seit=0"]) {
      for (const headers of [{ Host: host }, { Host: host, "X-Rfwin-Key": "0".repeat(32) },
        { Host: host, Cookie: `rf_token_${program.port}=${program.key}` },
        { ...withKey, Host: `evil.example:${program.port}` }]) {
        const r = await request(program.port, path, headers);
        assert.equal(r.status, 403, `${path} ${JSON.stringify(headers)}`);
        assert.equal(r.body, refusal.body);
      }
      const r = await request(program.port, path, withKey);
      assert.equal(r.status, 200, path);
      assert.match(r.headers["content-type"], /^application\/json/);
      assert.deepEqual(JSON.parse(r.body).jobs, []);
      for (const h of ["content-security-policy", "x-frame-options", "x-content-type-options", "cache-control"]) {
        assert.equal(r.headers[h], page.headers[h], `${h} of ${path}`);
      }
    }
  } finally {
    await program.stop();
  }
});

test("the printer view keeps its key out of the address bar and through a reload, and without one shows the notice", async () => {
  await withPage(browser, "rfgui-demo", "DEMOHAUPT", {}, async (program, { context, page }) => {
    const view = await viewAfterBothJobs(program, context, page);
    assert.equal(view.url(), `${program.origin}/drucker`);
    await view.reload();
    await until(view, "#page-label", "text", "Seite 1 von 3");
    assert.equal(view.url(), `${program.origin}/drucker`);

    const bare = await context.newPage();
    await bare.goto(`${program.origin}/drucker`);
    await until(bare, "#state", "text", "Kein Zugang");
    assert.match(await bare.locator("#empty").textContent(), /^Diese Seite gehört zu einem laufenden Rillenfix\. Öffnen Sie in diesem Tab die Adresse /);
    assert.equal(await bare.locator(".sheet").count(), 0);
  });
});

// A raw request whose answer is awaited later, with `answered` set once it came.
function pending(port, path, headers) {
  const r = request(port, path, headers);
  r.answered = false;
  r.then(() => { r.answered = true; });
  return r;
}

test("a view's request for the pages waits in the program until something is printed", async () => {
  await withPage(browser, "rfgui-demo", "DEMOHAUPT", {}, async (program, { page }) => {
    const withKey = { Host: `127.0.0.1:${program.port}`, "X-Rfwin-Key": program.key };
    const ask = (query) => request(program.port, `/drucker.json?${query}`, withKey);
    const { rev } = JSON.parse((await ask("seit=0")).body);
    // Sixteen wait; a seventeenth takes the oldest one's place, which is answered unchanged.
    const waiting = [];
    for (let i = 0; i < 17; i++) {
      waiting.push(pending(program.port, `/drucker.json?seit=${rev}&warten=1`, withKey));
      if (i === 0) await ask(`seit=${rev}`);
    }
    const first = JSON.parse((await waiting[0]).body);
    assert.equal(first.rev, rev);
    assert.deepEqual(first.jobs, []);
    // Requests that do not wait are answered meanwhile; the waiting ones are not.
    assert.equal(JSON.parse((await ask(`seit=${rev}`)).body).rev, rev);
    assert.deepEqual(waiting.map((w) => w.answered), [true, ...Array(16).fill(false)]);

    await command(program, page, 31);
    for (const w of waiting.slice(1)) {
      const answer = JSON.parse((await w).body);
      assert.ok(answer.rev > rev);
      assert.deepEqual(answer.jobs.map((j) => j.title), ["DRUCKPROBE"]);
    }
    // Something printed since the revision asked for is answered at once.
    const late = JSON.parse((await ask(`seit=${rev}&warten=1`)).body);
    assert.deepEqual(late.jobs.map((j) => j.pageCount), [2]);
  });
});

test("a long job's view makes the pages near the shown one, and every page for a print", async () => {
  await withPage(browser, "rfgui-demo", "DEMOHAUPT", {}, async (program, { context, page }) => {
    const from = program.mark();
    await page.locator('.menu-top[data-popup="1"]').click();
    await page.locator('.popup .item[data-id="34"]').click();
    assert.equal(await program.line(/^printed LANGER DRUCK/, from), "printed LANGER DRUCK 1367");
    const view = await openView(context, page);
    await until(view, "#page-label", "text", "Seite 1 von 1367");
    const made = () => view.evaluate(() => [...document.querySelectorAll(".sheet")].map((s) => Number(s.dataset.page)));
    const shownHead = () => view.evaluate(() => document.querySelector(".sheet.current .paper").textContent.split("\n")[0]);
    const few = await made();
    assert.ok(few.length < 20 && few[0] === 1, `pages made at first: ${few}`);
    assert.match(await shownHead(), /Seite: - 1 -$/);
    await view.keyboard.press("End");
    await until(view, "#page-label", "text", "Seite 1367 von 1367");
    assert.match(await shownHead(), /Seite: - 1367 -$/);
    const both = await made();
    assert.deepEqual(both, [...both].sort((a, b) => a - b), "the pages made stand in their order");
    assert.ok(both.length < 40 && both.includes(1367), `pages made: ${both}`);
    await view.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
    assert.deepEqual(await made(), Array.from({ length: 1367 }, (_, i) => i + 1));
    assert.equal(await view.locator(".sheet.current").getAttribute("data-page"), "1367");
  });
});

test("a long job's view fetches the texts of the pages it shows, a far page's when it is reached, and every page for a print", async () => {
  await withPage(browser, "rfgui-demo", "DEMOHAUPT", {}, async (program, { context, page }) => {
    const from = program.mark();
    await page.locator('.menu-top[data-popup="1"]').click();
    await page.locator('.popup .item[data-id="34"]').click();
    await program.line(/^printed LANGER DRUCK/, from);
    // Every page text that came to the view, by page number.
    const fetched = new Set();
    context.on("response", async (response) => {
      if (!new URL(response.url()).pathname.endsWith("/drucker.json")) return;
      const data = await response.json().catch(() => null);
      for (const job of data?.jobs ?? []) job.pages.forEach((_, k) => fetched.add((job.first ?? job.from) + k + 1));
    });
    const view = await openView(context, page);
    await until(view, "#page-label", "text", "Seite 1 von 1367");
    assert.ok(fetched.size > 0 && fetched.size < 20 && fetched.has(1), `pages fetched at first: ${[...fetched]}`);
    const head = () => view.evaluate(() => document.querySelector(".sheet.current .paper").textContent.split("\n")[0]);

    // Far off by End, then back a few: each page shows its own text once it is there.
    await view.keyboard.press("End");
    await until(view, "#page-label", "text", "Seite 1367 von 1367");
    assert.match(await head(), /Seite: - 1367 -$/);
    for (let k = 0; k < 3; k++) await view.keyboard.press("PageUp");
    await until(view, "#page-label", "text", "Seite 1364 von 1367");
    assert.match(await head(), /Seite: - 1364 -$/);
    assert.ok(fetched.size < 60, `pages fetched after the turns: ${fetched.size}`);

    // "Drucken …" waits for every page and prints them all, each with its own text.
    await view.evaluate(() => {
      window.print = () => {
        document.body.dataset.printed = [...document.querySelectorAll(".sheet .paper")]
          .map((p) => p.textContent.split("\n")[0].match(/Seite: - (\d+) -$/)?.[1]).join(",");
      };
    });
    await view.locator("#print").click();
    await view.waitForFunction(() => document.body.dataset.printed !== undefined, null, { timeout: 20000 });
    const printed = await view.evaluate(() => document.body.dataset.printed);
    assert.equal(printed, Array.from({ length: 1367 }, (_, i) => i + 1).join(","));

    // The browser's own print of a view just opened: its PDF has every page.
    const fresh = await openView(context, page);
    await until(fresh, "#page-label", "text", "Seite 1 von 1367");
    const pdf = (await fresh.pdf({ preferCSSPageSize: true })).toString("latin1");
    assert.equal(pdf.match(/\/Type\s*\/Page\b/g)?.length, 1367, "sheets in the PDF");
  });
});
