#!/usr/bin/env bash
# Installs what building and testing need on Debian 12, and only what is missing.
set -euo pipefail

# mupdf-tools: the browser tests measure the printer view's PDF with mutool; clang-format: make
# format, and make test checks the format; fonts-liberation2: the faces the web display serves
# with its page (gui/web/CMakeLists.txt).
packages=(g++ cmake make libboost-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
          libsqlite3-dev chromium firefox-esr clang-14 libclang-rt-14-dev mupdf-tools clang-format
          fonts-liberation2)
# zlib1g-dev and libssl-dev: the catalogue file's packed carriers and its policy's hashes.
packages+=(zlib1g-dev libssl-dev)
# make package and its test: dpkg-dev and file (CPack's dependencies from what the programs link),
# librsvg2-bin (the icon's PNGs), lintian, desktop-file-utils and mandoc (the checks of the
# package, its menu entry and manual pages).
packages+=(dpkg-dev file librsvg2-bin lintian desktop-file-utils mandoc)
# libcsv-dev: the CSV reader and writer of the exchange (exchange/CMakeLists.txt).
packages+=(libcsv-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Node may come from elsewhere than Debian (its npm then ships inside the nodejs package), so
# the commands decide, not the package names.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The browser tests' drivers and ESLint, pinned by package-lock.json.
if [ -f package-lock.json ] && { [ ! -d node_modules ] || [ package-lock.json -nt node_modules ]; }; then
  npm ci --no-audit --no-fund
fi
