#!/usr/bin/env bash
# Checks that each layer of src/ includes only its own headers and those of the layers below it,
# the arrows the CMake libraries link along. Every layer may use facts/, the header-only facts about the
# radio that more than one layer counts with. Prints every include that crosses an arrow the wrong
# way and fails if there is one.
#   bash tools/check_layers.sh [SOURCE_ROOT]
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root/src"

declare -A allowed=(
    [facts]="facts"
    [db]="db facts"
    [link]="link facts"
    [exchange]="exchange db link facts"
    [radio]="radio db link facts"
    [transfer]="transfer radio db link facts"
    [search]="search radio db link facts"
    [activity]="activity radio db link facts"
    [sim]="sim db facts"
    [rigctl]="rigctl radio db link facts"
    [cli]="cli activity exchange transfer radio db link scanwright facts"
    [app]="app activity search transfer rigctl exchange radio db link scanwright facts"
)
# The program's entry point starts the command line and the simulated radio as well as the window.
entry_allowed="${allowed[app]} cli sim"

status=0
for layer in "${!allowed[@]}"; do
    [ -d "$layer" ] || continue
    while IFS=: read -r file line text; do
        target=${text#*\"}
        target=${target%%/*}
        permitted=" ${allowed[$layer]} "
        [ "$file" = app/main.cpp ] && permitted=" $entry_allowed "
        if [[ "$permitted" != *" $target "* ]]; then
            echo "src/$file:$line: the $layer layer includes $target/: ${text}"
            status=1
        fi
    done < <(grep -rnE '^#include "[a-z_]+/' "$layer" || true)
done
for layer in */; do
    layer=${layer%/}
    if [ -z "${allowed[$layer]+set}" ]; then
        echo "src/$layer/ is a layer this check does not know: give it its arrows here."
        status=1
    fi
done
[ "$status" = 0 ] && echo "Every layer includes only its own headers and those below it."
exit "$status"
