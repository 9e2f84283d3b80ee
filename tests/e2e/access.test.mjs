// Access to the web display against a real rfgui-demo: the page's own files for anyone on this
// machine, nothing of the program without the key (in a header or the socket's subprotocol, never
// a cookie or the address sent), the key kept by the tab and out of its address bar, refusals
// under a foreign Host or Origin, a page without a valid key showing only the notice, malformed
// and oversized messages; the service goes on serving the person afterwards.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import http from "node:http";
import { readFileSync, readdirSync } from "node:fs";
import { randomBytes } from "node:crypto";
import { Program, launchBrowser, openPage, openAddress } from "./harness.mjs";

let program;
let browser;
before(async () => {
  program = await Program.start("rfgui-demo");
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await program?.stop();
});

const NOTICE = "Diese Seite gehört zu einem laufenden Rillenfix. Öffnen Sie in diesem Tab die Adresse "
  + "mit dem Zugangsschlüssel (…/#key=…), die rfwin beim Start dort ausgegeben hat, wo es "
  + "gestartet wurde. Jeder Start hat einen neuen Schlüssel.";
const STALE = "0123456789abcdef0123456789abcdef";

// A raw request, so that Host, Cookie, Origin and the key are exactly what the test says.
function request(path, headers = {}, method = "GET") {
  return new Promise((res, rej) => {
    const req = http.request({ host: "127.0.0.1", port: program.port, path, method, headers, setHost: false });
    req.on("response", (r) => {
      let body = "";
      r.setEncoding("utf8");
      r.on("data", (d) => { body += d; });
      r.on("end", () => res({ status: r.statusCode, headers: r.headers, body }));
    });
    req.on("upgrade", (r, socket) => {
      socket.destroy();
      res({ status: r.statusCode, headers: r.headers, body: "" });
    });
    req.on("error", rej);
    req.end();
  });
}

const host = () => `127.0.0.1:${program.port}`;
const oldCookie = () => `rf_token_${program.port}=${program.key}`;
const upgrade = (origin, protocols) => ({
  Host: host(), Origin: origin, Connection: "Upgrade", Upgrade: "websocket",
  "Sec-WebSocket-Version": "13", "Sec-WebSocket-Key": randomBytes(16).toString("base64"),
  ...(protocols === undefined ? {} : { "Sec-WebSocket-Protocol": protocols }),
});

test("the page's own files load without the key, as they are built, and set no cookie", async () => {
  const dir = "gui/web/page";
  const files = readdirSync(dir).map((f) => [`/${f}`, f]);
  files.push(["/", "index.html"], ["/drucker", "drucker.html"]);
  for (const [path, file] of files) {
    const r = await request(path, { Host: host() });
    assert.equal(r.status, 200, path);
    assert.equal(r.body, readFileSync(`${dir}/${file}`, "utf8"), path);
    assert.equal(r.headers["set-cookie"], undefined, path);
  }
  const script = await request("/main.js", { Host: `localhost:${program.port}`, Origin: `http://localhost:${program.port}` });
  assert.equal(script.status, 200);
  assert.match(script.headers["content-type"], /^text\/javascript/);
});

// A refusal: 403 with the notice page and the page's own security headers, nothing of the run.
async function assertRefused(path, headers, method = "GET") {
  const what = `${method} ${path} ${JSON.stringify(headers)}`;
  const r = await request(path, headers, method);
  assert.equal(r.status, 403, what);
  assert.equal(r.headers["content-type"], "text/html; charset=utf-8", what);
  assert.ok(r.body.includes(`<p>${NOTICE}</p>`), what);
  assert.ok(!r.body.includes(program.key), what);
  const asked = path.split("?")[0];
  if (asked !== "/") assert.ok(!r.body.includes(asked), what);
  assert.equal(r.headers["set-cookie"], undefined, what);
  assert.equal(r.headers.upgrade, undefined, what);
  assert.equal(r.headers["sec-websocket-protocol"], undefined, what);
  const page = await request("/", { Host: host() });
  for (const h of ["content-security-policy", "x-frame-options", "x-content-type-options", "cache-control"]) {
    assert.equal(r.headers[h], page.headers[h], `${h} of ${what}`);
  }
}

