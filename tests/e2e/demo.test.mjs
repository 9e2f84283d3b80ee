// The page against a real rfgui-demo: main window and menu, a dialog's focus and Enter, typed
// umlauts reaching the model, the function keys kept from the browser, a 30,000-line list, the
// file dialog, reload and second tab, and the end of the program.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { Program, launchBrowser, artifact, withPage, ctl, untilModelText } from "./harness.mjs";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

const activeId = (page) => page.evaluate(() => document.activeElement?.dataset.id ?? null);

function withDemo(body) {
  return withPage(browser, "rfgui-demo", "DEMOHAUPT", undefined, (program, opened) =>
    body(program, opened.page, opened.context, opened));
}

async function openDialog(program, page) {
  const from = program.mark();
  await page.keyboard.press("F4");
  await program.line(/^event 256 115 0 62 DEMOHAUPT$/, from);
  await page.locator('[data-window="DEMODIALOG"]').waitFor();
}

test("the main window shows the title, its menu and its text; a menu command opens a dialog", async () => {
  await withDemo(async (program, page) => {
    assert.equal(await page.title(), "rfgui-demo");
    assert.equal(await page.locator("#app-title").textContent(), "rfgui-demo");
    const tops = await page.locator(".menubar .menu-top").allTextContents();
    assert.deepEqual(tops, ["Datei", "Steuerelemente"]);
    assert.match(await page.locator('[data-window="DEMOHAUPT"]').textContent(), /F4 den Dialog/);
    await page.screenshot({ path: artifact("main-window.png") });

    await page.locator('.menu-top[data-popup="0"]').click();
    const items = await page.locator(".popup .item").allTextContents();
    assert.deepEqual(items, ["Öffnen...F3", "Speichern unter...", "Beenden"]);
    await page.locator('.menu-top[data-popup="1"]').hover();
    await page.locator(ctl("DEMOHAUPT", 21)).click();
    await program.line(/^event 273 21 0 0 DEMOHAUPT$/);
    await page.locator('[data-window="DEMODIALOG"]').waitFor();
    assert.equal(await page.locator(".popup").count(), 0);
    // The menu is out of reach while a dialog is open.
    assert.equal(await page.locator(".menubar.blocked").count(), 1);
  });
});

test("a dialog takes the focus where the program put it, Tab follows the model and Enter presses the focused button", async () => {
  await withDemo(async (program, page) => {
    await openDialog(program, page);
    await page.waitForFunction(() => document.activeElement?.dataset.id === "101");
    await page.screenshot({ path: artifact("dialog.png") });

    await page.keyboard.press("Tab");
    await page.waitForFunction(() => document.activeElement?.dataset.id !== "101");
    const second = await activeId(page);
    assert.ok(second, "the focus moved to another control");
    assert.equal(await page.locator(`[data-window="DEMODIALOG"] [data-id="${second}"]`).count(), 1);
    // Shift+Tab goes back, and the model follows: Tab then leads to the same second stop.
    await page.keyboard.press("Shift+Tab");
    await page.waitForFunction(() => document.activeElement?.dataset.id === "101");
    await page.keyboard.press("Tab");
    await page.waitForFunction((id) => document.activeElement?.dataset.id === id, second);

    // A click on the dialog's lower window cannot take the focus out of the dialog.
    await page.mouse.click(900, 600);
    assert.equal(await page.evaluate(() =>
      document.querySelector('[data-window="DEMODIALOG"]').contains(document.activeElement)), true);

    await page.locator(ctl("DEMODIALOG", 140)).focus();
    let from = program.mark();
    await page.keyboard.press("Enter");
    await program.line(/^event 273 140 0 0 DEMODIALOG$/, from);

    // In an edit, Enter presses the default button, which the page marks.
    assert.equal(await page.locator(ctl("DEMODIALOG", 1)).getAttribute("class"), "ctl push default");
    await page.locator(ctl("DEMODIALOG", 101)).click();
    from = program.mark();
    await page.keyboard.press("Enter");
    await program.line(/^ok 101 ""/, from);
    await program.line(/^dialog closed$/, from);
    await page.locator('[data-window="DEMODIALOG"]').waitFor({ state: "detached" });
  });
});

