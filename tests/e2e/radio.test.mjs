// The page against a real rfgui-demo: a radio group is one tab stop entered at its checked
// button, the arrows check the next button, Shift+Tab goes back; the model decides each move and
// the focus the person sees is the model's.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { launchBrowser, withPage, modelFocus, ctl } from "./harness.mjs";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

const checked = (page, id) => page.locator(ctl("DEMODIALOG", id)).locator("input").isChecked();

// The identifier of the control the model last said has the focus.
function modelFocusId(page, received) {
  return page.evaluate((h) =>
    document.querySelector(`[data-res="DEMODIALOG"][data-handle="${h}"]`)?.dataset.id ?? null,
  modelFocus(received));
}

// Waits until both the page and the model have the focus on control `id`.
async function focusOn(page, received, id) {
  const deadline = Date.now() + 10000;
  for (;;) {
    const seen = await page.evaluate(() => document.activeElement?.dataset.id ?? null);
    const model = await modelFocusId(page, received);
    if (seen === String(id) && model === String(id)) return;
    if (Date.now() > deadline) {
      assert.fail(`expected the focus on ${id}: the page has it on ${seen}, the model on ${model}`);
    }
    await page.waitForTimeout(20);
  }
}

test("Tab lands on the checked radio button, arrows check the next one, Shift+Tab goes back, and the page's focus is the model's", async () => {
  await withPage(browser, "rfgui-demo", "DEMOHAUPT", {}, async (program, { page, received, sent }) => {
    await page.keyboard.press("F4");
    await page.locator('[data-window="DEMODIALOG"]').waitFor();
    await focusOn(page, received, 101);

    // 112 checked, then the focus on the edit before the group.
    await page.locator(ctl("DEMODIALOG", 112)).click();
    await program.line(/^event 273 112 0 0 DEMODIALOG$/);
    await page.waitForFunction(() =>
      document.querySelector('[data-res="DEMODIALOG"][data-id="112"] input').checked);
    await page.locator(ctl("DEMODIALOG", 105)).click();
    await focusOn(page, received, 105);

    await page.keyboard.press("Tab");
    await focusOn(page, received, 112);

    let from = program.mark();
    await page.keyboard.press("ArrowDown");
    await program.line(/^event 273 113 0 0 DEMODIALOG$/, from);
    await focusOn(page, received, 113);
    await page.waitForFunction(() =>
      document.querySelector('[data-res="DEMODIALOG"][data-id="113"] input').checked);
    assert.equal(await checked(page, 112), false);

    // Round the group from its last button to its first, and back.
    from = program.mark();
    await page.keyboard.press("ArrowRight");
    await program.line(/^event 273 111 0 0 DEMODIALOG$/, from);
    await focusOn(page, received, 111);
    from = program.mark();
    await page.keyboard.press("ArrowUp");
    await program.line(/^event 273 113 0 0 DEMODIALOG$/, from);
    await focusOn(page, received, 113);

    // Tab leaves the group for the next stop; Shift+Tab comes back at the checked button.
    await page.keyboard.press("Tab");
    await focusOn(page, received, 114);
    await page.keyboard.press("Shift+Tab");
    await focusOn(page, received, 113);
    await page.keyboard.press("Shift+Tab");
    await focusOn(page, received, 105);

    // The page only reported the keys; the model moved the focus and checked.
    const messages = sent.map((f) => JSON.parse(f));
    const keys = messages.filter((m) => m.k === "key" && m.key !== 115);
    assert.deepEqual(keys.map((m) => [m.key, m.shift ?? false]),
      [[9, false], [40, false], [39, false], [38, false], [9, false], [9, true], [9, true]]);
    assert.deepEqual(messages.filter((m) => m.k === "click").map((m) => m.id), [112]);

    from = program.mark();
    await page.locator(ctl("DEMODIALOG", 1)).click();
    const ok = await program.line(/^ok /, from);
    assert.match(ok, / 111 0 112 0 113 1 114 0 /);
  });
});
