// Refusals of the web display against a real rfgui-demo: requests without the token, with a
// wrong one, under a foreign Host, a socket from a foreign Origin, malformed and oversized
// messages; the service goes on serving the person afterwards.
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

// A raw request, so that Host, Cookie and Origin are exactly what the test says.
function request(path, headers = {}) {
  return new Promise((res, rej) => {
    const req = http.request({ host: "127.0.0.1", port: program.port, path, headers, setHost: false });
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

test("without the token, with a wrong one or under a foreign Host nothing is served", async () => {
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
  for (const [path, headers] of refused) {
    const r = await request(path, headers);
    assert.equal(r.status, 403, `${path} ${JSON.stringify(headers)}`);
    assert.equal(r.body, "");
    assert.equal(r.headers["set-cookie"], undefined);
  }
});

test("the socket opens only for the page's own Origin and with the token", async () => {
  assert.equal((await request("/ws", upgrade(`http://${host()}`))).status, 101);
  assert.equal((await request("/ws", upgrade("http://evil.example"))).status, 403);
  assert.equal((await request("/ws", upgrade(`http://localhost:${program.port}`))).status, 403);
  const noCookie = upgrade(`http://${host()}`);
  delete noCookie.Cookie;
  assert.equal((await request("/ws", noCookie)).status, 403);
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