test("text typed into an edit reaches the model as CP437, before the click that follows it", async () => {
  await withDemo(async (program, page, context, { sent }) => {
    await openDialog(program, page);
    await page.locator(ctl("DEMODIALOG", 101)).pressSequentially("Größe ÄÖÜ");
    await page.locator(ctl("DEMODIALOG", 150)).click();
    // The demo prints the model's text through Cp437ToUtf8, which gives back exactly these
    // characters only from the CP437 bytes 47 72 94 E1 65 20 8E 99 9A.
    await program.line(/^added 130 0 "Größe ÄÖÜ"$/);
    // One message for each change, each with the whole text.
    const typed = sent.map((f) => JSON.parse(f)).filter((m) => m.k === "type" && m.id === 101);
    assert.deepEqual(typed.map((m) => m.text),
      ["G", "Gr", "Grö", "Größ", "Größe", "Größe ", "Größe Ä", "Größe ÄÖ", "Größe ÄÖÜ"]);
    await page.locator('[data-res="DEMODIALOG"][data-id="130"] .row', { hasText: "Größe ÄÖÜ" }).waitFor();

    // Typed into the upper-casing edit, the model's form comes back.
    await page.locator(ctl("DEMODIALOG", 143)).pressSequentially("größe");
    await page.waitForFunction(() =>
      document.querySelector('[data-res="DEMODIALOG"][data-id="143"]').value === "GRÖßE");
    await page.locator(ctl("DEMODIALOG", 1)).click();
    const ok = await program.line(/^ok /);
    assert.match(ok, /^ok 101 "Größe ÄÖÜ" 104 "" 105 "" 143 "GRÖßE" /);
  });
});

test("every kind of control answers mouse and keyboard as the model says", async () => {
  await withDemo(async (program, page) => {
    await openDialog(program, page);
    const checked = (id) => page.locator(ctl("DEMODIALOG", id)).locator("input").isChecked();
    // Auto radio buttons: the clicked one is checked, the rest of its group cleared.
    assert.equal(await checked(111), true);
    await page.locator(ctl("DEMODIALOG", 112)).click();
    await program.line(/^event 273 112 0 0 DEMODIALOG$/);
    await page.waitForFunction(() =>
      document.querySelector('[data-res="DEMODIALOG"][data-id="112"] input').checked);
    assert.equal(await checked(111), false);
    // Arrows move through the group and check as they go.
    await page.keyboard.press("ArrowDown");
    await program.line(/^event 273 113 0 0 DEMODIALOG$/);
    await page.waitForFunction(() =>
      document.querySelector('[data-res="DEMODIALOG"][data-id="113"] input').checked);
    // A plain radio button of its own group is set by the program, not by the click.
    await page.locator(ctl("DEMODIALOG", 114)).click();
    await page.waitForFunction(() =>
      document.querySelector('[data-res="DEMODIALOG"][data-id="114"] input').checked);
    assert.equal(await checked(113), true);

    // An auto check box toggles itself; Space does what a click does.
    await page.locator(ctl("DEMODIALOG", 120)).click();
    await page.waitForFunction(() =>
      document.querySelector('[data-res="DEMODIALOG"][data-id="120"] input').checked);
    await page.keyboard.press("Space");
    await page.waitForFunction(() =>
      !document.querySelector('[data-res="DEMODIALOG"][data-id="120"] input').checked);
    // A plain check box is toggled by the program on its notification.
    await page.locator(ctl("DEMODIALOG", 121)).click();
    await page.waitForFunction(() =>
      document.querySelector('[data-res="DEMODIALOG"][data-id="121"] input').checked);

    // A list box with LBS_NOTIFY reports the clicked line.
    await page.locator(ctl("DEMODIALOG", 131)).locator(".row", { hasText: "Jazz" }).click();
    await program.line(/^selected 131 2 "Jazz"$/);
    await page.locator(ctl("DEMODIALOG", 131)).locator(".row", { hasText: "Blues" }).dblclick();
    await program.line(/^event 273 131 0 2 DEMODIALOG$/);
    await page.waitForFunction(() =>
      document.querySelector('[data-res="DEMODIALOG"][data-id="104"]').value === "Blues");

    // The read-only edit takes no typing; the multi-line edit keeps Enter as a line break.
    assert.equal(await page.locator(ctl("DEMODIALOG", 104)).getAttribute("readonly"), "");
    await page.locator(ctl("DEMODIALOG", 105)).click();
    await page.keyboard.type("Erste");
    await page.keyboard.press("Enter");
    await page.keyboard.type("Zweite");

    // Alt with the marked letter presses the button.
    await page.locator(ctl("DEMODIALOG", 101)).click();
    await page.keyboard.type("Morlands");
    await page.keyboard.press("Alt+h");
    await program.line(/^added 130 0 "Morlands"$/);
    await page.locator(ctl("DEMODIALOG", 130)).locator(".row", { hasText: "Morlands" }).waitFor();
    await page.keyboard.press("Alt+l");
    await program.line(/^reset 130$/);
    await page.locator(ctl("DEMODIALOG", 130)).locator(".row").waitFor({ state: "detached" });

    await page.locator(ctl("DEMODIALOG", 1)).click();
    const ok = await program.line(/^ok /);
    assert.equal(ok, 'ok 101 "Morlands" 104 "Blues" 105 "Erste\\r\\nZweite" 143 "" ' +
      "111 0 112 0 113 1 114 1 120 0 121 1 141 0 130 -1 131 0");
  });
});

