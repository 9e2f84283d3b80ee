#!/bin/sh
# Starts the catalogue on the demo collection with the browser display: prepares demo/ at the
# top of the repository once (printer table, information and help texts, DEMO.DB) and keeps
# whatever the user changed there on later runs.
set -eu

if [ $# -ne 1 ]; then
  echo "usage: scripts/run-demo.sh BUILD_DIR" >&2
  exit 2
fi
bin=$(cd "$1/bin" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
demo="$root/demo"

mkdir -p "$demo"
for file in drucker.dat RFEINFOT.TXT rfwin.hlp; do
  if [ ! -e "$demo/$file" ]; then
    if [ ! -e "$bin/$file" ]; then
      echo "run-demo: $bin/$file is missing; build first (make build)" >&2
      exit 1
    fi
    cp "$bin/$file" "$demo/$file"
  fi
done
if [ ! -e "$demo/DEMO.DB" ]; then
  "$bin/make_demo_collection" "$demo/DEMO.DB"
fi

echo "Demo directory: $demo (open DEMO.DB with F3)"
cd "$demo"
# The browser display is the service's default; a headless setting left in the shell would
# hide the page.
unset RFWIN_DISPLAY
exec "$bin/rfwin"
