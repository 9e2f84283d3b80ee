// Shared by the browser tests: starts a program of the build in a temporary directory on a free
// port, reads its address from the standard error, collects its standard output, and drives
// the system's Chromium through playwright-core, or Debian's Firefox ESR (firefox.mjs).
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, copyFileSync, existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import assert from "node:assert/strict";
import { chromium } from "playwright-core";

export const BUILD = resolve(process.env.RF_BUILD || "build/default");
export const BIN = join(BUILD, "bin");
export const ARTIFACTS = resolve("tests/e2e/artifacts");

// The browsers a test can run in, by name, and the command that starts each.
export const BROWSERS = { chromium: "chromium", firefox: "firefox-esr" };

function commandPath(command) {
  return execFileSync("sh", ["-c", `command -v ${command}`], { encoding: "utf8" }).trim();
}

// Firefox answers to as much of Playwright's interface as these helpers and the tests use.
export async function launchBrowser(name = "chromium") {
  if (name === "firefox") {
    const { launchFirefox } = await import("./firefox.mjs");
    return launchFirefox(commandPath(BROWSERS.firefox));
  }
  return chromium.launch({
    executablePath: commandPath(BROWSERS.chromium),
    headless: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
}

export function artifact(name) {
  mkdirSync(ARTIFACTS, { recursive: true });
  return join(ARTIFACTS, name);
}

// A running program: `url` is its address with the key in the fragment, `origin` without, `key`
// the key alone. Each of `files`
// is put into its directory before it starts, copied `from` a path or written from `bytes`.
export class Program {
  static async start(name, { files = [], env = {} } = {}) {
    const p = new Program();
    p.dir = mkdtempSync(join(tmpdir(), "rf-e2e-"));
    for (const f of files) {
      if (f.bytes !== undefined) writeFileSync(join(p.dir, f.name), f.bytes);
      else copyFileSync(f.from, join(p.dir, f.name));
    }
    const childEnv = { ...process.env, RFWIN_PORT: "0", RFWIN_DISPLAY: "web", ...env };
    // No desktop session unless the test makes one: the program must not open a browser of
    // its own.
    if (!("DISPLAY" in env)) delete childEnv.DISPLAY;
    if (!("WAYLAND_DISPLAY" in env)) delete childEnv.WAYLAND_DISPLAY;
    p.child = spawn(join(BIN, name), [], { cwd: p.dir, env: childEnv, stdio: ["ignore", "pipe", "pipe"] });
    p.out = "";
    p.err = "";
    p.waiters = [];
    p.child.stdout.setEncoding("utf8");
    p.child.stdout.on("data", (d) => { p.out += d; p.wake(); });
    p.child.stderr.setEncoding("utf8");
    p.child.stderr.on("data", (d) => { p.err += d; p.wake(); });
    p.exited = new Promise((res) => p.child.on("exit", (code) => { p.code = code; p.wake(); res(code); }));
    const m = await p.waitFor(() => p.err.match(/http:\/\/127\.0\.0\.1:(\d+)\/#key=([0-9a-f]{32})/), "the address line");
    p.url = m[0];
    p.port = Number(m[1]);
    p.key = m[2];
    p.origin = `http://127.0.0.1:${p.port}`;
    return p;
  }

  wake() {
    for (const w of [...this.waiters]) w();
  }

  // Resolves with the first truthy value of `probe`, re-checked on every output; fails after
  // `ms` milliseconds naming `what`.
  waitFor(probe, what, ms = 15000) {
    return new Promise((res, rej) => {
      const check = () => {
        const v = probe();
        if (v) {
          done();
          res(v);
        } else if (this.code !== undefined) {
          done();
          rej(new Error(`program ended (${this.code}) while waiting for ${what}\nstdout:\n${this.out}\nstderr:\n${this.err}`));
        }
      };
      const timer = setTimeout(() => {
        done();
        rej(new Error(`timed out waiting for ${what}\nstdout:\n${this.out}\nstderr:\n${this.err}`));
      }, ms);
      const done = () => {
        clearTimeout(timer);
        this.waiters = this.waiters.filter((w) => w !== check);
      };
      this.waiters.push(check);
      check();
    });
  }

  // Waits for a line of standard output (UTF-8, as the programs write it) matching `pattern`, after
  // `from` characters.
  line(pattern, from = 0) {
    return this.waitFor(() => {
      const lines = this.out.slice(from).split("\n");
      lines.pop();
      return lines.find((l) => pattern.test(l));
    }, `a line like ${pattern}`);
  }

  mark() {
    return this.out.length;
  }

  async stop() {
    if (this.code === undefined) {
      this.child.kill("SIGTERM");
      await this.exited;
    }
    rmSync(this.dir, { recursive: true, force: true });
  }
}

// Opens the program's address in `page` as a person does: a tab that shows the page already
// loads it afresh, once the page has taken the key (the browser itself only changes the fragment).
export async function openAddress(page, program) {
  const shown = page.url().split("#")[0] === program.origin + "/";
  const loaded = shown ? page.waitForEvent("load") : null;
  await page.goto(program.url);
  await loaded;
}

// Opens the program's address in a fresh context and waits until the page shows `window`.
// `received` and `sent` collect the socket's messages from the start.
export async function openPage(browser, program, window) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 720 } });
  const page = await context.newPage();
  const received = [];
  const sent = [];
  page.on("websocket", (ws) => {
    ws.on("framereceived", (f) => received.push(String(f.payload)));
    ws.on("framesent", (f) => sent.push(String(f.payload)));
  });
  await page.goto(program.url);
  if (window) await page.locator(`[data-window="${window}"]`).first().waitFor();
  return { context, page, received, sent };
}

