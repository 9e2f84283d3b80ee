// The catalogue itself in the browser: rfwin's main window "HAUPTMENUE" with its menu, and a
// database made through the file dialog, which the window title then names.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { launchBrowser, withPage, artifact, haveBinary, typeInto } from "./harness.mjs";

const skip = haveBinary("rfwin") ? false : "rfwin is not built";
let browser;
before(async () => {
  if (!skip) browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

test("rfwin shows HAUPTMENUE with its menu, and F3 opens a database through the file dialog", { skip }, async () => {
  await withPage(browser, "rfwin", "HAUPTMENUE", {}, async (program, { page }) => {
    assert.equal(await page.title(), "Rillenfix für Windows - [keine Datei] -");
    assert.deepEqual(await page.locator(".menubar .menu-top").allTextContents(),
      ["Datei", "Bearbeiten", "Ausgabe", "Optionen", "Hilfe"]);
    const ids = [];
    for (let i = 0; i < 5; i++) {
      await page.locator(`.menu-top[data-popup="${i}"]`).click();
      for (const id of await page.locator(".popup .item").evaluateAll((els) => els.map((e) => Number(e.dataset.id)))) {
        ids.push(id);
      }
      await page.keyboard.press("Escape");
    }
    assert.deepEqual(ids.sort((a, b) => a - b), [11, 13, 14, 15, 16, 21, 22, 23, 31, 32, 36, 37, 41, 43, 51, 211, 221,
      231]);
    await page.screenshot({ path: artifact("rfwin-main-window.png") });

    await page.keyboard.press("F3");
    const dialog = page.locator('[data-window="DATEIDIALOG"]');
    await dialog.waitFor();
    await page.screenshot({ path: artifact("rfwin-file-dialog.png") });
    await typeInto(page, dialog.locator('[data-id="name"]'), "neu.db");
    await dialog.locator('[data-id="ok"]').click();
    await dialog.waitFor({ state: "detached" });
    await page.waitForFunction(() => document.title === "Rillenfix für Windows - [NEU.DB]");
    assert.equal(await page.locator("#app-title").textContent(), "Rillenfix für Windows - [NEU.DB]");
  });
});
