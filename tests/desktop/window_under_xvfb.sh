#!/usr/bin/env bash
# Opens the real game window on a virtual X display, draws a few frames of the lobby and
# takes a picture of it: the window path a player's desktop takes, end to end.
# Usage: window_under_xvfb.sh XVFB_RUN FENWOLD
set -euo pipefail
xvfb_run="$1"
fenwold="$2"
root="$(mktemp -d)"
# Under the sanitizers: the system libraries' own leaks are not the game's.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/leaks.supp"
trap 'rm -rf "$root"' EXIT

XDG_CONFIG_HOME="$root/config" SDL_VIDEODRIVER=x11 "$xvfb_run" -a -s "-screen 0 1280x1024x24" \
  "$fenwold" play --data-dir "$root/data" --size 360x640 --screenshot "$root/lobby.png" --frames 3 \
  2>"$root/err.txt" || {
  echo "window_under_xvfb: fenwold play failed:" >&2
  cat "$root/err.txt" >&2
  exit 1
}
# A PNG of the window's size: the signature, then the IHDR width and height (360 x 640).
header="$(head -c 24 "$root/lobby.png" | od -An -tx1 | tr -d ' \n')"
if [ "$header" != "89504e470d0a1a0a0000000d494844520000016800000280" ]; then
  echo "window_under_xvfb: not a 360x640 PNG (header $header)" >&2
  exit 1
fi
echo "window_under_xvfb: the window drew and took its picture"