// Runs `body(program, opened)` with the program `name` started (Program.start's `options`) and
// its page (openPage's `opened`) showing `window`; fails when the page threw, and gives a
// failure the page's last messages. The program and the page are gone afterwards.
export async function withPage(browser, name, window, options, body) {
  const program = await Program.start(name, options);
  const opened = await openPage(browser, program, window);
  const errors = [];
  opened.page.on("pageerror", (e) => errors.push(e.message));
  try {
    await body(program, opened);
    assert.deepEqual(errors, [], "the page threw");
  } catch (e) {
    e.message += `\nthe page's last messages:\n${opened.sent.slice(-15).join("\n")}`;
    throw e;
  } finally {
    await opened.context.close();
    await program.stop();
  }
}

// The handle of the window or control the model last said has the focus, read from the
// socket's frames `received` (as openPage collects them); null before the first model.
export function modelFocus(received) {
  let focus = null;
  for (const frame of received) {
    const m = JSON.parse(frame);
    if ("focus" in m) focus = m.focus;
  }
  return focus;
}

// The text the model last reported for the control with handle `h`, read from the socket's
// frames `received` (as openPage collects them); undefined before any.
export function modelText(received, h) {
  let text;
  const visit = (v) => {
    if (Array.isArray(v)) {
      v.forEach(visit);
    } else if (v && typeof v === "object") {
      if (v.h === h && typeof v.text === "string") text = v.text;
      Object.values(v).forEach(visit);
    }
  };
  for (const frame of received) visit(JSON.parse(frame));
  return text;
}

// Waits until the model holds `text` in the control `selector` finds on `page`, as the socket's
// frames `received` tell: the page shows typing before the program has taken it.
export async function untilModelText({ page, received }, selector, text, ms = 10000) {
  const h = Number(await page.locator(selector).getAttribute("data-handle"));
  const deadline = Date.now() + ms;
  while (modelText(received, h) !== text) {
    if (Date.now() > deadline) {
      assert.fail(`the model holds ${JSON.stringify(modelText(received, h))} in ${selector}, not ${JSON.stringify(text)}`);
    }
    await new Promise((res) => setTimeout(res, 20));
  }
}

