#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) and runs each
# for SECONDS (default 60): first over its kept regression inputs, then coverage-guided from its
# seed corpus. Prints each target's runs and coverage; exits 1 when any target found a fault, whose
# input is left in the build folder's findings/.
#   scripts/fuzz.sh [SECONDS]        FUZZ_BUILD=folder (default build-fuzz) FUZZ_JOBS=build jobs
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${FUZZ_BUILD:-build-fuzz}
mkdir -p "$build"
# Absolute paths: the command-line target works in a folder of its own.
build=$(realpath "$build")
source=$(pwd)
targets=(bmp config profile list theme command_line update geometry)

bash scripts/install-deps.sh
# Line tables are enough for the sanitizers' reports and compile much faster than full debug information.
CC=clang CXX=clang++ cmake -S . -B "$build" -DVANTOREL_FUZZ=ON -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" -DCMAKE_C_FLAGS="-O1 -gline-tables-only" >/dev/null
cmake --build "$build" -j"${FUZZ_JOBS:-$(nproc)}" --target "${targets[@]/%/_fuzzer}" >/dev/null

# Leaks are faults too; the libraries' own caches are suppressed inside each target.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
status=0
for target in "${targets[@]}"; do
  fuzzer="$build/fuzzers/${target}_fuzzer"
  findings="$build/findings/$target"
  work="$build/corpus/$target"
  mkdir -p "$findings" "$work"
  # The targets' own scratch folders go into the build folder and are removed after each target.
  export TMPDIR="$build/tmp/$target"
  rm -rf "$TMPDIR" && mkdir -p "$TMPDIR"
  # Inputs that once found a fault run first, once each.
  regressions=("$source/fuzz/regressions/$target"/*)
  if [ -e "${regressions[0]}" ] && ! "$fuzzer" "${regressions[@]}" >"$findings/regressions.log" 2>&1; then
    echo "$target: a kept regression input fails again, see $findings/regressions.log"
    status=1
    rm -rf "$TMPDIR"
    continue
  fi
  # New inputs go to the work corpus; the seeds in the repository stay as they are.
  if "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
       -artifact_prefix="$findings/" "$work" "$source/fuzz/corpus/$target" >"$findings/fuzz.log" 2>&1; then
    result="ok"
  else
    result="FAULT, see $findings/fuzz.log and the crash-*, leak-*, timeout-* inputs beside it"
    status=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$findings/fuzz.log" | grep -o '[0-9]*$' || true)
  coverage=$(grep -E '^#[0-9]+' "$findings/fuzz.log" | tail -n 1 | grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[^ ]+' || true)
  rm -rf "$TMPDIR"
  echo "$target: ${seconds}s, ${runs:-?} runs, ${coverage:-no coverage line}: $result"
done
exit $status