test("each function key and Esc reaches the program and never the browser", async () => {
  await withDemo(async (program, page) => {
    await openDialog(program, page);
    await page.evaluate(() => {
      window.seenKeys = [];
      window.notReloaded = true;
      window.addEventListener("keydown", (e) => window.seenKeys.push([e.key, e.defaultPrevented]));
    });
    const keys = [["F1", 112, 59], ["F3", 114, 61], ["F4", 115, 62], ["F5", 116, 63],
      ["F6", 117, 64], ["F8", 119, 66]];
    for (const [key, vk, scan] of keys) {
      const from = program.mark();
      await page.keyboard.press(key);
      await program.line(new RegExp(`^event 256 ${vk} 0 ${scan} DEMODIALOG$`), from);
    }
    await page.locator(".title-text", { hasText: "Alle Steuerelemente (F5)" }).waitFor();
    const from = program.mark();
    await page.keyboard.press("Escape");
    await program.line(/^event 256 27 27 1 DEMODIALOG$/, from);
    await program.line(/^dialog closed$/, from);
    assert.deepEqual(await page.evaluate(() => window.seenKeys),
      [...keys.map(([k]) => [k, true]), ["Escape", true]]);
    assert.equal(await page.evaluate(() => window.notReloaded), true, "F5 reloaded the page");
  });
});

// The lines of the demo's long lists.
const demoLine = (n) => {
  const five = String(n).padStart(5, "0");
  return `${String(n).padStart(5)}  CD      Interpret ${five}            Titel ${five}`;
};

// Waits until every row in view of `list` shows its own line (demoLine of its number), and at
// least `rows` of them are in view; returns the first line's number in view.
async function untilRowsRight(list, rows = 10) {
  const handle = await list.elementHandle();
  await list.page().waitForFunction(({ el, rows }) => {
    // The page's policy allows no eval: the line's parts are checked instead.
    const line = (n) => new RegExp(`^ *${n}  CD {6}Interpret 0*${n} {12}Titel 0*${n}$`);
    const top = el.scrollTop, bottom = top + el.clientHeight;
    const inView = [...el.querySelectorAll(".row")].filter((r) => {
      const y = Number(r.dataset.index) * 16;
      return y + 16 > top && y < bottom;
    });
    return inView.length >= rows &&
      inView.every((r) => line(Number(r.dataset.index) + 1).test(r.textContent));
  }, { el: handle, rows }, { timeout: 10000 });
  return list.evaluate((el) => Math.floor(el.scrollTop / 16) + 1);
}

