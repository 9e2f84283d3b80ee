// The printer view in the browser against a real rfgui-demo, whose commands 31 to 33 print a
// known stream: opened from the page's frame while a dialog is open, the pages of a job as they
// print (CP437 boxes, tabs, the control sequence apart, markup as text), PgUp/PgDn, the two
// sizes, a failed job marked, and the PDF that Chromium prints with one A4 sheet per page.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import http from "node:http";
import { writeFileSync } from "node:fs";
import { inflateSync } from "node:zlib";
import { Program, launchBrowser, openPage, artifact, until } from "./harness.mjs";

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

// The pages of a PDF as a small reader sees them: each page's size and its lines of text (one
// per BT ... ET block, as Chromium draws a line), the glyphs mapped back to Unicode through the
// fonts' ToUnicode maps. Enough for the PDFs Chromium writes; no general PDF parser.
function readPdf(pdf) {
  const text = pdf.toString("latin1");
  const objects = new Map();
  for (const m of text.matchAll(/(\d+) 0 obj\b([\s\S]*?)endobj/g)) {
    const body = m[2];
    const at = body.search(/stream\r?\n/);
    const dict = at < 0 ? body : body.slice(0, at);
    let stream = null;
    if (at >= 0) {
      const bodyStart = m.index + m[0].length - "endobj".length - body.length;
      const start = bodyStart + at + body.slice(at).match(/stream\r?\n/)[0].length;
      const raw = pdf.subarray(start, text.indexOf("endstream", start));
      stream = /\/FlateDecode/.test(dict) ? inflateSync(raw).toString("latin1") : raw.toString("latin1");
    }
    objects.set(m[1], { dict, stream });
  }
  const ref = (dict, key) => dict.match(new RegExp(`/${key}\\s+(\\d+) 0 R`))?.[1];
  const unicode = (hex) => String.fromCodePoint(...(hex.match(/.{4}/g) || []).map((h) => parseInt(h, 16)));
  const cmaps = new Map();
  const cmapOf = (fontId) => {
    if (cmaps.has(fontId)) return cmaps.get(fontId);
    const map = new Map();
    const cmap = objects.get(ref(objects.get(fontId).dict, "ToUnicode"))?.stream || "";
    for (const block of cmap.matchAll(/beginbfchar([\s\S]*?)endbfchar/g)) {
      for (const [, code, to] of block[1].matchAll(/<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>/g)) map.set(parseInt(code, 16), unicode(to));
    }
    for (const block of cmap.matchAll(/beginbfrange([\s\S]*?)endbfrange/g)) {
      for (const [, from, to, first] of block[1].matchAll(/<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>/g)) {
        for (let c = parseInt(from, 16); c <= parseInt(to, 16); c++) {
          map.set(c, String.fromCodePoint(parseInt(first, 16) + c - parseInt(from, 16)));
        }
      }
    }
    cmaps.set(fontId, map);
    return map;
  };
  const root = [...objects.values()].find((o) => /\/Type\s*\/Pages\b/.test(o.dict));
  const kids = [...root.dict.match(/\/Kids\s*\[([^\]]*)\]/)[1].matchAll(/(\d+) 0 R/g)].map((m) => m[1]);
  return kids.map((id) => {
    const page = objects.get(id).dict;
    const box = page.match(/\/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\]/);
    const fonts = new Map([...(page.match(/\/Font\s*<<([^>]*)>>/)?.[1] || "").matchAll(/\/(\w+)\s+(\d+) 0 R/g)]
      .map((m) => [m[1], m[2]]));
    const lines = [];
    let line = null, map = new Map();
    for (const [token] of objects.get(ref(page, "Contents")).stream.matchAll(/\/\w+\s+[\d.]+\s+Tf|<[0-9A-Fa-f]*>\s*Tj|\bBT\b|\bET\b/g)) {
      if (token === "BT") line = "";
      else if (token === "ET") lines.push(line);
      else if (token.endsWith("Tf")) map = cmapOf(fonts.get(token.match(/\/(\w+)/)[1]));
      else line += (token.match(/<([0-9A-Fa-f]*)>/)[1].match(/.{4}/g) || []).map((g) => map.get(parseInt(g, 16)) ?? "?").join("");
    }
    return { size: [Math.round(Number(box[1])), Math.round(Number(box[2]))], lines };
  });
}

async function openView(context, page) {
  const [view] = await Promise.all([context.waitForEvent("page"), page.locator("#printer-link").click()]);
  await view.waitForLoadState();
  return view;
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
  const program = await Program.start("rfgui-demo");
  const { context, page } = await openPage(browser, program, "DEMOHAUPT");
  try {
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

    // 138 columns across the view, or the first 90 in the "fit" size.
    const across = (needle, columns) => view.evaluate(([needle, columns]) => {
      const paper = document.querySelector(".sheet.current .paper");
      const node = paper.firstChild;
      const at = node.data.indexOf(needle);
      const range = document.createRange();
      range.setStart(node, at);
      range.setEnd(node, at + columns);
      const sheets = document.getElementById("sheets");
      return range.getBoundingClientRect().width / (sheets.clientWidth - 32);
    }, [needle, columns]);
    await view.keyboard.press("Home");
    await until(view, "#page-label", "text", "Seite 1 von 3");
    const full = await across("Bis Spalte 138:", 138);
    assert.ok(full > 0.93 && full <= 1, `138 columns fill ${full} of the view`);
    await view.locator('input[name="size"][value="fit"]').check();
    const fit = await across("═".repeat(90), 90);
    assert.ok(fit > 0.92 && fit <= 1, `90 columns fill ${fit} of the view`);
    await view.screenshot({ path: artifact("printer-view-fit.png") });

    const pdf = await view.pdf({ preferCSSPageSize: true });
    writeFileSync(artifact("printer-view.pdf"), pdf);
    assert.equal(pdf.toString("latin1").match(/\/Type\s*\/Page\b(?!s)/g).length, 3, "one sheet per page of the stream");
    const printed = readPdf(pdf);
    assert.deepEqual(printed.map((p) => p.size), [[595, 842], [595, 842], [595, 842]], "A4 portrait");
    assert.deepEqual(printed.map((p) => p.lines), SAMPLE.map((p) => p.lines.filter((l) => l !== "")));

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
  } finally {
    await context.close();
    await program.stop();
  }
});

test("a view opened after the printing shows the jobs whole", async () => {
  const program = await Program.start("rfgui-demo");
  const { context, page } = await openPage(browser, program, "DEMOHAUPT");
  try {
    const view = await viewAfterBothJobs(program, context, page);
    assert.deepEqual(await sheets(view), expected(SAMPLE));
  } finally {
    await context.close();
    await program.stop();
  }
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
  const program = await Program.start("rfgui-demo");
  const { context, page } = await openPage(browser, program, "DEMOHAUPT");
  try {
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
  } finally {
    await context.close();
    await program.stop();
  }
});
