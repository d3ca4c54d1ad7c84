#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with; only what is missing.
# `scripts/setup.sh fuzz` adds clang and its libFuzzer runtime for scripts/fuzz.sh.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libglm-dev nlohmann-json3-dev libcli11-dev
  libbullet-dev librecast-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # The desktop game (fenwold play, its 3D renderer) and their tests: SDL2, OpenGL through
  # libepoxy, stb's font and PNG code, the font, Mesa's software GL, and a virtual X display
  # for the one test in a real window.
  libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core
  libgl1-mesa-dri libegl1 libegl-mesa0 xvfb xauth
)
if [ "${1:-}" = fuzz ]; then
  # The fuzz harnesses: Debian 12's clang and the runtime holding its libFuzzer.
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}" >&2
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