async function openFullList(program, page) {
  await page.locator('.menu-top[data-popup="1"]').click();
  await page.locator('[data-res="DEMOHAUPT"][data-id="23"]').click();
  await program.line(/^long list 32767$/);
  const list = page.locator(ctl("DEMOLISTE", 101));
  await list.locator(".row", { hasText: "Interpret 00001" }).waitFor();
  await page.waitForFunction(() => document.activeElement?.dataset.id === "101");
  return list;
}

const atEnd = (list) => list.evaluate((el) => el.scrollTop + el.clientHeight >= el.scrollHeight - 1);

// The page is sent a list's count and the lines near what it shows, and asks for the rest as
// the person scrolls: 30,000 lines never go in one message, yet the scroll bar is the whole
// list's at once.
test("a list of 30,000 lines arrives as its count and the lines in view, opens and scrolls to its end", async () => {
  await withDemo(async (program, page, context, { received: frames }) => {
    await page.keyboard.press("F6");
    await program.line(/^long list 30000$/);
    const list = page.locator(ctl("DEMOLISTE", 101));
    await list.locator(".row", { hasText: "Interpret 00001" }).waitFor();
    const carrying = frames.filter((f) => f.includes("Interpret 00001"));
    assert.equal(carrying.length, 1, "the first lines came in one message");
    assert.ok(!carrying[0].includes("Interpret 30000"), "the whole list came in one message");
    assert.ok(carrying[0].length < 64 * 1024, `a message of ${carrying[0].length} bytes`);
    assert.equal(await list.evaluate((el) => el.scrollHeight >= 30000 * 16), true);
    // Only the lines in view are painted.
    assert.ok(await list.locator(".row").count() < 60);
    assert.equal(await list.evaluate((el) => getComputedStyle(el.querySelector(".row")).fontFamily.includes("Courier")), true);

    await page.waitForFunction(() => document.activeElement?.dataset.id === "101");
    let from = program.mark();
    await page.keyboard.press("End");
    await program.line(/^selected 101 29999 "30000  CD      Interpret 30000            Titel 30000"$/, from);
    const last = list.locator(".row.selected");
    await last.waitFor();
    assert.match(await last.textContent(), /^30000  CD/);
    const atEnd = await list.evaluate((el) => el.scrollTop + el.clientHeight >= el.scrollHeight - 1);
    assert.equal(atEnd, true);

    from = program.mark();
    await page.keyboard.press("PageUp");
    await program.line(/^selected 101 29\d\d\d /, from);
    from = program.mark();
    await page.keyboard.press("Home");
    await program.line(/^selected 101 0 "    1  CD/, from);
    from = program.mark();
    await page.keyboard.press("ArrowDown");
    await program.line(/^selected 101 1 /, from);

    // Scrolled with the wheel, the end's lines are painted too.
    await list.evaluate((el) => { el.scrollTop = el.scrollHeight; });
    await list.locator(".row", { hasText: "Interpret 29999" }).waitFor();
    from = program.mark();
    await list.locator(".row", { hasText: "Interpret 29999" }).dblclick();
    await program.line(/^selected 101 29998 /, from);
    await program.line(/^event 273 101 0 2 DEMOLISTE$/, from);
    await page.keyboard.press("Enter");
    await program.line(/^long list closed$/, from);
  });
});

test("a 32,767-line list scrolled to its end by the keys shows the right lines on the way", async () => {
  await withDemo(async (program, page) => {
    const list = await openFullList(program, page);
    assert.equal(await untilRowsRight(list), 1);
    let from = program.mark();
    for (let i = 0; i < 3; i++) await page.keyboard.press("PageDown");
    await program.line(/^selected 101 \d+ /, from);
    await untilRowsRight(list);
    // A letter moves the selection in the model, here to the first line that begins with "3":
    // far away, and shown with its neighbours.
    from = program.mark();
    await page.keyboard.type("3");
    const [, index] = (await program.line(/^selected 101 \d+ /, from)).match(/^selected 101 (\d+) /);
    assert.ok(Number(index) > 20000, `the letter selected line ${index}`);
    await list.locator(".row.selected", { hasText: demoLine(Number(index) + 1) }).waitFor();
    await untilRowsRight(list);
    from = program.mark();
    await page.keyboard.press("End");
    await program.line(new RegExp(`^selected 101 32766 "${demoLine(32767)}"$`), from);
    await list.locator(".row.selected", { hasText: demoLine(32767) }).waitFor();
    assert.ok(await untilRowsRight(list) > 32767 - 20);
    assert.equal(await atEnd(list), true);
    from = program.mark();
    await page.keyboard.press("PageUp");
    await program.line(/^selected 101 327\d\d /, from);
    await untilRowsRight(list);
    from = program.mark();
    await page.keyboard.press("Home");
    await program.line(/^selected 101 0 /, from);
    assert.equal(await untilRowsRight(list), 1);
  });
});

test("a 32,767-line list scrolled to its end by the wheel shows the right lines on the way", async () => {
  await withDemo(async (program, page) => {
    const list = await openFullList(program, page);
    const box = await list.boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    let last = 1;
    for (const step of [4000, 120000, 200000, 400000]) {
      await page.mouse.wheel(0, step);
      await page.waitForFunction((el) => el.scrollTop > 0, await list.elementHandle());
      const first = await untilRowsRight(list);
      assert.ok(first > last, `the wheel moved from line ${last} to ${first}`);
      last = first;
    }
    await page.waitForFunction((el) => el.scrollTop + el.clientHeight >= el.scrollHeight - 1,
      await list.elementHandle());
    assert.ok(await untilRowsRight(list) > 32767 - 20);
  });
});

// A line the program selects far down is in view with its text at once: it comes with the
// change of the selection, the page need not ask for it.
test("a selection the program sets at line 30,000 is shown at once", async () => {
  await withDemo(async (program, page, context, { received: frames, sent }) => {
    const list = await openFullList(program, page);
    const asked = sent.filter((m) => m.includes('"lines"')).length;
    const from = program.mark();
    await page.locator(ctl("DEMOLISTE", 3)).click();
    await program.line(/^program selected 29999$/, from);
    await list.locator(".row.selected", { hasText: demoLine(30000) }).waitFor();
    const selecting = frames.filter((f) => f.includes('"sel":29999'));
    assert.equal(selecting.length, 1);
    assert.ok(selecting[0].includes(demoLine(30000)), "the line came with its selection");
    assert.ok(await untilRowsRight(list) > 29900);
    assert.equal(sent.filter((m) => m.includes('"lines"')).length, asked, "the page asked for lines");
  });
});

test("a file dialog is answered by clicking: into a folder, a file, OK; and Cancel", async () => {
  await withDemo(async (program, page) => {
    mkdirSync(join(program.dir, "Archiv"));
    writeFileSync(join(program.dir, "Archiv", "SAMMLUNG.DB"), "");
    writeFileSync(join(program.dir, "ALT.DB"), "");
    writeFileSync(join(program.dir, "bild.png"), "");
    await page.keyboard.press("F3");
    const dialog = page.locator('[data-window="DATEIDIALOG"]');
    await dialog.waitFor();
    assert.match(await dialog.locator(".titlebar .title-text").textContent(), /^Datei öffnen$/);
    const rows = dialog.locator('[data-id="list"] .row');
    await rows.first().waitFor();
    const names = await rows.allTextContents();
    assert.ok(names.includes("Archiv") && names.includes("ALT.DB"), names.join(","));
    assert.ok(!names.includes("bild.png"), "the filter keeps other files out");

    await dialog.locator('[data-id="list"] .row', { hasText: "Archiv" }).dblclick();
    await page.waitForFunction(() =>
      document.querySelector('[data-res="DATEIDIALOG"][data-id="dir"]').textContent.endsWith("/Archiv"));
    await dialog.locator('[data-id="list"] .row', { hasText: "SAMMLUNG.DB" }).click();
    assert.equal(await dialog.locator('[data-id="name"]').inputValue(), "SAMMLUNG.DB");
    let from = program.mark();
    await dialog.locator('[data-id="ok"]').click();
    const chosen = await program.line(/^file "/, from);
    assert.match(chosen, /^file ".*\/Archiv\/SAMMLUNG\.DB" error 0$/);
    await dialog.waitFor({ state: "detached" });

    await page.keyboard.press("F3");
    await dialog.waitFor();
    await dialog.locator('[data-id="parent"]').click();
    await page.waitForFunction((d) =>
      document.querySelector('[data-res="DATEIDIALOG"][data-id="dir"]').textContent !== d, program.dir);
    from = program.mark();
    await dialog.locator('[data-id="cancel"]').click();
    await program.line(/^file "" error 0$/, from);
    await dialog.waitFor({ state: "detached" });
  });
});

test("a reload and a second tab show the same state; the end of the program is shown", async () => {
  await withDemo(async (program, page, context, opened) => {
    await openDialog(program, page);
    await page.locator(ctl("DEMODIALOG", 101)).pressSequentially("Morlands");
    await untilModelText(opened, ctl("DEMODIALOG", 101), "Morlands");
    await page.reload();
    await page.locator('[data-window="DEMODIALOG"]').waitFor();
    assert.equal(await page.locator(ctl("DEMODIALOG", 101)).inputValue(), "Morlands");

    const second = await context.newPage();
    await second.goto(program.url);
    await second.locator('[data-window="DEMODIALOG"]').waitFor();
    assert.equal(await second.locator(ctl("DEMODIALOG", 101)).inputValue(), "Morlands");
    await second.locator(ctl("DEMODIALOG", 2)).click();
    await page.locator('[data-window="DEMODIALOG"]').waitFor({ state: "detached" });

    await page.locator('.menu-top[data-popup="0"]').click();
    await page.locator(ctl("DEMOHAUPT", 14)).click();
    await page.locator("#ended", { hasText: "Programm beendet" }).waitFor();
    await second.locator("#ended", { hasText: "Programm beendet" }).waitFor();
    assert.equal(await program.exited, 0);
    assert.ok(!program.out.includes(program.key), "the key is not in the console trace");
  });
});

test("the close boxes post SC_CLOSE: a dialog's closes it, the application's ends the program", async () => {
  await withDemo(async (program, page) => {
    await openDialog(program, page);
    // The application's close box waits while a dialog is open.
    assert.equal(await page.locator("#app-close").isDisabled(), true);
    let from = program.mark();
    await page.locator(ctl("DEMODIALOG", "close")).click();
    await program.line(/^event 274 -4000 0 0 DEMODIALOG$/, from);
    await program.line(/^dialog closed$/, from);
    await page.waitForFunction(() => !document.getElementById("app-close").disabled);
    from = program.mark();
    await page.locator("#app-close").click();
    await program.line(/^event 274 -4000 0 0 DEMOHAUPT$/, from);
    await program.line(/^end$/, from);
    await page.locator("#ended", { hasText: "Programm beendet" }).waitFor();
    assert.equal(await program.exited, 0);
  });
});

test("after a lost connection the page connects again and the whole model works as before", async () => {
  const program = await Program.start("rfgui-demo");
  const context = await browser.newContext({ viewport: { width: 1024, height: 720 } });
  const page = await context.newPage();
  try {
    await page.addInitScript(() => {
      const Native = window.WebSocket;
      window.sockets = [];
      window.WebSocket = class extends Native {
        constructor(...args) {
          super(...args);
          window.sockets.push(this);
        }
      };
    });
    await page.goto(program.url);
    await page.locator('[data-window="DEMOHAUPT"]').waitFor();
    await page.evaluate(() => window.sockets[0].close());
    await page.waitForFunction(() => window.sockets.length === 2 &&
      document.documentElement.dataset.connected === "1");
    await page.locator('.menu-top[data-popup="1"]').click();
    await page.locator(ctl("DEMOHAUPT", 21)).click();
    await program.line(/^event 273 21 0 0 DEMOHAUPT$/);
    await page.locator('[data-window="DEMODIALOG"]').waitFor();
  } finally {
    await context.close();
    await program.stop();
  }
});
