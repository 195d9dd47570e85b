#!/usr/bin/env bash
# Builds a Release tree under build-measure (or $MEASURE_BUILD) and measures, with full data files
# (1000 channels, 20 banks, 1000 trunk IDs, every record set):
#   1. start-up time: MainController construction plus loadMainWindow (bench_startup), goal < 300 ms;
#   2. peak memory of the scanwright program from its start to its main window on the screen,
#      on the simulated radio under Xvfb, goal < 80 MB;
#   3. CPU the program uses over windows of status polling against scanwright-sim running as
#      a separate process, goal < 0.3 % of one core in every window.
#   bash tools/measure.sh                 everything, one 60 s CPU window
#   MEASURE_SECONDS=20 bash tools/measure.sh
#   MEASURE_WINDOWS=15 MEASURE_SECONDS=60 bash tools/measure.sh
#                                         15 consecutive 60 s windows: each one's figure, the max
#                                         and the mean
#   MEASURE_CPU_ONLY=1 ...                only the CPU windows (skips 1. and 2.)
#   MEASURE_BUILD=build-other ...         builds and measures in another tree than build-measure
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${MEASURE_SECONDS:-60}
windows=${MEASURE_WINDOWS:-1}
cpu_only=${MEASURE_CPU_ONLY:-0}

bash tools/deps.sh
build=${MEASURE_BUILD:-build-measure}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSCANWRIGHT_BENCH=ON -DSCANWRIGHT_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target scanwright scanwright-sim bench_startup
program=$root/$build/src/app/scanwright
simulator=$root/$build/src/sim/scanwright-sim
bench=$root/$build/bench/bench_startup

