#!/usr/bin/env bash
# Builds the game and plays it. Until the desktop window exists, this runs the headless
# game on a short demo script and prints what it sees.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
jobs="$(nproc 2>/dev/null || echo 2)"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target fenwold

# The save lives in the player's data folder, so progress carries over between plays.
data_dir="${FENWOLD_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/fenwold}"
echo "The desktop window is not built yet: playing headless (fenwold sim) on content/demo.sim," >&2
echo "with the save in $data_dir. Run your own script with:" >&2
echo "  build/default/app/fenwold sim --data-dir DIR --script FILE|-" >&2
exec build/default/app/fenwold sim --data-dir "$data_dir" --script content/demo.sim "$@"
