#!/usr/bin/env bash
# Runs scripts/check_layers.sh on a small tree made for each case: the tree as laid out
# passes, and each wrong include or graph fault fails with a line naming it.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_layers.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The tree every case starts from: three platform folders (low <- high, phys on Bullet),
# two game folders (base <- rules), an app file, a test of each layer with its fixture.
make_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"
  cd "$work/tree"
  mkdir -p platform/low platform/high platform/phys game/base game/rules app tests/platform/low tests/game/rules
  cat >platform/CMakeLists.txt <<'CMAKE'
fenwold_platform_module(low)
fenwold_platform_module(high     USES low)
fenwold_platform_module(phys     USES low      LIBS glm::glm PkgConfig::BULLET)
CMAKE
  printf '#pragma once\n#include <vector>\n' >platform/low/Low.h
  printf '#include "platform/low/Low.h"\n' >platform/low/Low.cpp
  printf '#pragma once\n#include "platform/low/Low.h"\n' >platform/high/High.h
  printf '#include "platform/high/High.h"\n#include "../low/Low.h"\n' >platform/high/High.cpp
  printf '#include "platform/low/Low.h"\n#include <btBulletCollisionCommon.h>\n' >platform/phys/Phys.cpp
  cat >game/CMakeLists.txt <<'CMAKE'
fenwold_game_module(base)
fenwold_game_module(rules   USES base)
CMAKE
  printf '#pragma once\n#include "platform/low/Low.h"\n' >game/base/Base.h
  printf '#include "game/base/Base.h"\n' >game/base/Base.cpp
  printf '#pragma once\n#include "platform/high/High.h"\n#include "game/base/Base.h"\n' >game/rules/Rule.h
  printf '#include "game/rules/Rule.h"\n' >game/rules/Rule.cpp
  printf '#include "game/rules/Rule.h"\n#include "platform/low/Low.h"\n' >app/Main.cpp
  printf '#pragma once\n#include "platform/low/Low.h"\n' >tests/platform/low/LowFixture.h
  printf '#include "LowFixture.h"\n#include <gtest/gtest.h>\n' >tests/platform/low/LowTest.cpp
  printf '#pragma once\n#include "game/rules/Rule.h"\n' >tests/game/rules/RuleFixture.h
  printf '#include "game/rules/RuleFixture.h"\n#include "platform/low/LowFixture.h"\n' >tests/game/rules/RuleTest.cpp
}

failures=0
# Each case: a name, a shell edit of the tree, and the text the check must print ("" when
# the check must pass).
cases=(
  "the tree as laid out passes|true|"
  "a module line inside an if() still counts|sed -i 's/^fenwold_platform_module(phys/if(ON)\\n  fenwold_platform_module(phys/; \$a endif()' platform/CMakeLists.txt|"
  "a lower folder including a higher one|sed -i '1i #include \"platform/high/High.h\"' platform/low/Low.cpp|platform/low/Low.cpp:1: includes platform/high/High.h, but platform/low uses only: nothing"
  "a relative include is resolved first|sed -i '1i #include \"../high/High.h\"' platform/low/Low.h|platform/low/Low.h:1: includes platform/high/High.h"
  "platform including game|sed -i '1i #include \"game/rules/Rule.h\"' platform/high/High.cpp|platform/high/High.cpp:1: includes game/rules/Rule.h, but platform/high/ may include only: platform"
  "game including app|printf '#pragma once\n' >app/Cli.h; sed -i '1i #include \"app/Cli.h\"' game/rules/Rule.cpp|game/rules/Rule.cpp:1: includes app/Cli.h"
  "a runtime test including a game test fixture|sed -i '1i #include \"game/rules/RuleFixture.h\"' tests/platform/low/LowTest.cpp|tests/platform/low/LowTest.cpp:1: includes tests/game/rules/RuleFixture.h"
  "a cycle in the folder graph|sed -i 's/^fenwold_platform_module(low)/fenwold_platform_module(low USES high)/' platform/CMakeLists.txt|platform/CMakeLists.txt:1: low uses high, which is not declared above it"
  "a folder with no target|mkdir platform/extra; printf '#pragma once\n' >platform/extra/Extra.h|platform/extra has no fenwold_platform_module(extra ...) line"
  "a lower game folder including a higher one|sed -i '1i #include \"game/rules/Rule.h\"' game/base/Base.cpp|game/base/Base.cpp:1: includes game/rules/Rule.h, but game/base uses only: nothing (see game/CMakeLists.txt)"
  "a relative include of a higher game folder|sed -i '1i #include \"../rules/Rule.h\"' game/base/Base.h|game/base/Base.h:1: includes game/rules/Rule.h, but game/base uses only: nothing"
  "a cycle in the game folder graph|sed -i 's/^fenwold_game_module(base)/fenwold_game_module(base USES rules)/' game/CMakeLists.txt|game/CMakeLists.txt:1: base uses rules, which is not declared above it"
  "a game folder with no target|mkdir game/extra; printf '#pragma once\n' >game/extra/Extra.h|game/extra has no fenwold_game_module(extra ...) line"
  "game calling Bullet|sed -i '1i #include <btBulletCollisionCommon.h>' game/rules/Rule.cpp|game/rules/Rule.cpp:1: includes btBulletCollisionCommon.h; only platform/ may call that library"
  "a runtime folder calling a library its target does not link|sed -i '1i #include <recastnavigation/DetourNavMesh.h>' platform/high/High.cpp|the target of platform/high does not link RecastNavigation::"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r name edit expected <<<"$entry"
  make_tree
  eval "$edit"
  set +e
  output="$("$check" "$work/tree" 2>&1)"
  code=$?
  set -e
  if [ -z "$expected" ]; then
    if [ "$code" -ne 0 ]; then
      echo "FAIL: $name: expected a pass, got exit $code:"
      echo "$output"
      failures=$((failures + 1))
    fi
  elif [ "$code" -eq 0 ] || [[ "$output" != *"$expected"* ]]; then
    echo "FAIL: $name: expected exit 1 and '$expected', got exit $code:"
    echo "$output"
    failures=$((failures + 1))
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures of ${#cases[@]} cases failed"
  exit 1
fi
echo "all ${#cases[@]} cases passed"
