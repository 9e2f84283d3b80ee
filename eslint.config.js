// The lint of our JavaScript (`make lint`, part of `make test`): the page the web display
// serves, which runs in the browser as modules, and the browser tests and the list-paint
// benchmark, which run in Node.
import js from "@eslint/js";
import globals from "globals";

export default [
  { ignores: ["build/", "demo/", "tests/e2e/artifacts/", "bench/results/"] },
  js.configs.recommended,
  {
    languageOptions: { ecmaVersion: 2022, sourceType: "module" },
    rules: {
      // `({ seq, ...rest }) => rest` drops a field on purpose.
      "no-unused-vars": ["error", { ignoreRestSiblings: true }],
    },
  },
  {
    files: ["gui/web/page/*.js"],
    languageOptions: { globals: globals.browser },
  },
  {
    // The catalogue file's script: inline in the file, so a classic script.
    files: ["catalogue/page/*.js"],
    languageOptions: { globals: globals.browser, sourceType: "script" },
  },
  {
    files: ["tests/e2e/*.mjs", "tests/package/*.mjs", "bench/*.mjs", "eslint.config.js"],
    // The functions handed to page.evaluate and waitForFunction run in the page.
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
    rules: {
      // The tests match the lines of fixed-width lists, whose runs of blanks read as shown.
      "no-regex-spaces": "off",
    },
  },
];
