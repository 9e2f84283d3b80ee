// The page's windows as a person used to desktop programs meets them, against a real
// rfgui-demo: dialogs dragged by their title bar and kept on the page and across a reload, a new
// dialog centred over its owner, every control found by its role and name, the focus the person
// sees being the model's, and the page after the program's end.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { launchBrowser, openAddress, haveBinary, modelFocus, withPage, ctl, typeInto } from
  "./harness.mjs";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

const dialogOf = (page, res) => page.locator(`[data-window="${res}"]`);

function withDemo(body) {
  return withPage(browser, "rfgui-demo", "DEMOHAUPT", undefined, body);
}

async function openDialog(page) {
  await page.keyboard.press("F4");
  await dialogOf(page, "DEMODIALOG").waitFor();
}

async function rect(locator) {
  const { x, y, width, height } = await locator.boundingBox();
  return { x, y, width, height };
}

// The desk's inner area, where dialogs may stand.
function deskRect(page) {
  return page.evaluate(() => {
    const desk = document.getElementById("desk");
    const r = desk.getBoundingClientRect();
    return { x: r.x + desk.clientLeft, y: r.y + desk.clientTop, width: desk.clientWidth, height: desk.clientHeight };
  });
}

const centre = (r) => [r.x + r.width / 2, r.y + r.height / 2];

function assertCentredOver(inner, outer, what) {
  const [ix, iy] = centre(inner);
  const [ox, oy] = centre(outer);
  assert.ok(Math.abs(ix - ox) <= 1 && Math.abs(iy - oy) <= 1,
    `${what}: centre ${ix},${iy} is not over ${ox},${oy}`);
}

// Takes the title bar of `dialog` with the mouse and lets go of it (dx, dy) further on.
async function drag(page, dialog, dx, dy) {
  const bar = await rect(dialog.locator(".titlebar .title-text"));
  const x = bar.x + 30;
  const y = bar.y + bar.height / 2;
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x + dx / 2, y + dy / 2, { steps: 4 });
  await page.mouse.move(x + dx, y + dy, { steps: 4 });
  await page.mouse.up();
}

test("a dialog moves by its title bar and stays on the page, keeps its place across a reload, and a new one opens centred over its owner", async () => {
  await withDemo(async (program, { page, sent }) => {
    await openDialog(page);
    const dialog = dialogOf(page, "DEMODIALOG");
    const desk = await deskRect(page);
    // The main window fills the desk: the dialog opens in the middle of it.
    assertCentredOver(await rect(dialog), await rect(dialogOf(page, "DEMOHAUPT")), "the new dialog");
    await page.waitForFunction(() => document.activeElement?.dataset.id === "101");

    const told = sent.length;
    const start = await rect(dialog);
    await drag(page, dialog, -140, -70);
    assert.deepEqual(await rect(dialog), { ...start, x: start.x - 140, y: start.y - 70 });
    // Moving is the page's business: the model hears nothing, and the focus stays in the edit.
    assert.equal(sent.length, told, `sent while moving: ${sent.slice(told).join(", ")}`);
    assert.equal(await page.evaluate(() => document.activeElement?.dataset.id), "101");

    // Dragged past the desk's edges, it stops at them (to the pixel: a dialog's size in dialog
    // units is rarely a whole number of pixels).
    await drag(page, dialog, 3000, 3000);
    let at = await rect(dialog);
    const atEdge = (edge, limit, what) =>
      assert.ok(edge <= limit && edge > limit - 1, `${what} at ${edge}, the desk's at ${limit}`);
    atEdge(at.x + at.width, desk.x + desk.width, "right edge");
    atEdge(at.y + at.height, desk.y + desk.height, "bottom edge");
    await drag(page, dialog, -3000, -3000);
    at = await rect(dialog);
    assert.deepEqual([at.x, at.y], [desk.x, desk.y], "top left corner");

    await drag(page, dialog, 60, 40);
    const placed = await rect(dialog);
    await page.reload();
    await dialog.waitFor();
    assert.deepEqual(await rect(dialog), placed, "the place after the reload");

    // The file dialog of the button "Datei..." opens over the moved dialog, and moves too.
    await page.locator(ctl("DEMODIALOG", 152)).click();
    const files = dialogOf(page, "DATEIDIALOG");
    await files.waitFor();
    assertCentredOver(await rect(files), placed, "the file dialog");
    const fileStart = await rect(files);
    await drag(page, files, 50, 30);
    assert.deepEqual(await rect(files), { ...fileStart, x: fileStart.x + 50, y: fileStart.y + 30 });
    await page.locator(ctl("DATEIDIALOG", "cancel")).click();
    await program.line(/^file "" error 0$/);
    await files.waitFor({ state: "detached" });
    await page.locator(ctl("DEMODIALOG", 152)).click();
    await files.waitFor();
    assertCentredOver(await rect(files), placed, "the file dialog opened again");
    await page.locator(ctl("DATEIDIALOG", "cancel")).click();
    await files.waitFor({ state: "detached" });
    assert.deepEqual(await rect(dialog), placed, "the dialog under the file dialog");

    // Closed and opened again, the dialog is a new one.
    await page.locator(ctl("DEMODIALOG", 2)).click();
    await dialog.waitFor({ state: "detached" });
    await openDialog(page);
    assertCentredOver(await rect(dialog), desk, "the dialog opened again");

    // Opening the address again, rather than reloading, starts the tab afresh.
    await drag(page, dialog, -100, -50);
    await openAddress(page, program);
    await dialog.waitFor();
    assertCentredOver(await rect(dialog), desk, "the dialog after opening the address");
  });
});

