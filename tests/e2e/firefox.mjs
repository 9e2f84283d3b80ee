// Debian's Firefox ESR for the browser tests, driven over WebDriver BiDi by puppeteer-core and
// dressed as the part of Playwright's browser, context and page that harness.mjs and the tests
// use, so that a test written once runs in Chromium and in Firefox.
import { EventEmitter } from "node:events";
import puppeteer from "puppeteer-core";

// A fresh profile (puppeteer's, made for each launch and removed after). Overlay scrollbars, as
// GTK draws them on Debian's desktop, are what people see and take no room of their own;
// headless Firefox would otherwise draw classic ones.
const PREFS = {
  "ui.useOverlayScrollbars": 1,
  // The one service the profile leaves at its server: honoured with the variable below.
  "services.settings.server": "data:,#remote-settings-dummy/v1",
};

// Firefox refuses every connection but to this machine, as in Mozilla's own test runs.
const ENV = { ...process.env, MOZ_DISABLE_NONLOCAL_CONNECTIONS: "1" };

export async function launchFirefox(executablePath) {
  const browser = await puppeteer.launch({
    browser: "firefox",
    protocol: "webDriverBiDi",
    executablePath,
    headless: true,
    extraPrefsFirefox: PREFS,
    env: ENV,
  });
  return new Browser(browser);
}

class Browser {
  constructor(browser) {
    this.browser = browser;
  }

  async newContext({ viewport } = {}) {
    return new Context(await this.browser.createBrowserContext(), viewport);
  }

  close() {
    return this.browser.close();
  }
}

class Context {
  constructor(context, viewport) {
    this.context = context;
    this.viewport = viewport;
  }

  async newPage() {
    const page = await this.context.newPage();
    if (this.viewport) await page.setViewport(this.viewport);
    return Page.wrap(page);
  }

  close() {
    return this.context.close();
  }
}

// Shortcuts as Playwright writes them ("Shift+Tab", "Alt+h"): the modifiers are held around the
// last key.
async function press(keyboard, shortcut) {
  const keys = shortcut.length > 1 ? shortcut.split("+") : [shortcut];
  const key = keys.pop();
  for (const m of keys) await keyboard.down(m);
  await keyboard.press(key);
  for (const m of keys.reverse()) await keyboard.up(m);
}

// BiDi tells nothing of a socket's frames, so the page's sockets report their own, from a script
// that runs before the page's.
function reportFrames() {
  const Native = window.WebSocket;
  let sockets = 0;
  window.WebSocket = class extends Native {
    constructor(...args) {
      super(...args);
      const n = (this.rfNumber = ++sockets);
      this.addEventListener("message", (e) => window.rfFrame(n, "framereceived", String(e.data)));
    }

    send(data) {
      window.rfFrame(this.rfNumber, "framesent", String(data));
      super.send(data);
    }
  };
}

class Page extends EventEmitter {
  static async wrap(page) {
    const p = new Page(page);
    const sockets = new Map();
    await page.exposeFunction("rfFrame", (n, kind, payload) => {
      if (!sockets.has(n)) {
        sockets.set(n, new EventEmitter());
        p.emit("websocket", sockets.get(n));
      }
      sockets.get(n).emit(kind, { payload });
    });
    await page.evaluateOnNewDocument(reportFrames);
    return p;
  }

  constructor(page) {
    super();
    this.page = page;
    for (const event of ["pageerror", "console", "load"]) page.on(event, (e) => this.emit(event, e));
    this.keyboard = {
      press: (shortcut) => press(page.keyboard, shortcut),
      type: (text) => page.keyboard.type(text),
      down: (key) => page.keyboard.down(key),
      up: (key) => page.keyboard.up(key),
    };
  }

  async goto(url) {
    await this.page.goto(url);
  }

  url() {
    return this.page.url();
  }

  waitForEvent(event) {
    return new Promise((res) => this.once(event, res));
  }

  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }

  // Polled from here: puppeteer's own waiting costs a tenth of a second even when the page
  // already shows what is waited for, and a session waits for a hundred things.
  async waitForFunction(fn, arg, { timeout = 30000 } = {}) {
    const end = Date.now() + timeout;
    while (!(await this.page.evaluate(fn, arg))) {
      if (Date.now() > end) {
        const e = new Error(`timed out after ${timeout} ms`);
        e.name = "TimeoutError";
        throw e;
      }
      await new Promise((res) => setTimeout(res, 20));
    }
  }

  screenshot({ path }) {
    return this.page.screenshot({ path });
  }

  // Only what the harness asks of a locator: to wait for the first element it finds to be there
  // (and shown), or gone; and a click.
  locator(selector) {
    const locator = {
      first: () => locator,
      waitFor: ({ state = "visible" } = {}) => this.waitForFunction(([s, want]) => {
        const el = document.querySelector(s);
        if (want === "detached") return !el;
        return el !== null && (want === "attached" || el.getClientRects().length > 0);
      }, [selector, state]),
      click: () => this.page.click(selector),
    };
    return locator;
  }
}
