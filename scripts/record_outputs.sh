#!/usr/bin/env bash
# Records what the headless game prints, so that a change meant only to make it faster can be
# checked to leave every outcome as it was: each content/*.sim script on the save its header
# asks for, on the shipped content and on the tests' starter content, and the built-in
# player's 50 levels on a new save. Usage:
#   scripts/record_outputs.sh OUT_DIR [BUILD_DIR]      then   diff -r BEFORE_DIR AFTER_DIR
set -euo pipefail
cd "$(dirname "$0")/.."

out="${1:?usage: record_outputs.sh OUT_DIR [BUILD_DIR]}"
build="${2:-build/default}"
bin="$build/app/fenwold"
clock="2026-12-01T10:00"
mkdir -p "$out"

# The save a script's header names.
seed_save() {
    case "$1" in
    companion.sim) echo '{"coinsCount":1000,"tutorialPassed":true,"armyLevel":1}' ;;
    defeat.sim | lose.sim) echo '{"tutorialPassed":true}' ;;
    *) ;;
    esac
}

run_script() { # content-dir label script
    local data
    data="$(mktemp -d)"
    local save
    save="$(seed_save "$3")"
    if [ -n "$save" ]; then
        printf '%s\n' "$save" >"$data/save.json"
    fi
    local code=0
    "$bin" sim --data-dir "$data" --content "$1" --clock "$clock" --script "content/$3" \
        >"$out/$2-${3%.sim}.out" 2>"$out/$2-${3%.sim}.err" || code=$?
    echo "$code" >"$out/$2-${3%.sim}.code"
    rm -rf "$data"
}

for script in content/*.sim; do
    name="$(basename "$script")"
    run_script content shipped "$name"
    if [ -d "$build/tests/starter-content" ]; then
        run_script "$build/tests/starter-content" starter "$name"
    fi
done

data="$(mktemp -d)"
code=0
"$bin" sim --data-dir "$data" --clock "$clock" --autoplay --levels 50 >"$out/autoplay-50.out" \
    2>"$out/autoplay-50.err" || code=$?
echo "$code" >"$out/autoplay-50.code"
rm -rf "$data"
