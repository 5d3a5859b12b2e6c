#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# and runs each for a bounded time on inputs of up to 256 KB, so that large and deeply nested
# documents are tried too. PGN and XQF start from the real files of the shared test data,
# CBL and XML from the inputs make_seeds writes, as the shared data has none of those.
# XQ_FUZZ_SECONDS is the time per target (default 60; 0 skips the run). XQ_SHARED_DIR names
# the shared test data when it is not beside the checkout.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${XQ_FUZZ_SECONDS:-60}
((seconds > 0)) || exit 0
testdata="${XQ_SHARED_DIR:-$root/../shared}/testdata"
if [[ ! -d "$testdata" ]]; then
  echo "no shared test data in $testdata; name its folder with XQ_SHARED_DIR" >&2
  exit 1
fi

bash "$root/scripts/deps.sh" --fuzz
build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DXQ_SANITIZE=ON -DXQ_FUZZ=ON -DXQ_BUILD_TESTS=OFF -DXQ_BUILD_BENCH=OFF
cmake --build "$build"

seeds="$build/seeds"
rm -rf "$seeds"
"$build/tests/fuzz/make_seeds" "$seeds"
mkdir -p "$build/artifacts"

run() {
  local target=$1
  shift
  local corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  local log="$build/$target.log"
  echo "== $target for ${seconds}s"
  # What the readers print on standard output for refused inputs (the font record's reason)
  # would only bury the report.
  if ! "$build/tests/fuzz/$target" -max_total_time="$seconds" -max_len=$((256 * 1024)) -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 "$corpus" "$@" \
    >/dev/null 2>"$log"; then
    tail -n 80 "$log"
    echo "$target failed; the input is in $build/artifacts" >&2
    return 1
  fi
  grep -E '^Done|^stat::(average_exec_per_sec|new_units_added|peak_rss_mb)' "$log"
}

run fuzz_pgn "$testdata/pgn"
run fuzz_xqf "$testdata/xqf"
run fuzz_cbl "$seeds/cbl"
run fuzz_xml_game "$seeds/xml"