// The controls of the demo's dialog by role and name: what each must be (its identifier) and
// the states it tells. Edits and lists are named by the static text before them; the demo's
// lists have none, so they have no name.
const DIALOG_ROLES = [
  ["textbox", "Interpret:", 101, {}],
  ["textbox", "Gewählt:", 104, { readonly: "" }],
  ["textbox", "Bemerkung:", 105, { "aria-multiline": "true" }],
  ["textbox", "Statisch", 143, {}],
  ["group", "Tonträger", 110, {}],
  ["radio", "CD", 111, { "aria-checked": "true" }],
  ["radio", "LP", 112, { "aria-checked": "false" }],
  ["radio", "MC", 113, { "aria-checked": "false" }],
  ["radio", "DAT", 114, { "aria-checked": "false" }],
  ["checkbox", "Sortieren", 120, { "aria-checked": "false" }],
  ["checkbox", "Von Hand", 121, { "aria-checked": "false" }],
  ["checkbox", "Schalter", 141, { "aria-checked": "false" }],
  ["listbox", "", 130, {}],
  ["listbox", "", 131, {}],
  ["button", "Knopf", 140, {}],
  ["button", "Hinzufügen", 150, {}],
  ["button", "Leeren", 151, {}],
  ["button", "Datei...", 152, {}],
  ["button", "OK", 1, {}],
  ["button", "Abbruch", 2, {}],
  ["button", "Schließen", "close", { title: "Schließen" }],
];

// The lines of list 131 as options, the program's selection among them.
const OPTIONS = [["Blues", "false"], ["Country", "true"], ["Jazz", "false"]];

// Finds `role` named `name` (exactly, and only one) in `scope` and returns its element's
// `data-id` and the attributes asked for.
async function described(scope, role, name, attributes) {
  const found = scope.getByRole(role, { name, exact: true });
  assert.equal(await found.count(), 1, `${role} "${name}"`);
  return found.evaluate((el, names) => ({
    id: el.dataset.id ?? null,
    ...Object.fromEntries(names.map((n) => [n, el.getAttribute(n)])),
  }), Object.keys(attributes));
}

