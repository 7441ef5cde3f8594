#!/usr/bin/env bash
# Start-up benchmark: zumat against an empty Qt window built the same way, on Xvfb.
#
#   bench/startup.sh [RUNS]          median of RUNS runs (default 15) of each program
#   bench/startup.sh --instructions  instructions to the first frame, under callgrind
#
# Each run measures the time from the start of the process to its window's first frame on
# the screen, its peak resident memory and the processor time it used. The programs take
# turns, in changing order, so that a busy machine slows all of them alike. Ratios, not
# absolute times, are the figures to compare. The build is the bench preset; BUILD_DIR
# picks its directory (default build-bench); SKIP_BUILD=1 uses what is there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../scripts/common.sh
source "$top/scripts/common.sh"
build=${BUILD_DIR:-$top/build-bench}
mode="time"
runs=15
case "${1:-}" in
--instructions) mode=instructions ;;
'') ;;
*) runs=$1 ;;
esac

packages=("${BUILD_PACKAGES[@]}" xvfb xauth)
[ "$mode" = instructions ] && packages+=(valgrind)
"$top/scripts/deps.sh" "${packages[@]}"
if [ "${SKIP_BUILD:-0}" != 1 ]; then
    (cd "$top" && cmake --preset bench -B "$build" >/dev/null)
    cmake --build "$build" --parallel 2 --target zumat empty_window bench_launch >/dev/null
fi

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# A private X server on the first free display from :90 on.
for n in $(seq 90 199); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 50); do
        [ -S "/tmp/.X11-unix/X$n" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -S "/tmp/.X11-unix/X$n" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
        display=$n
        break
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
done
[ -n "${display:-}" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
# Without a session bus Qt's accessibility bridge tries to autolaunch one at the first
# show() and the program waits for that attempt. Point both programs at a bus that is not
# there so that they fail at once, as they would find a running one at once on a desktop.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
mkdir -m 700 "$XDG_RUNTIME_DIR"

names=(zumat empty label)
declare -A command=(
    [zumat]="$build/ui/zumat"
    [empty]="$build/bench/empty_window"
    [label]="$build/bench/empty_window --label"
)
declare -A title=([zumat]="zumat" [empty]="empty Qt window" [label]="empty window + 1 label")

if [ "$mode" = instructions ]; then
    export ZUMAT_BENCH_EXIT_ON_EXPOSE=1
    declare -A ir
    for name in "${names[@]}"; do
        # shellcheck disable=SC2086 # the command carries its arguments
        valgrind --tool=callgrind --callgrind-out-file="$work/$name.%p.out" \
            ${command[$name]} >/dev/null 2>"$work/$name.log"
        # The first "Collected" line is the program's own; later ones come from children
        # forked without exec (D-Bus autolaunch), which copy the parent's counts.
        ir[$name]=$(grep -m1 -o 'Collected : [0-9]*' "$work/$name.log" | grep -o '[0-9]*$')
        printf '%-24s %12d instructions\n' "${title[$name]}" "${ir[$name]}"
    done
    for floor in empty label; do
        awk -v a="${ir[zumat]}" -v b="${ir[$floor]}" -v t="${title[$floor]}" \
            'BEGIN { printf "zumat / %-16s %12.2f x\n", t, a / b }'
    done
    exit 0
fi

# One warm-up run each (file system and font caches), not counted.
for name in "${names[@]}"; do
    # shellcheck disable=SC2086
    "$build/bench/bench_launch" ${command[$name]} >/dev/null
done
for i in $(seq "$runs"); do
    order=("${names[@]}")
    [ $((i % 2)) -eq 0 ] && order=(label empty zumat)
    for name in "${order[@]}"; do
        # shellcheck disable=SC2086
        "$build/bench/bench_launch" ${command[$name]} >>"$work/$name.txt"
    done
done

median() { # file column
    sort -n -k"$2","$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END {
        print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
declare -A start rss cpu
echo "Median of $runs runs each, on Xvfb (xcb), build $build"
printf '%-24s %14s %14s %14s\n' program "first frame ms" "peak RSS MB" "CPU ms"
for name in "${names[@]}"; do
    start[$name]=$(median "$work/$name.txt" 1)
    rss[$name]=$(median "$work/$name.txt" 2)
    cpu[$name]=$(median "$work/$name.txt" 3)
    awk -v t="${title[$name]}" -v s="${start[$name]}" -v r="${rss[$name]}" -v c="${cpu[$name]}" \
        'BEGIN { printf "%-24s %14.1f %14.1f %14.1f\n", t, s / 1000, r / 1024, c / 1000 }'
done
for floor in empty label; do
    awk -v t="${title[$floor]}" -v s="${start[zumat]}" -v fs="${start[$floor]}" \
        -v r="${rss[zumat]}" -v fr="${rss[$floor]}" -v c="${cpu[zumat]}" -v fc="${cpu[$floor]}" \
        'BEGIN { printf "zumat / %-16s %14.2f %14.2f %14.2f\n", t, s / fs, r / fr, c / fc }'
done
