#!/bin/sh
# Checks the Debian package that `make package` made in BUILD_DIR: lintian, the menu entry and the
# manual pages as installed, then, unpacked into a temporary root, the programs and the launcher as
# a person uses them (tests/package/).
set -eu

if [ $# -ne 1 ]; then
  echo "usage: scripts/package-test.sh BUILD_DIR" >&2
  exit 2
fi
build=$1
set -- "$build"/rillenfix_*.deb
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "package-test: want one package in the build directory, found: $*" >&2
  exit 1
fi
deb=$1

lintian --fail-on error "$deb"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

# Its directories are the system's (0755) whatever umask it was made under: one made under 077
# would keep /usr/share/rillenfix from everyone but root.
(umask 077 && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$root/umask" >/dev/null)
dpkg-deb -c "$root"/umask/rillenfix_*.deb |
  awk '/^d/ && $1 != "drwxr-xr-x" { print "package-test: made under umask 077: " $0; bad = 1 } END { exit bad }'
rm -rf "$root/umask"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop
# mandoc reads no compressed file named on its command line.
mkdir "$root/man"
for page in "$root"/usr/share/man/man1/*.gz; do
  gzip -dc "$page" >"$root/man/$(basename "$page" .gz)"
done
mandoc -T lint "$root"/man/*
RF_BUILD="$root/usr" RF_PACKAGE_VERSION=$(dpkg-deb -f "$deb" Version) \
  node --test --test-concurrency=1 tests/package/
