// rfwin asked to end from outside (a shutdown's SIGTERM, a closed terminal's SIGHUP, Ctrl+C's
// SIGINT) while a dialog is open: it ends as its own exit does, the page says so, and the file
// that forwards the browser to this run's key is gone.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readdirSync, rmSync, writeFileSync, chmodSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launchBrowser, withPage, haveBinary } from "./harness.mjs";

const skip = haveBinary("rfwin") ? false : "rfwin is not built";
let browser;
let desk;  // a desktop of its own: the run's directory and an xdg-open that opens nothing
before(async () => {
  if (skip) return;
  browser = await launchBrowser();
  desk = mkdtempSync(join(tmpdir(), "rf-desk-"));
  writeFileSync(join(desk, "xdg-open"), "#!/bin/sh\nexit 0\n");
  chmodSync(join(desk, "xdg-open"), 0o755);
});
after(async () => {
  await browser?.close();
  if (desk) rmSync(desk, { recursive: true, force: true });
});

const forwarding = () => readdirSync(desk).filter((f) => /^rillenfix-.*\.html$/.test(f));

for (const signal of ["SIGTERM", "SIGHUP", "SIGINT"]) {
  test(`${signal} in a dialog ends the program as its exit does`, { skip }, async () => {
    const env = { DISPLAY: ":0", CI: "", XDG_RUNTIME_DIR: desk, PATH: `${desk}:${process.env.PATH}` };
    await withPage(browser, "rfwin", "HAUPTMENUE", { env }, async (program, { page }) => {
      assert.equal(forwarding().length, 1, "the run writes its forwarding file");
      // F4 without a database: the program waits in its error box.
      await page.keyboard.press("F4");
      await page.locator('[data-window="FEHLER"]').waitFor();
      program.child.kill(signal);
      assert.equal(await program.exited, 0);
      await page.locator("#ended").waitFor({ state: "visible" });
      assert.match(await page.title(), /^Programm beendet – /);
      assert.match(program.out.trimEnd().split("\n").pop(), new RegExp(`^Programmende durch Signal ${signal}$`));
      assert.deepEqual(forwarding(), []);
    });
  });
}
