#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang with libFuzzer, ASan and
# UBSan) and runs each for SECONDS (default 60), from its seed corpus and
# dictionary in tests/fuzz/. Exits non-zero when a target finds an input
# that crashes it or breaks one of its invariants; the input is kept in
# build-fuzz/run/artifacts/ (replay: build-fuzz/fuzz-NAME FILE).
#
#   scripts/fuzz.sh          # a minute each
#   scripts/fuzz.sh 20       # what CI runs
#   scripts/fuzz.sh 3600     # an hour each
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS]" >&2
  exit 2
fi

bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))"

run=build-fuzz/run
mkdir -p "$run/artifacts"
# The settings target writes and syncs a file per input: keep it in memory.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

failed=()
for name in script settings flags; do
  # New inputs go to the work corpus, which grows from run to run; the
  # seeds in tests/fuzz/ are only read.
  mkdir -p "$run/corpus/$name"
  echo "fuzz: $name for ${seconds} s"
  if build-fuzz/fuzz-$name -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -dict="tests/fuzz/$name.dict" -artifact_prefix="$run/artifacts/$name-" \
      "$run/corpus/$name" "tests/fuzz/$name" >"$run/$name.log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^Done ' "$run/$name.log" | sed "s/^/fuzz: $name: /" || true
  else
    failed+=("$name")
    tail -n 40 "$run/$name.log"
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: FAILED: ${failed[*]} (inputs in $run/artifacts/, logs in $run/)" >&2
  exit 1
fi
echo "fuzz: every target ran ${seconds} s without a fault"
