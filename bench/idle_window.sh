#!/usr/bin/env bash
# The window's cost when nobody plays: the lobby of a new save left alone in a 1080x1920
# window on the software renderer (SDL's offscreen driver, Mesa's llvmpipe), for SECONDS
# (default 20). Prints the CPU time one drawn frame costs (from a run of 120 frames as fast
# as they come), what 60 frames a second of that would be in cores, and the cores the lobby
# left alone uses once it has slowed down: the CPU seconds of a run of SECONDS less those of
# a run of 5 s (the start and the first seconds at the full rate), over the seconds between.
# Usage: bench/idle_window.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build/default}"
seconds="${2:-20}"
bin="$build/app/fenwold"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen XDG_CONFIG_HOME="$work/config"

cpu() { # the CPU seconds and wall seconds of a command, from /usr/bin/time
    /usr/bin/time -f "%U %S %e" -o "$work/time" "$@" >/dev/null 2>&1 || true
    read -r user sys wall < <(tail -n 1 "$work/time")
    echo "$(echo "$user + $sys" | bc) $wall"
}

read -r frameCpu _ < <(cpu "$bin" play --data-dir "$work/a" --size 1080x1920 --frames 120 \
    --screenshot "$work/a.png")
read -r shortCpu shortWall < <(cpu timeout -s INT 5 "$bin" play --data-dir "$work/b" --size 1080x1920)
read -r longCpu longWall < <(cpu timeout -s INT "$seconds" "$bin" play --data-dir "$work/c" --size 1080x1920)
echo "cpu per frame: $(echo "scale=1; 1000 * $frameCpu / 120" | bc) ms (60 fps: $(echo "scale=2; 60 * $frameCpu / 120" | bc) cores)"
echo "idle lobby: $(echo "scale=2; ($longCpu - $shortCpu) / ($longWall - $shortWall)" | bc) cores"
