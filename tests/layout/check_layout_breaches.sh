#!/usr/bin/env bash
# check_layout.sh over a small tree that breaks each rule once and holds each allowed include
# once: it must fail, name every breach and none of the allowed lines.
set -u
here=$(cd "$(dirname "$0")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
put() { mkdir -p "$tree/$(dirname "$1")"; printf '%s\n' "$2" > "$tree/$1"; }

put engine/CMakeLists.txt ''
put engine/README.md ''
put engine/stray.cpp ''
put engine/scene/uses_game.h '#include "src/core/configs/config.h"'
put ecs/uses_app.h '#include "app/run.h"'
put src/core/configs/uses_module.h '#include "src/ui/ui_screen.h"'
put src/core/configs/uses_core.h '#include "src/core/configs/config.h"'
put src/ui/uses_app_core.cpp '#include "src/core/app/game_core.h"'
put src/core/app/uses_module.cpp '#include "src/ui/ui_screen.h"'
put app/uses_app_core.cpp '#include "src/core/app/game_core.h"'
put tests/core/uses_app_core.cpp '#include "src/core/app/game_core.h"'

out=$("$here/check_layout.sh" "$tree")
status=$?
echo "$out"
fail=0
[ "$status" -eq 1 ] || { echo "expected exit status 1, got $status"; fail=1; }
for breach in engine/stray.cpp engine/scene/uses_game.h ecs/uses_app.h \
              src/core/configs/uses_module.h src/ui/uses_app_core.cpp; do
    grep -q "^  $breach" <<<"$out" || { echo "breach not reported: $breach"; fail=1; }
done
for allowed in engine/CMakeLists.txt engine/README.md src/core/configs/uses_core.h \
               src/core/app/uses_module.cpp app/uses_app_core.cpp tests/core/uses_app_core.cpp; do
    if grep -q "^  $allowed" <<<"$out"; then echo "allowed include reported: $allowed"; fail=1; fi
done
exit "$fail"
