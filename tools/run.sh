#!/usr/bin/env bash
# Builds the program and starts it in the working folder run/, on the simulated radio.
#   bash tools/run.sh           the simulated radio (a real one: bash tools/run.sh --radio)
# The simulated radio makes traffic (SCANWRIGHT_TRAFFIC_SEED, 2052 unless set), so that the Activity
# page fills as it scans.
# run/ gets Zuzurivu.ini, SCANWRIGHT.TXT and the sample data files the first time; later runs
# keep whatever the program saved there. Without a display the program runs under Xvfb, saves
# a screenshot and prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSCANWRIGHT_TESTS=OFF >/dev/null
cmake --build build-run -j"$(nproc)" --target scanwright scanwright-sim
simulator="$PWD/build-run/src/sim/scanwright-sim"

mkdir -p run
for file in samples/*; do
    [ -e "run/$(basename "$file")" ] || cp "$file" run/
done
cp SCANWRIGHT.TXT run/
program="$PWD/build-run/src/app/scanwright"
cd run

if [ "${1:-}" = "--radio" ]; then
    shift
else
    # The simulated radio as a program of its own, on the channels of run/, making traffic; ports 1
    # and 2 name its pseudo-terminal.
    coproc SIM { exec "$simulator" --data "$PWD" --traffic "${SCANWRIGHT_TRAFFIC_SEED:-2052}"; }
    trap 'kill "$SIM_PID" 2>/dev/null || true' EXIT
    read -r device <&"${SIM[0]}"
    export SCANWRIGHT_PORT1="$device" SCANWRIGHT_PORT2="$device"
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    "$program" "$@"
    exit
fi
echo "No display: running under Xvfb for a screenshot."
timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$program" --skip-prompt --screenshot "$PWD/screenshot.png" --quit-after-screenshot "$@"
