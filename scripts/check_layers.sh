#!/usr/bin/env bash
# Fails on an include against the arrows app -> game -> platform, and inside platform/ and
# game/ on an include of a folder its target does not link. Each layer's folder graph is
# read from the fenwold_platform_module(...) lines of platform/CMakeLists.txt and the
# fenwold_game_module(...) lines of game/CMakeLists.txt, so the build and this check cannot
# disagree. Prints one line per wrong include (file:line: why) and exits 1 on any.
# Usage: scripts/check_layers.sh [ROOT] (default: this repository).
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Keyed by layer/folder ("platform/scene", "game/arena").
declare -A uses=() libs=() line_of=()
status=0

fail() {
  echo "$1" >&2
  status=1
}

# --- the folder graphs ---------------------------------------------------------------------
# read_graph LAYER FUNCTION: the folders of LAYER/ as LAYER/CMakeLists.txt declares them.
read_graph() {
  local layer="$1" function="$2" graph_file="$1/CMakeLists.txt"
  local lineno=0 line folder mode word folder_uses folder_libs dir
  local -a words=()
  if [ -f "$graph_file" ]; then
    while IFS= read -r line; do
      lineno=$((lineno + 1))
      [[ "$line" =~ ^[[:space:]]*${function}\((.*)\) ]] || continue
      read -r -a words <<<"${BASH_REMATCH[1]}"
      folder="${words[0]}"
      mode=""
      folder_uses=""
      folder_libs=""
      for word in "${words[@]:1}"; do
        case "$word" in
          USES | LIBS) mode="$word" ;;
          *)
            if [ "$mode" = USES ]; then
              # Declared lowest first: a folder may only use one declared above it, so the
              # graph has no cycles.
              if [ -z "${line_of[$layer/$word]:-}" ]; then
                fail "$graph_file:$lineno: $folder uses $word, which is not declared above it (the folder graph must have no cycles)"
              fi
              folder_uses+=" $word"
            elif [ "$mode" = LIBS ]; then
              folder_libs+=" $word"
            fi
            ;;
        esac
      done
      uses[$layer/$folder]="$folder_uses"
      libs[$layer/$folder]="$folder_libs"
      line_of[$layer/$folder]=$lineno
    done <"$graph_file"
  fi
  for dir in "$layer"/*/; do
    [ -d "$dir" ] || continue
    folder="$(basename "$dir")"
    if [ -z "${line_of[$layer/$folder]:-}" ]; then
      fail "$graph_file: $layer/$folder has no $function($folder ...) line"
    fi
  done
}
read_graph platform fenwold_platform_module
read_graph game fenwold_game_module

# --- the includes --------------------------------------------------------------------------
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' | sort -u)
else
  mapfile -t sources < <(find app game platform tests bench fuzz -name '*.h' -o -name '*.cpp' 2>/dev/null | sort)
fi

# The third-party libraries only the runtime may call, and the target that links each.
# Sets `lib` (no subshell: this runs for every include).
library_of() {
  case "$1" in
    btBulletCollisionCommon.h | btBulletDynamicsCommon.h | BulletCollision/* | LinearMath/*) lib=PkgConfig::BULLET ;;
    recastnavigation/*) lib=RecastNavigation:: ;;
    SDL2/* | SDL.h) lib=SDL2 ;;
    GL/*) lib=OpenGL ;;
    *) lib="" ;;
  esac
}

# What a file may include, by the folder it is in: the allowed top folders and, for a
# platform folder, its own folder and the folders its target uses.
# Sets `allowed`: what a file may include, by the folder it is in. A test folder is named
# whole (tests/game); a bare "tests" allows every test folder.
allowed_for() {
  case "$1" in
    platform/*) allowed="platform" ;;
    game/*) allowed="game platform" ;;
    app/*) allowed="app game platform" ;;
    bench/*) allowed="bench app game platform" ;;
    fuzz/*) allowed="fuzz app game platform" ;;
    tests/platform/*) allowed="tests/platform platform" ;;
    tests/game/*) allowed="tests/game tests/platform game platform" ;;
    tests/fuzz/*) allowed="tests fuzz app game platform" ;;
    tests/*) allowed="tests app game platform" ;;
    *) allowed="" ;;
  esac
}

# Sets `resolved` to the repository path an include names, the way the compiler finds it:
# next to the including file, then from the root, then from tests/ (the test binaries'
# include folder). Empty when it names no file here (a system or library header).
resolve() {
  local dir="${1%/*}" name="$2" path part
  local -a parts=() kept=()
  resolved=""
  for path in "$dir/$name" "$name" "tests/$name"; do
    [ -f "$path" ] || continue
    IFS=/ read -r -a parts <<<"$path"
    kept=()
    for part in "${parts[@]}"; do
      case "$part" in
        . | "") ;;
        ..) [ ${#kept[@]} -gt 0 ] && unset 'kept[${#kept[@]}-1]' ;;
        *) kept+=("$part") ;;
      esac
    done
    for part in "${kept[@]}"; do
      resolved+="${resolved:+/}$part"
    done
    return
  done
}

include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">]'
while IFS= read -r hit; do
  file="${hit%%:*}"
  rest="${hit#*:}"
  num="${rest%%:*}"
  text="${rest#*:}"
  [[ "$text" =~ $include_pattern ]] || continue
  target="${BASH_REMATCH[1]}"
  allowed_for "$file"
  [ -n "$allowed" ] || continue
  top="${file%%/*}"
  # The folder of a file of a layer with a folder graph; `folder` only for platform/, whose
  # folders also declare the libraries they call.
  folder=""
  layer_folder=""
  if [ "$top" = platform ] || [ "$top" = game ]; then
    layer_folder="${file#"$top"/}"
    layer_folder="${layer_folder%%/*}"
    [ "$top" = platform ] && folder="$layer_folder"
  fi

  resolve "$file" "$target"
  if [ -n "$resolved" ]; then
    inc_top="${resolved%%/*}"
    inc_second="${resolved#*/}"
    inc_second="${inc_second%%/*}"
    key="$inc_top"
    [ "$inc_top" = tests ] && key="tests/$inc_second"
    if [[ " $allowed " != *" $key "* ]] && { [ "$inc_top" != tests ] || [[ " $allowed " != *" tests "* ]]; }; then
      fail "$file:$num: includes $resolved, but ${file%/*}/ may include only: $allowed"
    elif [ -n "$layer_folder" ] && [ "$inc_top" = "$top" ] && [ "$inc_second" != "$layer_folder" ] &&
      [[ " ${uses[$top/$layer_folder]:-} " != *" $inc_second "* ]]; then
      fail "$file:$num: includes $resolved, but $top/$layer_folder uses only:${uses[$top/$layer_folder]:- nothing} (see $top/CMakeLists.txt)"
    fi
    continue
  fi

  library_of "$target"
  [ -n "$lib" ] || continue
  if [ -n "$folder" ]; then
    if [[ "${libs[platform/$folder]:-}" != *"$lib"* ]]; then
      fail "$file:$num: includes $target, but the target of platform/$folder does not link $lib (see platform/CMakeLists.txt)"
    fi
  elif [ "$top" != bench ] && [[ "$file" != tests/platform/* && "$file" != tests/desktop/* ]]; then
    fail "$file:$num: includes $target; only platform/ may call that library"
  fi
done < <(printf '%s\0' "${sources[@]}" | xargs -0 grep -n -H -E '^[[:space:]]*#[[:space:]]*include' -- 2>/dev/null || true)

if [ "$status" -ne 0 ]; then
  echo "check_layers: includes against the layers, see above" >&2
  exit 1
fi
echo "check_layers: ${#sources[@]} files follow the layers"
