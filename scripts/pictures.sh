#!/usr/bin/env bash
# Retakes the README's pictures in docs/ with the built game, offscreen (no display needed):
# the lobby, each arena mid-fight, the end of a won level, the creature catalogue (as it
# opens and dragged on), the companion beside the convoy at a heal and the rage button
# charging and charged.
set -euo pipefail
cd "$(dirname "$0")/.."
fenwold=build/default/app/fenwold
export SDL_VIDEODRIVER=offscreen
clock=2026-12-01T10:00

# shot FILE SAVE|- SCRIPT|- FRAMES: one picture on a fresh data folder (with SAVE as its save).
shot() {
  local data
  data=$(mktemp -d)
  if [ "$2" != - ]; then cp "$2" "$data/save.json"; fi
  local script=()
  if [ "$3" != - ]; then script=(--script "$3"); fi
  "$fenwold" play --data-dir "$data" --clock "$clock" --size 540x960 "${script[@]}" \
    --screenshot "$1" --frames "$4" >/dev/null
  rm -rf "$data"
}

shot docs/lobby.png - - 3
shot docs/arena.png - docs/arena.sim 60
shot docs/arena-ashen-dunes.png docs/saves/ashen-dunes.json docs/arena.sim 60
shot docs/arena-frostmere.png docs/saves/frostmere.json docs/arena.sim 60
shot docs/end-screen.png - content/win.sim 240
shot docs/catalogue.png docs/saves/catalogue.json docs/catalogue.sim 3
shot docs/catalogue-scrolled.png docs/saves/catalogue.json docs/catalogue-scrolled.sim 3
shot docs/companion.png docs/saves/companion.json docs/companion.sim 1
shot docs/rage-charged.png docs/saves/rage.json docs/rage.sim 1
charging=$(mktemp)
sed '/^# charging/q' docs/rage.sim >"$charging"
shot docs/rage-charging.png docs/saves/rage.json "$charging" 1
rm -f "$charging"
