#!/usr/bin/env bash
# Runs every benchmark program of a build directory and prints the results on standard output.
# Usage: scripts/bench.sh BUILD_DIR
set -euo pipefail

build=${1:?usage: scripts/bench.sh BUILD_DIR}
cmake --build "$build" --target bench

shopt -s nullglob
programs=("$build"/bin/rf_bench_*)
if ((${#programs[@]} == 0)); then
  echo "no benchmark programs in $build/bin" >&2
  exit 1
fi
for program in "${programs[@]}"; do
  echo "== $(basename "$program")"
  "$program"
done

# The web display's list painting against a plain page, the printer view against static
# copies and the catalogue file against a plain search field, when the browser tests' driver is
# there.
if [ -x "$build/bin/rfgui-demo" ] && [ -d node_modules/playwright-core ] && command -v chromium >/dev/null; then
  echo "== list_paint"
  RF_BUILD="$build" node bench/list_paint.mjs
  echo "== printer_view"
  RF_BUILD="$build" node bench/printer_view.mjs
  echo "== catalogue_view"
  RF_BUILD="$build" node bench/catalogue_view.mjs
fi
# rfwin's own lists, click to painted, against plain pages with the same lines.
if [ -x "$build/bin/rfwin" ] && [ -d node_modules/playwright-core ] && command -v chromium >/dev/null; then
  echo "== rfwin_lists"
  RF_BUILD="$build" node bench/rfwin_lists.mjs
fi
