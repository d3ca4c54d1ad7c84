#!/usr/bin/env bash
# Builds the game and plays it: in a window when there is a display, otherwise headless, where
# the built-in player plays three levels on the player's save (`fenwold sim --autoplay`) and
# prints a line a level. Options go to `fenwold play` (`--size 540x960`, `--fullscreen`,
# `--seed N`, ...).
#
# FENWOLD_DATA_DIR: the save's folder (default: the player's data folder).
# FENWOLD_BINARY:   a `fenwold` built elsewhere (the tests' own): nothing is installed or built.
set -euo pipefail
cd "$(dirname "$0")/.."

fenwold="${FENWOLD_BINARY:-}"
if [ -z "$fenwold" ]; then
  scripts/setup.sh
  jobs="$(nproc 2>/dev/null || echo 2)"
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$jobs" --target fenwold
  fenwold=build/default/app/fenwold
fi

# The save lives in the player's data folder, so progress carries over between plays.
data_dir="${FENWOLD_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/fenwold}"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ -n "${SDL_VIDEODRIVER:-}" ]; then
  exec "$fenwold" play --data-dir "$data_dir" "$@"
fi
# Headless, a fixed script would meet whatever the save holds (a later level, a window over
# the lobby) and stop; the built-in player plays on from any save, as a person would.
echo "No display here: the built-in player plays three levels headless (fenwold sim --autoplay)" >&2
echo "on the save in $data_dir, a line a level. On a desktop, scripts/play.sh opens the window." >&2
echo "Play a script yourself with: $fenwold sim --data-dir DIR --script FILE|-" >&2
echo "(content/demo.sim is a short look at a new game: give it an empty DIR)." >&2
exec "$fenwold" sim --data-dir "$data_dir" --autoplay --levels 3
