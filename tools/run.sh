#!/usr/bin/env bash
# Builds the program and starts it in the working folder run/, on the simulated radio.
#   bash tools/run.sh           the simulated radio (a real one: bash tools/run.sh --radio)
# run/ gets Zuzurivu.ini, SCANWRIGHT.TXT and the sample data files the first time; later runs
# keep whatever the program saved there. Without a display the program runs under Xvfb, saves
# a screenshot and prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSCANWRIGHT_TESTS=OFF >/dev/null
cmake --build build-run -j"$(nproc)" --target scanwright scanwright-sim

mkdir -p run
for file in samples/*; do
    [ -e "run/$(basename "$file")" ] || cp "$file" run/
done
cp SCANWRIGHT.TXT run/
program="$PWD/build-run/src/app/scanwright"
cd run

radio=(--simulate)
if [ "${1:-}" = "--radio" ]; then
    radio=()
    shift
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$program" "${radio[@]}" "$@"
fi
echo "No display: running under Xvfb for a screenshot."
timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$program" "${radio[@]}" --skip-prompt --screenshot "$PWD/screenshot.png" --quit-after-screenshot "$@"