test("every window and control of the demo has its role and name", async () => {
  await withDemo(async (program, { page }) => {
    assert.equal(await page.getByRole("main", { name: "rfgui-demo", exact: true }).getAttribute("data-window"),
      "DEMOHAUPT");
    const bar = page.getByRole("menubar");
    await bar.getByRole("menuitem", { name: "Datei", exact: true }).click();
    const menu = page.getByRole("menu", { name: "Datei", exact: true });
    await menu.waitFor();
    assert.deepEqual(await bar.getByRole("menuitem", { name: "Datei", exact: true }).evaluate((el) =>
      [el.getAttribute("aria-haspopup"), el.getAttribute("aria-expanded")]), ["menu", "true"]);
    // The items are named by their command; the text of the key beside it is the shortcut.
    const MENU = [["Öffnen...", 11, "F3"], ["Speichern unter...", 13, null], ["Beenden", 14, null]];
    for (const [name, id, keys] of MENU) {
      assert.deepEqual(await described(menu, "menuitem", name, { "aria-keyshortcuts": keys }),
        { id: String(id), "aria-keyshortcuts": keys }, name);
    }
    assert.equal(await menu.getByRole("separator").count(), 1);
    await page.keyboard.press("Escape");
    await menu.waitFor({ state: "detached" });

    await openDialog(page);
    const dialog = page.getByRole("dialog", { name: "Alle Steuerelemente", exact: true });
    assert.deepEqual(await dialog.evaluate((el) => [el.dataset.window, el.getAttribute("aria-modal")]),
      ["DEMODIALOG", "true"]);
    for (const [role, name, id, attributes] of DIALOG_ROLES) {
      const want = { id: String(id), ...attributes };
      // The lists without a name are told apart by their place in the dialog.
      if (name === "") {
        const lists = await dialog.getByRole(role).evaluateAll((els) => els.map((el) => el.dataset.id));
        assert.ok(lists.includes(String(id)), `${role} ${id} among ${lists}`);
        continue;
      }
      assert.deepEqual(await described(dialog, role, name, attributes), want, `${role} "${name}"`);
    }
    // The group box holds its radio buttons for assistive technology.
    assert.deepEqual(await dialog.getByRole("group", { name: "Tonträger" }).evaluate((el) =>
      el.getAttribute("aria-owns").split(" ").map((id) => document.getElementById(id).dataset.id)),
    ["111", "112", "113", "114"]);
    const genres = page.locator(ctl("DEMODIALOG", 131));
    for (const [name, selected] of OPTIONS) {
      assert.equal(await genres.getByRole("option", { name, exact: true }).getAttribute("aria-selected"),
        selected, name);
    }
    // Static texts are plain text, with no role of their own.
    for (const text of ["Interpret:", "Rechtsbündig", "Zentriert", "Statisch"]) {
      assert.equal(await dialog.getByText(text, { exact: true }).getAttribute("role"), null, text);
    }
    // The states follow the model: the radio button clicked, the check box checked.
    await dialog.getByRole("radio", { name: "LP" }).click();
    await dialog.getByRole("checkbox", { name: "Sortieren" }).click();
    await page.waitForFunction(() =>
      document.querySelector('[data-res="DEMODIALOG"][data-id="112"]').getAttribute("aria-checked") === "true" &&
      document.querySelector('[data-res="DEMODIALOG"][data-id="120"]').getAttribute("aria-checked") === "true");
    assert.equal(await dialog.getByRole("radio", { name: "CD" }).getAttribute("aria-checked"), "false");
    await genres.getByRole("option", { name: "Jazz" }).click();
    await program.line(/^selected 131 2 "Jazz"$/);
    assert.deepEqual(await genres.getByRole("option").evaluateAll((els) =>
      els.map((el) => el.getAttribute("aria-selected"))), ["false", "false", "true"]);
    // The menu is out of reach while the dialog is open.
    assert.equal(await bar.getByRole("menuitem", { name: "Datei" }).getAttribute("aria-disabled"), "true");

    // The file dialog the service runs, by its names as well; it is the one modal dialog now.
    await dialog.getByRole("button", { name: "Datei..." }).click();
    const files = page.getByRole("dialog", { name: /^Datei öffnen$/ });
    await files.waitFor();
    assert.equal(await files.getAttribute("aria-modal"), "true");
    assert.equal(await dialog.getAttribute("aria-modal"), null);
    const FILES = [["textbox", "Dateiname:", "name"], ["listbox", `Verzeichnis: ${program.dir}`, "list"],
      ["button", "Übergeordneter Ordner", "parent"], ["button", "OK", "ok"], ["button", "Abbrechen", "cancel"],
      ["button", "Schließen", "close"]];
    for (const [role, name, id] of FILES) {
      assert.deepEqual(await described(files, role, name, {}), { id }, `${role} "${name}"`);
    }
    await files.getByRole("button", { name: "Abbrechen" }).click();
    await files.waitFor({ state: "detached" });
    assert.equal(await dialog.getAttribute("aria-modal"), "true");
  });
});

// Waits until the control `role` named `name` in `scope` is the document's active element, and
// finds that the model had put the focus there.
async function focusedOn(page, received, scope, role, name) {
  const handle = await scope.getByRole(role, { name, exact: true }).getAttribute("data-handle");
  await page.waitForFunction((h) => document.activeElement?.dataset.handle === h, handle);
  assert.equal(String(modelFocus(received)), handle, `the model's focus for ${role} "${name}"`);
}

