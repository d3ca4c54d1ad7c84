#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ (the `fuzz` preset: clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 60) on its corpus in
# build/fuzz/corpus/, seeded from the shipped content, real saves and the scripts. Prints one
# line per harness; exits 1 when one found a crash, a hang or a broken property (the input is
# kept in build/fuzz/crashes/; put it in tests/fixtures/fuzz/<harness>/ once it is fixed).
# Without clang's libFuzzer it says why and exits 0.
#
# Usage: scripts/fuzz.sh [SECONDS]    FUZZ_JOBS=N runs N harnesses at once (default: the cores
#                                     divided by two, at least one)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: scripts/fuzz.sh [SECONDS]" >&2
  exit 2
fi
cores="$(nproc 2>/dev/null || echo 2)"
jobs="${FUZZ_JOBS:-$((cores / 2 > 0 ? cores / 2 : 1))}"

scripts/setup.sh fuzz
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: skipped: no clang++ (scripts/setup.sh fuzz installs clang and libclang-rt-14-dev)"
  exit 0
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$cores" >/dev/null
bin=build/fuzz/fuzz
mapfile -t harnesses < <(find "$bin" -maxdepth 1 -name '*_fuzz' -type f -perm -u+x -printf '%f\n' 2>/dev/null | sort)
if [ ${#harnesses[@]} -eq 0 ]; then
  echo "fuzz: skipped: clang++ cannot link libFuzzer here (see the configure message in build/fuzz)"
  exit 0
fi

mkdir -p build/fuzz/corpus build/fuzz/crashes build/fuzz/logs
run_one() {
  local name="${1%_fuzz}" corpus dict=fuzz/dictionaries/json.dict
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  while IFS= read -r seed; do
    cp "$seed" "$corpus/seed-$(sha1sum <"$seed" | cut -c1-16)"
  done < <("$bin/$1" --print-seeds)
  [ "$name" = script_lines ] && dict=fuzz/dictionaries/script.dict
  # -timeout: one input taking longer is a hang; -rss_limit_mb: a memory blow-up is a fault.
  "$bin/$1" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -dict="$dict" \
    -print_final_stats=1 -artifact_prefix="build/fuzz/crashes/$name-" >"build/fuzz/logs/$name.log" 2>&1
}

declare -A status=()
running=0
for h in "${harnesses[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  (run_one "$h" && echo 0 >"build/fuzz/logs/${h%_fuzz}.status" || echo $? >"build/fuzz/logs/${h%_fuzz}.status") &
  running=$((running + 1))
done
wait

failed=0
printf '%-22s %8s %12s %10s %8s  %s\n' harness seconds runs runs/s corpus result
for h in "${harnesses[@]}"; do
  name="${h%_fuzz}"
  log="build/fuzz/logs/$name.log"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
  corpus="$(find "build/fuzz/corpus/$name" -type f | wc -l)"
  result=clean
  if [ "$(cat "build/fuzz/logs/$name.status")" != 0 ]; then
    result="FAILED: $(grep -m1 -E '^(fuzz |==[0-9]+==ERROR|SUMMARY)' "$log" || echo "see $log")"
    failed=1
  fi
  printf '%-22s %8s %12s %10s %8s  %s\n' "$name" "$seconds" "${runs:-?}" "${rate:-?}" "$corpus" "$result"
done
if [ "$failed" -ne 0 ]; then
  echo "fuzz: a harness failed; its input is in build/fuzz/crashes/, its log in build/fuzz/logs/" >&2
  exit 1
fi
echo "fuzz: all clean"
