#!/usr/bin/env bash
# The soak: builds the sanitizer preset (AddressSanitizer and UndefinedBehaviorSanitizer) and
# lets the built-in player play LEVELS levels (default 500) of the shipped content in one
# process, checking after each level that the save record is sound (coins never negative,
# every index inside its content list), that the reload left nothing of the level behind
# (the runtime's counts), that no error reached the console and that memory stays flat.
# Prints a table and exits 1 on any problem; the sanitizers stop it on a memory fault or a
# leak.
#
# Usage: scripts/soak.sh [LEVELS]
set -euo pipefail
cd "$(dirname "$0")/.."

levels="${1:-500}"
if ! [[ "$levels" =~ ^[0-9]+$ ]] || [ "$levels" -lt 1 ]; then
  echo "usage: scripts/soak.sh [LEVELS]" >&2
  exit 2
fi
scripts/setup.sh
jobs="$(nproc 2>/dev/null || echo 2)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs" --target soak >/dev/null
start=$SECONDS
build/asan/tests/soak --levels "$levels"
echo "soak: $levels levels in $((SECONDS - start)) s"
