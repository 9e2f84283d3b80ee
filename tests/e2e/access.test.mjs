// Refusals of the web display against a real rfgui-demo: requests without the token, with a
// wrong one, under a foreign Host, a socket from a foreign Origin, malformed and oversized
// messages; a page opened without the key shows only the notice; the service goes on serving
// the person afterwards.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import http from "node:http";
import { randomBytes } from "node:crypto";
import { Program, launchBrowser, openPage } from "./harness.mjs";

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

const NOTICE = "Diese Seite gehört zu einem laufenden Rillenfix. Öffnen Sie die Adresse mit dem "
  + "Zugangsschlüssel, die rfwin beim Start dort ausgegeben hat, wo es gestartet wurde. "
  + "Jeder Start hat einen neuen Schlüssel.";

// A raw request, so that Host, Cookie and Origin are exactly what the test says.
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
const cookie = () => `rf_token_${program.port}=${program.token}`;
const upgrade = (origin) => ({
  Host: host(), Cookie: cookie(), Origin: origin, Connection: "Upgrade", Upgrade: "websocket",
  "Sec-WebSocket-Version": "13", "Sec-WebSocket-Key": randomBytes(16).toString("base64"),
});

test("the first visit with the token sets a strict cookie and leads to a clean address", async () => {
  const r = await request(`/?token=${program.token}`, { Host: host() });
  assert.equal(r.status, 303);
  assert.equal(r.headers.location, "/");
  assert.deepEqual(r.headers["set-cookie"], [`${cookie()}; Path=/; HttpOnly; SameSite=Strict`]);
  const page = await request("/", { Host: host(), Cookie: cookie() });
  assert.equal(page.status, 200);
  assert.match(page.body, /<title>Rillenfix<\/title>/);
  const script = await request("/main.js", { Host: `localhost:${program.port}`, Cookie: cookie() });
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
  assert.ok(!r.body.includes(program.token), what);
  const asked = path.split("?")[0];
  if (asked !== "/") assert.ok(!r.body.includes(asked), what);
  assert.equal(r.headers["set-cookie"], undefined, what);
  assert.equal(r.headers.upgrade, undefined, what);
  const page = await request("/", { Host: host(), Cookie: cookie() });
  for (const h of ["content-security-policy", "x-frame-options", "x-content-type-options", "cache-control"]) {
    assert.equal(r.headers[h], page.headers[h], `${h} of ${what}`);
  }
}

test("without the token, with a wrong one or under a foreign Host only the notice is served", async () => {
  const refused = [
    ["/", { Host: host() }],
    ["/main.js", { Host: host() }],
    ["/?token=00000000000000000000000000000000", { Host: host() }],
    [`/?token=${program.token.slice(0, 31)}`, { Host: host() }],
    ["/", { Host: host(), Cookie: `rf_token_${program.port}=00000000000000000000000000000000` }],
    ["/", { Host: `evil.example:${program.port}`, Cookie: cookie() }],
    [`/?token=${program.token}`, { Host: `evil.example:${program.port}` }],
    ["/", { Host: `127.0.0.1:${program.port + 1}`, Cookie: cookie() }],
  ];
  for (const [path, headers] of refused) await assertRefused(path, headers);
  await assertRefused("/", { Host: host(), Cookie: cookie() }, "POST");
});

test("the socket opens only for the page's own Origin and with the token", async () => {
  assert.equal((await request("/ws", upgrade(`http://${host()}`))).status, 101);
  await assertRefused("/ws", upgrade("http://evil.example"));
  await assertRefused("/ws", upgrade(`http://localhost:${program.port}`));
  const noCookie = upgrade(`http://${host()}`);
  delete noCookie.Cookie;
  await assertRefused("/ws", noCookie);
});

// Reads what the person sees: the whole text, and what else the document holds.
function shownDocument() {
  return {
    title: document.title,
    text: document.body.innerText,
    elements: [...document.querySelectorAll("body *")].map((e) => e.tagName),
    windows: document.querySelectorAll("[data-window], [data-res], script, link, style").length,
  };
}

test("a page opened without a valid key shows only the notice, and the address with the key still opens", async () => {
  const stale = "0123456789abcdef0123456789abcdef";
  const opened = [
    { name: "no key", address: program.origin + "/" },
    { name: "a wrong key", address: `${program.origin}/?token=${stale}` },
    { name: "an earlier run's cookie", address: program.origin + "/", cookie: stale },
  ];
  for (const o of opened) {
    const context = await browser.newContext();
    try {
      if (o.cookie) {
        await context.addCookies([{ name: `rf_token_${program.port}`, value: o.cookie, url: program.origin }]);
      }
      const page = await context.newPage();
      const response = await page.goto(o.address);
      assert.equal(response.status(), 403, o.name);
      assert.deepEqual(await page.evaluate(shownDocument),
        { title: "Rillenfix: kein Zugang", text: NOTICE, elements: ["P"], windows: 0 }, o.name);
      assert.ok(!(await page.content()).includes(program.token), o.name);

      await page.goto(program.url);
      await page.locator('[data-window="DEMOHAUPT"]').first().waitFor();
    } finally {
      await context.close();
    }
  }
});

test("malformed and oversized messages are dropped, and the person goes on working", async () => {
  const { context, page } = await openPage(browser, program, "DEMOHAUPT");
  try {
    const before = program.err.length;
    const outcome = await page.evaluate(() => new Promise((resolve) => {
      const ws = new WebSocket(`ws://${location.host}/ws`);
      ws.onopen = () => {
        ws.send("{not json");
        ws.send(JSON.stringify({ k: "click", w: "x", id: 1 }));
        ws.send(JSON.stringify({ k: "launch" }));
        ws.send(JSON.stringify({ k: "type", w: 1, id: 101, text: "x".repeat(70 * 1024) }));
      };
      ws.onclose = (e) => resolve(e.code);
    }));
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

test("the token appears once, in the address line on the standard error, never in the trace", async () => {
  assert.ok(!program.out.includes(program.token));
  assert.equal(program.err.split(program.token).length - 1, 1);
  assert.match(program.err, new RegExp(`^GUI service: http://127\\.0\\.0\\.1:${program.port}/\\?token=${program.token}$`, "m"));
});