work=$(mktemp -d)
programs=() # ended by the cleanup
servers=()  # xvfb-run: stops its X server once its program has ended, so it is waited for, not killed
cleanup() {
    for pid in "${programs[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${servers[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

folder=$work/full
mkdir -p "$folder"
"$bench" --write-full-files "$folder"
cp SCANWRIGHT.TXT "$folder/"
echo "Full data files in $folder: $(grep -c . "$folder/Pro2052.scb") channels," \
    "$(grep -c . "$folder/Bank.dat") banks, $(grep -c . "$folder/Pro2052.tkb") trunk IDs"

# Runs "$@" in the data folder under Xvfb in the background; the program's own process id lands in
# $1's file.
xvfb_background() {
    local pidfile=$1
    shift
    xvfb-run -a -s "-screen 0 1280x1024x24" \
        bash -c 'cd "$1"; shift; "$@" & echo $! >"$0"; wait $!' "$pidfile" "$folder" "$@" >/dev/null &
    servers+=($!)
    for _ in $(seq 100); do
        if [ -s "$pidfile" ]; then
            programs+=("$(<"$pidfile")")
            return 0
        fi
        sleep 0.1
    done
    echo "The program did not start under Xvfb." >&2
    return 1
}

# utime + stime of a process, in clock ticks (the name in field 2 may hold blanks: skip past it).
cpu_ticks() {
    local stat
    stat=$(<"/proc/$1/stat")
    stat=${stat##*) }
    # shellcheck disable=SC2086
    set -- $stat
    echo $((${12} + ${13}))
}

now() { date +%s.%N; }

if [ "$cpu_only" != 1 ]; then
    echo
    echo "== 1. Start-up time (bench_startup, offscreen, in-memory line) =="
    QT_QPA_PLATFORM=offscreen "$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_filter='^StartUp|^StatusPollTick' 2>/dev/null | tee "$work/bench.txt"
    # The first start of a process, three processes.
    cold_ms=$(for _ in 1 2 3; do
        QT_QPA_PLATFORM=offscreen "$bench" --benchmark_filter='^ColdStartUp' 2>/dev/null |
            awk '/^ColdStartUp/ { printf "%s ", $2 }'
    done)
    warm_ms=$(awk '/^StartUp_median/ { print $2 }' "$work/bench.txt")
    idle_tick_us=$(awk '/^StatusPollTick\/0_median/ { print $2 }' "$work/bench.txt")
    reply_tick_us=$(awk '/^StatusPollTick\/1_median/ { print $2 }' "$work/bench.txt")

    echo
    echo "== 2. Peak memory: scanwright --simulate, start to screenshot, under Xvfb =="
    peak_kb=
    if [ -x /usr/bin/time ]; then # GNU time, Debian package "time"
        (cd "$folder" && timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
            /usr/bin/time -f '%M' -o "$work/peak.txt" \
            "$program" --simulate --skip-prompt --screenshot "$work/shot.png" --quit-after-screenshot >/dev/null)
        peak_kb=$(tail -n 1 "$work/peak.txt")
    else
        # Without GNU time: the kernel's high-water mark, read until the program ends.
        xvfb_background "$work/peak.pid" "$program" --simulate --skip-prompt --screenshot "$work/shot.png" \
            --quit-after-screenshot
        pid=$(<"$work/peak.pid")
        while [ -r "/proc/$pid/status" ]; do
            hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
            [ -n "$hwm" ] && peak_kb=$hwm
            sleep 0.05
        done
    fi
    [ -s "$work/shot.png" ] || echo "warning: the program saved no screenshot" >&2
    echo "max RSS ${peak_kb} kB"
fi

echo
echo "== 3. CPU of the status poll: scanwright on scanwright-sim, $windows window(s) of ${seconds} s, under Xvfb =="
# The line paced at the program's 9600 baud, the radio reporting after a second of quiet.
# MEASURE_SIM_ARGS="--traffic 7": the radio makes traffic (a stop every 2 to 15 s) for the activity log.
# shellcheck disable=SC2086
"$simulator" --baud 9600 --data "$folder" ${MEASURE_SIM_ARGS:-} >"$work/sim.out" &
sim_pid=$!
programs+=("$sim_pid")
for _ in $(seq 100); do
    [ -s "$work/sim.out" ] && break
    sleep 0.1
done
device=$(head -n 1 "$work/sim.out")
[ -n "$device" ] || { echo "scanwright-sim did not start" >&2; exit 1; }
export SCANWRIGHT_PORT1=$device
# The screenshot is only taken once the main window is up, so it shows that start-up went through.
xvfb_background "$work/poll.pid" "$program" --skip-prompt --screenshot "$work/poll.png"
pid=$(<"$work/poll.pid")
sleep 5 # start-up done, the window painted, the radio scanning and reporting
[ -s "$work/poll.png" ] || { echo "The program did not come up on scanwright-sim." >&2; exit 1; }
ticks=$(getconf CLK_TCK)
# Consecutive windows, each one ending where the next begins; one line per window in $work/windows.txt:
# the program's %, the simulator's %.
: >"$work/windows.txt"
wall=$(now)
cpu=$(cpu_ticks "$pid")
sim=$(cpu_ticks "$sim_pid")
for window in $(seq "$windows"); do
    sleep "$seconds"
    [ -r "/proc/$pid/stat" ] || { echo "The program ended during the measurement." >&2; exit 1; }
    end_cpu=$(cpu_ticks "$pid")
    end_sim=$(cpu_ticks "$sim_pid")
    end_wall=$(now)
    awk -v a="$cpu" -v b="$end_cpu" -v c="$sim" -v d="$end_sim" -v t="$ticks" -v w0="$wall" -v w1="$end_wall" \
        'BEGIN { w = w1 - w0; printf "%.3f %.3f\n", (b - a) / t / w * 100, (d - c) / t / w * 100 }' \
        >>"$work/windows.txt"
    read -r program_pct sim_pct < <(tail -n 1 "$work/windows.txt")
    printf 'window %d: program %s %% (%d ticks of %d/s), simulator %s %%\n' \
        "$window" "$program_pct" $((end_cpu - cpu)) "$ticks" "$sim_pct"
    wall=$end_wall
    cpu=$end_cpu
    sim=$end_sim
done
read -r max_pct mean_pct sim_mean_pct < <(awk '
    { if (NR == 1 || $1 > max) max = $1; sum += $1; sim += $2 }
    END { printf "%.3f %.3f %.3f\n", max, sum / NR, sim / NR }' "$work/windows.txt")

echo
echo "== Figures =="
if [ "$cpu_only" != 1 ]; then
    printf 'start-up (construction + loadMainWindow), cold: %sms, warm median: %s ms   (goal < 300 ms)\n' \
        "$cold_ms" "$warm_ms"
    awk -v k="$peak_kb" 'BEGIN { printf "peak memory at start-up: %.1f MB (max RSS %d kB)   (goal < 80 MB)\n", k / 1024, k }'
    printf 'one status poll tick: %s us with nothing waiting, %s us with a channel reply (five a second)\n' \
        "$idle_tick_us" "$reply_tick_us"
fi
printf 'CPU of status polling, program, %% of one core in each %s s window: %s\n' "$seconds" \
    "$(awk '{ printf "%s%s", sep, $1; sep = " " }' "$work/windows.txt")"
printf 'CPU over %d window(s) of %s s: program max %s %%, mean %s %%   (goal < 0.3 %% in every window), simulator mean %s %%\n' \
    "$windows" "$seconds" "$max_pct" "$mean_pct" "$sim_mean_pct"
