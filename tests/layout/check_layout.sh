#!/usr/bin/env bash
# The layout's include rules, checked over the source tree (the first argument):
# - engine/ holds no file at its top level but CMakeLists.txt and README.md: code lives in the
#   subsystem folders;
# - engine/ and ecs/ include nothing of src/ or app/;
# - src/core/ outside src/core/app/ includes no other module of src/;
# - nothing includes src/core/app/ but app/, the tests and src/core/app/ itself.
# Every breach is printed as file:line:include, under the rule it breaks.
set -u
root=${1:?usage: check_layout.sh SOURCE_DIR}
cd "$root" || exit 2
failed=0

breach() {  # the rule, then the offending lines
    if [ -n "$2" ]; then
        echo "$1:"
        echo "$2" | sed 's/^/  /'
        failed=1
    fi
}

includes() {  # folders; prints file:line:#include "..."
    grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
        "$@" 2>/dev/null
}

breach "engine/ keeps code in its subsystem folders, not at its top level" \
    "$(find engine -maxdepth 1 -type f ! -name CMakeLists.txt ! -name README.md | sort)"

breach "engine/ and ecs/ include nothing of src/ or app/" \
    "$(includes engine ecs | grep -E '"(src|app)/')"

breach "src/core/ outside src/core/app/ includes no other module of src/" \
    "$(includes src/core | grep -v '^src/core/app/' | grep -E '"src/' | grep -vE '"src/core/')"

breach "only app/ and the tests include the application core (src/core/app/)" \
    "$(includes src engine ecs tools bench fuzz catalogue | grep -v '^src/core/app/' |
       grep -E '"src/core/app/')"

exit "$failed"