test("data comes only with the key in its header, never for a cookie or a query", async () => {
  const key = (k) => ({ Host: host(), "X-Rfwin-Key": k });
  const refused = [
    ["/drucker.json", { Host: host() }],
    ["/drucker.json", key(STALE)],
    ["/drucker.json", key(program.key.slice(0, 31))],
    ["/drucker.json", { Host: host(), Cookie: oldCookie() }],
    ["/drucker.json", { Host: host(), Cookie: `key=${program.key}` }],
    [`/drucker.json?token=${program.key}`, { Host: host() }],
    [`/drucker.json?key=${program.key}`, { Host: host() }],
    ["/zugang", { Host: host(), Cookie: oldCookie() }],
    ["/zugang", key(STALE)],
    ["/drucker.json", { ...key(program.key), Host: `evil.example:${program.port}` }],
    ["/drucker.json", { ...key(program.key), Host: `127.0.0.1:${program.port + 1}` }],
    ["/drucker.json", { ...key(program.key), Origin: "http://evil.example" }],
    ["/", { Host: `evil.example:${program.port}` }],
  ];
  for (const [path, headers] of refused) await assertRefused(path, headers);
  await assertRefused("/", key(program.key), "POST");

  const data = await request("/drucker.json", key(program.key));
  assert.equal(data.status, 200);
  assert.match(data.headers["content-type"], /^application\/json/);
  const check = await request("/zugang", key(program.key));
  assert.equal(check.status, 204);
  for (const r of [data, check]) assert.equal(r.headers["set-cookie"], undefined);
});

test("the socket opens only for the page's own Origin with the key as its subprotocol, which it names", async () => {
  const own = `http://${host()}`;
  const right = `rfwin.key.${program.key}`;
  const opened = await request("/ws", upgrade(own, right));
  assert.equal(opened.status, 101);
  assert.equal(opened.headers["sec-websocket-protocol"], right);
  assert.equal(opened.headers["set-cookie"], undefined);
  for (const protocols of [undefined, `rfwin.key.${STALE}`, right.slice(0, -1), `${right}0`, program.key, "rfwin.key."]) {
    await assertRefused("/ws", upgrade(own, protocols));
  }
  await assertRefused("/ws", { ...upgrade(own), Cookie: oldCookie() });
  await assertRefused("/ws", { ...upgrade(own), "X-Rfwin-Key": program.key });
  await assertRefused("/ws", upgrade("http://evil.example", right));
  await assertRefused("/ws", upgrade(`http://localhost:${program.port}`, right));
});

// Reads what the person sees: the title, the whole text, and whether anything of the program
// is drawn.
function shownDocument() {
  return {
    title: document.title,
    text: document.body.innerText.trim(),
    windows: document.querySelectorAll("[data-window], [data-res]").length,
  };
}

async function waitForNotice(page) {
  await page.waitForFunction(() => document.title === "Rillenfix: kein Zugang");
  assert.deepEqual(await page.evaluate(shownDocument), { title: "Rillenfix: kein Zugang", text: NOTICE, windows: 0 });
  assert.ok(!(await page.content()).includes(program.key));
}

test("the tab keeps the key out of its address bar and out of cookies, and a reload keeps the session", async () => {
  const { context, page } = await openPage(browser, program, "DEMOHAUPT");
  try {
    const asked = [];
    page.on("request", (r) => asked.push(r.url()));
    assert.equal(page.url(), program.origin + "/");
    await page.reload();
    await page.locator('[data-window="DEMOHAUPT"]').waitFor();
    await page.waitForFunction(() => document.documentElement.dataset.connected === "1");
    assert.equal(page.url(), program.origin + "/");
    assert.deepEqual(await context.cookies(), []);
    assert.deepEqual(asked.filter((u) => u.includes(program.key)), [], "no address the page asked for holds the key");
    // The printer view's link hands the key on in its own fragment.
    assert.equal(await page.evaluate(() => document.getElementById("printer-link").href), `${program.origin}/drucker#key=${program.key}`);

    // A second tab on the bare address has no key: only the notice.
    const second = await context.newPage();
    await second.goto(program.origin + "/");
    await waitForNotice(second);
  } finally {
    await context.close();
  }
});