// The database file's record: 892 bytes, each text blank-padded at its offset (CP437, read here
// as Latin-1), the price in hundredths at WERT, then the TRACKS track titles of 30 characters.
export const RECORD = 892;
export const FIELDS = { medium: [0, 10], genre: [10, 15], artist: [25, 30], title: [55, 30],
  year: [85, 4], recording: [89, 15], label: [104, 30], remark1: [134, 70], remark2: [204, 70],
  remark3: [274, 70] };
export const WERT = 344;
export const TRACKS = 18;
// Offset and width of track `k` (1 to TRACKS).
export const track = (k) => [352 + 30 * (k - 1), 30];

// The code page's letters outside ASCII that the carriers here use.
const CP437 = new Map([["ä", 0x84], ["ö", 0x94], ["ü", 0x81], ["Ä", 0x8e], ["Ö", 0x99], ["Ü", 0x9a],
  ["ß", 0xe1]]);

export function cp437(text) {
  return Buffer.from([...text].map((ch) => {
    if (ch.charCodeAt(0) < 0x80) return ch.charCodeAt(0);
    assert.ok(CP437.has(ch), `no code for ${ch}`);
    return CP437.get(ch);
  }));
}

// The 892 bytes of carrier `d`: every text blank-padded to its field, the value in hundredths.
export function record(d) {
  const bytes = Buffer.alloc(RECORD, 0x20);
  const put = ([offset, width], text = "") => {
    const b = cp437(text);
    assert.ok(b.length <= width, `${text} is wider than its field`);
    b.copy(bytes, offset);
  };
  for (const [name, field] of Object.entries(FIELDS)) put(field, d[name]);
  (d.tracks || []).forEach((t, i) => put(track(i + 1), t));
  bytes.writeBigInt64LE(BigInt(d.wert || 0), WERT);
  return bytes;
}

// The carriers of the database file at `path`: the fields named (each with its padding) and the
// price.
export function storedCarriers(path, names = Object.keys(FIELDS)) {
  const bytes = readFileSync(path);
  assert.equal(bytes.length % RECORD, 0, `${bytes.length} bytes are no whole number of records`);
  const records = [];
  for (let at = 0; at < bytes.length; at += RECORD) {
    const r = {};
    for (const name of names) {
      const [offset, width] = FIELDS[name];
      r[name] = bytes.toString("latin1", at + offset, at + offset + width);
    }
    r.wert = bytes.readBigInt64LE(at + WERT);
    records.push(r);
  }
  return records;
}

export function binary(name) {
  return join(BIN, name);
}

export function haveBinary(name) {
  return existsSync(join(BIN, name));
}

// The selector of the control `id` of the dialog resource `res`, as every control is marked.
export const ctl = (res, id) => `[data-res="${res}"][data-id="${id}"]`;
// The caption of the window made from resource `res`.
export const caption = (res) => `[data-window="${res}"] .title-text`;
// The main window's title before a database is named in it.
export const BASE = "Rillenfix für Windows";
// The program's boxes, as answerBox takes them.
export const NOTICE = { res: "MESSAGE2", title: "Hinweis", text: 8001, ok: 8002 };
export const ERROR = { res: "FEHLER", title: "Fehler", text: 1001, ok: 1002 };
export const QUESTION = { res: "JN", title: "Frage", text: 1001, yes: 1002, no: 1003 };

// What `until` reads of the element `selector` finds: its text, an edit's value, whether a
// radio button or check box is checked, whether it has the focus, a list's painted lines, its
// selected line, or that line only when it lies wholly in the list's view ("revealed"); given
// `want` (as JSON), whether it reads that. One self-contained function: the page allows no
// eval, so Playwright must be handed the reader whole.
function shown([selector, what, want]) {
  const el = document.querySelector(selector);
  const read = () => {
    if (!el) return null;
    switch (what) {
      case "text": return el.textContent;
      case "value": return el.value;
      case "checked": return (el.matches("input") ? el : el.querySelector("input"))?.checked ?? null;
      case "focused": return document.activeElement === el;
      case "rows": return [...el.querySelectorAll(".row")]
        .sort((a, b) => a.dataset.index - b.dataset.index).map((r) => r.textContent);
      case "selected": return el.querySelector(".row.selected")?.textContent ?? null;
      case "revealed": {
        const row = el.querySelector(".row.selected");
        if (!row) return null;
        const line = row.getBoundingClientRect();
        const top = el.getBoundingClientRect().top + el.clientTop;
        return line.top >= top && line.bottom <= top + el.clientHeight ? row.textContent : null;
      }
      default: throw new Error(`cannot read ${what}`);
    }
  };
  return want === undefined ? read() : JSON.stringify(read()) === want;
}

