#!/usr/bin/env bash
# Builds the game and plays it: in a window when there is a display, otherwise the headless
# game on a short demo script (content/demo.sim), printing what it sees. Options go to
# `fenwold play` (`--size 540x960`, `--fullscreen`, `--seed N`, ...).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
jobs="$(nproc 2>/dev/null || echo 2)"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target fenwold

# The save lives in the player's data folder, so progress carries over between plays.
data_dir="${FENWOLD_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/fenwold}"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ -n "${SDL_VIDEODRIVER:-}" ]; then
  exec build/default/app/fenwold play --data-dir "$data_dir" "$@"
fi
echo "No display here: playing headless (fenwold sim) on content/demo.sim, with the save in" >&2
echo "$data_dir. On a desktop, scripts/play.sh opens the window. Run your own script with:" >&2
echo "  build/default/app/fenwold sim --data-dir DIR --script FILE|-" >&2
exec build/default/app/fenwold sim --data-dir "$data_dir" --script content/demo.sim