test("a page opened without a valid key shows only the notice, and the address with the key still opens", async () => {
  const opened = [
    { name: "no key", address: program.origin + "/" },
    { name: "an earlier run's key", address: `${program.origin}/#key=${STALE}` },
    { name: "a key cut short", address: `${program.origin}/#key=${program.key.slice(0, 31)}` },
    { name: "no hex", address: `${program.origin}/#key=<b>x</b>` },
    { name: "an old address with the key in the query", address: `${program.origin}/?token=${program.key}` },
    { name: "a cookie holding the key", address: program.origin + "/", cookie: program.key },
  ];
  for (const o of opened) {
    const context = await browser.newContext();
    try {
      if (o.cookie) {
        await context.addCookies([{ name: `rf_token_${program.port}`, value: o.cookie, url: program.origin }]);
      }
      const page = await context.newPage();
      await page.goto(o.address);
      await waitForNotice(page);
      assert.ok(!page.url().includes("#"), o.name);
      // The tab forgot the key that failed: a reload shows the notice again.
      await page.reload();
      await waitForNotice(page);

      await openAddress(page, program);
      await page.locator('[data-window="DEMOHAUPT"]').first().waitFor();
      assert.equal(page.url().split("?")[0], program.origin + "/", o.name);
    } finally {
      await context.close();
    }
  }
});

test("malformed and oversized messages are dropped, and the person goes on working", async () => {
  const { context, page } = await openPage(browser, program, "DEMOHAUPT");
  try {
    const before = program.err.length;
    const outcome = await page.evaluate((key) => new Promise((resolve) => {
      const ws = new WebSocket(`ws://${location.host}/ws`, [`rfwin.key.${key}`]);
      ws.onopen = () => {
        ws.send("{not json");
        ws.send(JSON.stringify({ k: "click", w: "x", id: 1 }));
        ws.send(JSON.stringify({ k: "launch" }));
        ws.send(JSON.stringify({ k: "type", w: 1, id: 101, text: "x".repeat(70 * 1024) }));
      };
      ws.onclose = (e) => resolve(e.code);
    }), program.key);
    assert.equal(outcome, 1009, "the oversized message closed its socket as too big");
    await program.waitFor(() => program.err.slice(before).includes("exceeded 65536 bytes"), "the trace of the oversized message");
    const trace = program.err.slice(before);
    assert.match(trace, /dropped a message from the page: not a JSON object/);
    assert.match(trace, /dropped a message from the page: "w" is missing or not a whole number/);
    assert.match(trace, /dropped a message from the page: unknown kind "launch"/);

    const from = program.mark();
    await page.keyboard.press("F4");
    await page.locator('[data-window="DEMODIALOG"]').waitFor();
    await program.line(/^event 256 115 0 62 DEMOHAUPT$/, from);
    await page.keyboard.press("Escape");
    await program.line(/^dialog closed$/, from);
  } finally {
    await context.close();
  }
});

test("the key appears once, in the address line on the standard error, never in the trace", async () => {
  assert.ok(!program.out.includes(program.key));
  assert.equal(program.err.split(program.key).length - 1, 1);
  assert.match(program.err, new RegExp(`^GUI service: http://127\\.0\\.0\\.1:${program.port}/#key=${program.key}$`, "m"));
});

// A page of another origin in the same browser, as any web page the person has open: another
// port of this machine (the same site) and a name of it (another site). It cannot tell the
// running program from a closed port: every probe fails alike.
test("a page of another origin cannot even tell that the program runs", async () => {
  const foreign = http.createServer((req, res) => {
    res.writeHead(200, { "content-type": "text/html" });
    res.end("<!DOCTYPE html><title>fremd</title>");
  });
  await new Promise((res) => foreign.listen(0, "127.0.0.1", res));
  const closed = http.createServer();
  await new Promise((res) => closed.listen(0, "127.0.0.1", res));
  const closedPort = closed.address().port;
  await new Promise((res) => closed.close(res));
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    for (const host of ["127.0.0.1", "localhost"]) {
      await page.goto(`http://${host}:${foreign.address().port}/`);
      const probe = (port) => page.evaluate(async (base) => {
        const fetched = await fetch(`${base}/main.js`, { mode: "no-cors" }).then(() => "answered", () => "failed");
        const script = await new Promise((res) => {
          const s = document.createElement("script");
          s.onload = () => res("loaded");
          s.onerror = () => res("failed");
          s.src = `${base}/render.js`;
          document.head.append(s);
        });
        return { fetched, script };
      }, `http://127.0.0.1:${port}`);
      const running = await probe(program.port);
      assert.deepEqual(running, { fetched: "failed", script: "failed" }, `from ${host}`);
      assert.deepEqual(await probe(closedPort), running, `from ${host}: a closed port looks the same`);
    }
    // The person's own page still loads.
    const own = await request("/main.js", { Host: `127.0.0.1:${program.port}` });
    assert.equal(own.status, 200);
    assert.equal(own.headers["cross-origin-resource-policy"], "same-origin");
  } finally {
    await context.close();
    await new Promise((res) => foreign.close(res));
  }
});