test("the control with the model's focus is the document's active element", async () => {
  await withDemo(async (program, { page, received }) => {
    const dialog = page.getByRole("dialog", { name: "Alle Steuerelemente" });
    // What the person does, and the control that then has the focus.
    const WALK = [
      [() => openDialog(page), "textbox", "Interpret:"],
      [() => dialog.getByRole("radio", { name: "LP" }).click(), "radio", "LP"],
      [() => page.keyboard.press("ArrowDown"), "radio", "MC"],
      [() => page.keyboard.press("Tab"), "radio", "DAT"],
      [() => page.keyboard.press("Tab"), "checkbox", "Sortieren"],
      [() => page.keyboard.press("Shift+Tab"), "radio", "DAT"],
      [() => page.keyboard.press("Alt+h"), "button", "Hinzufügen"],
      [() => page.keyboard.press("Tab"), "button", "Leeren"],
      [() => dialog.getByRole("textbox", { name: "Bemerkung:" }).click(), "textbox", "Bemerkung:"],
      // A click on a text, a frame or the dialog's face leaves the focus where it is.
      [() => dialog.getByText("Zentriert").click(), "textbox", "Bemerkung:"],
      [async () => {
        const frame = await rect(dialog.getByRole("group", { name: "Tonträger" }));
        await page.mouse.click(frame.x + 4, frame.y + frame.height / 2);
      }, "textbox", "Bemerkung:"],
      [() => dialog.click({ position: { x: 5, y: 300 } }), "textbox", "Bemerkung:"],
    ];
    for (const [act, role, name] of WALK) {
      await act();
      await focusedOn(page, received, dialog, role, name);
    }
    // The dialog closes and the program gives the focus to its main window.
    await page.keyboard.press("Escape");
    await program.line(/^dialog closed$/);
    await focusedOn(page, received, page, "main", "rfgui-demo");
  });
});

const skipRfwin = haveBinary("rfwin") ? false : "rfwin is not built";

// rfwin's carrier entry: names from texts with an access key, and a list named by the group box
// it stands in, having no static text before it.
const ENTRY_ROLES = [
  ["textbox", "Interpret:", 111],
  ["textbox", "Label:", 127],
  ["textbox", "Bemerkungen:", 114],
  ["listbox", "Musikart", 107],
  ["button", "Neue Musikart...", 131],
  ["radio", "MAXI-CD", 106],
];

test("rfwin's controls are named by their texts without the access key's mark, a list by its group box", { skip: skipRfwin }, async () => {
  await withPage(browser, "rfwin", "HAUPTMENUE", {}, async (program, { page }) => {
    await page.keyboard.press("F3");
    const files = page.getByRole("dialog");
    await typeInto(page, files.getByRole("textbox", { name: "Dateiname:" }), "neu.db");
    await files.getByRole("button", { name: "OK" }).click();
    await page.waitForFunction(() => document.title === "Rillenfix für Windows - [NEU.DB]");
    await page.keyboard.press("F4");
    const entry = page.getByRole("dialog", { name: "Platten eingeben", exact: true });
    await entry.waitFor();
    for (const [role, name, id] of ENTRY_ROLES) {
      assert.deepEqual(await described(entry, role, name, {}), { id: String(id) }, `${role} "${name}"`);
    }
  });
});

test("after the exit question the page shows only that the program has ended", { skip: skipRfwin }, async () => {
  await withPage(browser, "rfwin", "HAUPTMENUE", {}, async (program, { page }) => {
    await page.getByRole("menubar").getByRole("menuitem", { name: "Datei", exact: true }).click();
    await page.getByRole("menu", { name: "Datei" }).getByRole("menuitem", { name: "Beenden" }).click();
    const question = page.getByRole("dialog", { name: "Programm beenden" });
    await question.getByRole("button", { name: "Ja" }).click();
    await page.locator("#ended").waitFor();
    assert.equal(await program.exited, 0);
    assert.deepEqual(await page.evaluate(() => ({
      windows: document.querySelectorAll(".window, [role=dialog], [role=main], [role=menuitem]").length,
      text: document.body.innerText.trim(),
    })), { windows: 0, text: "Programm beendet" });
    assert.equal(await page.getByText("Programm beendet").isVisible(), true);
  });
});
