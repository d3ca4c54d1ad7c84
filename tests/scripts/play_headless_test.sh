#!/usr/bin/env bash
# scripts/play.sh with no display, twice on one data folder: each run plays on from the save
# the last one left (a level further, the windows a player meets on the way) and ends well.
# Usage: play_headless_test.sh FENWOLD_BINARY
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export FENWOLD_BINARY="$1" FENWOLD_DATA_DIR="$data"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER

first_level=()
for run in 1 2; do
  if ! out="$("$root/scripts/play.sh" 2>"$data/err-$run")"; then
    echo "run $run failed:" >&2
    cat "$data/err-$run" >&2
    exit 1
  fi
  summary="$(printf '%s\n' "$out" | grep '"summary":true' || true)"
  if ! printf '%s' "$summary" | grep -q '"levels":3'; then
    echo "run $run: no summary of three levels in: $out" >&2
    exit 1
  fi
  first_level+=("$(printf '%s\n' "$out" | head -1 | sed -n 's/.*"level":\([0-9]*\).*/\1/p')")
  grep -q "No display here" "$data/err-$run" || { echo "run $run did not say it is headless" >&2; exit 1; }
done
if [ "${first_level[1]}" -le "${first_level[0]}" ]; then
  echo "the second run did not go on from the first one's save (levels ${first_level[*]})" >&2
  exit 1
fi
echo "play headless: two runs, levels from ${first_level[0]} then ${first_level[1]}"