// Waits for the message box `box` ({ res, title, text, ok }: its resource, caption and the
// identifiers of its text and OK button) showing `text`, and answers it with a click on OK or
// with the key `key`.
export async function answerBox(page, box, text, key) {
  await until(page, `[data-window="${box.res}"] .title-text`, "text", box.title);
  await until(page, `[data-res="${box.res}"][data-id="${box.text}"]`, "text", text);
  if (key) await page.keyboard.press(key);
  else await page.locator(`[data-res="${box.res}"][data-id="${box.ok}"]`).click();
  await page.locator(`[data-window="${box.res}"]`).waitFor({ state: "detached" });
}

// Types `text` into the single-line edit `target` (a selector or a locator) as a person does:
// a click into it, its old text selected from the end with Shift+Home, then the keys.
export async function typeInto(page, target, text) {
  const edit = typeof target === "string" ? page.locator(target) : target;
  await edit.click();
  await page.keyboard.press("End");
  await page.keyboard.press("Shift+Home");
  await page.keyboard.type(text);
}

// Waits until the page shows `expected` as `what` of `selector` (see shown); fails with what it
// showed instead.
export async function until(page, selector, what, expected, ms = 10000) {
  try {
    await page.waitForFunction(shown, [selector, what, JSON.stringify(expected)], { timeout: ms });
  } catch (e) {
    if (e.name !== "TimeoutError") throw e;
    assert.deepEqual(await page.evaluate(shown, [selector, what]), expected, `${what} of ${selector}`);
    throw e;
  }
}

// The sheets of a PDF as MuPDF lays out their text: each sheet's size in pt, the font sizes on it
// and its lines, each with its text, its box [x0, y0, x1, y1] and its advance (pt per column).
export function sheetsOf(pdf) {
  const entities = { amp: "&", lt: "<", gt: ">", quot: '"', apos: "'" };
  const unescape = (text) => text.replace(/&(#x[0-9a-f]+|#\d+|\w+);/gi, (_, e) =>
    e[0] === "#" ? String.fromCodePoint(Number(e[1] === "x" ? `0${e.slice(1)}` : e.slice(1))) : entities[e]);
  const dir = mkdtempSync(join(tmpdir(), "rf-pdf-"));
  try {
    writeFileSync(join(dir, "sheets.pdf"), pdf);
    const xml = execFileSync("mutool", ["draw", "-F", "stext", "-o", "-", join(dir, "sheets.pdf")],
      { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
    return xml.split("<page ").slice(1).map((page) => {
      const head = page.slice(0, page.indexOf(">"));
      const attribute = (name) => Number(head.match(new RegExp(`\\b${name}="([^"]*)"`))[1]);
      const lines = page.split("<line ").slice(1).map((line) => {
        const chars = [...line.matchAll(/<char [^>]*\bx="([^"]*)"[^>]*\bc="([^"]*)"/g)];
        const xs = chars.map((m) => Number(m[1]));
        return {
          text: chars.map((m) => unescape(m[2])).join(""),
          box: line.match(/^bbox="([^"]*)"/)[1].split(" ").map(Number),
          advance: xs.length > 1 ? (xs[xs.length - 1] - xs[0]) / (xs.length - 1) : null,
        };
      });
      return {
        width: attribute("width"),
        height: attribute("height"),
        sizes: [...new Set([...page.matchAll(/<font [^>]*\bsize="([^"]*)"/g)].map((m) => Number(m[1])))],
        lines,
      };
    });
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
