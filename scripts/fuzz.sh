#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target of fuzz/ for a while.
#   scripts/fuzz.sh SECONDS [JOBS]  each target SECONDS long, JOBS at a time (default: the cores)
#   scripts/fuzz.sh --smoke [JOBS]  each target 10 s, two at a time: a regression shows at once
# A target's new inputs go to build/fuzz/corpus/<target>/ (the seeds in fuzz/corpus/ stay as
# checked in), its output to build/fuzz/logs/<target>.log; an input that crashes, hangs or leaks
# is kept under build/fuzz/crashes/<target>/ and the command fails.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--smoke" ]; then
  seconds=10
  parallel=2
  build_jobs=${2:-$(nproc)}
else
  seconds=${1:?usage: scripts/fuzz.sh SECONDS [JOBS] | --smoke [JOBS]}
  parallel=${2:-$(nproc)}
  build_jobs=$parallel
fi

# Absolute paths, so that a target that enters a directory of its own still finds them.
build=$PWD/build/fuzz
seeds=$PWD/fuzz
# Readers that replace a file flush it to the disk each time; in memory that costs nothing, and
# a run tries five to fifteen times as many inputs.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_targets -j "$build_jobs"

targets=()
for source in fuzz/*_fuzz.cpp; do
  name=$(basename "$source" _fuzz.cpp)
  targets+=("$name")
done

# The databases are longer than libFuzzer's guess from the seeds: room for a few records. A
# resource file gets room to nest deep enough to overflow the stack, should the parser's bound
# on nesting go.
max_len_of() {
  case "$1" in
    database | old_database) echo 8192 ;;
    resource_file) echo 65536 ;;
    *) echo 0 ;;
  esac
}

run_target() {
  local name=$1
  local corpus=$build/corpus/$name crashes=$build/crashes/$name log=$build/logs/$name.log
  mkdir -p "$corpus" "$crashes" "$build/logs"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                 -max_len="$(max_len_of "$name")" -artifact_prefix="$crashes/")
  [ -f "$seeds/$name.dict" ] && options+=(-dict="$seeds/$name.dict")
  if "$build/bin/fuzz_$name" "${options[@]}" "$corpus" "$seeds/corpus/$name" >"$log" 2>&1; then
    echo "ok      $name: $(summary "$name")"
  else
    echo "FAILED  $name: see $log and $crashes/"
    return 1
  fi
}

# Executions, coverage and corpus size from the log's last status line and final statistics.
summary() {
  local log=$build/logs/$1.log
  local runs cov ft corpus
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  corpus=$(grep -o 'corp: [0-9]*/[0-9]*[a-zA-Z]*' "$log" | tail -1 | cut -d' ' -f2)
  echo "${runs:-?} runs, cov ${cov:-?}, ft ${ft:-?}, corpus ${corpus:-?}"
}

failed=0
running=0
for name in "${targets[@]}"; do
  if ((running >= parallel)); then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_target "$name" &
  running=$((running + 1))
done
while ((running > 0)); do
  wait -n || failed=1
  running=$((running - 1))
done

if ((failed)); then
  echo "fuzzing found a fault: the inputs are under build/fuzz/crashes/" >&2
  exit 1
fi
