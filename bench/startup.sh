#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up benchmark: zumat against two floors built the same way, on Xvfb.
#
#   bench/startup.sh [RUNS [SESSIONS]]  SESSIONS sessions (default 3) of RUNS runs (default
#                                       15) of each program; medians per session, then the
#                                       middle session's ratio with the range of all
#   bench/startup.sh --instructions     instructions to the first frame, under callgrind
#
# The floors: an empty Qt window of zumat's size and title, and the same window with one
# Japanese label in zumat's window font (IPAPGothic, 12 px), the least any window with
# Japanese text pays. Each run measures the time from the start of the process to its
# window's first frame on the screen, its peak resident memory and the processor time it
# used. The programs take turns, in changing order, so that a busy machine slows all of
# them alike; ratios, not absolute times, are the figures to compare. Each session has an
# X server of its own, started with -noreset so that no run pays for a server reset.
#
# The build is the bench preset; BUILD_DIR picks its directory (default build-bench);
# SKIP_BUILD=1 uses what is there. ZUMAT=path measures another build of
# the program (one with the first-frame probe) against the same floors. PROFILE_DIR=dir
# keeps the callgrind files of --instructions there, for callgrind_annotate.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../scripts/common.sh
source "$top/scripts/common.sh"
build=${BUILD_DIR:-$top/build-bench}
mode="time"
runs=15
sessions=3
case "${1:-}" in
--instructions) mode=instructions ;;
'') ;;
*)
    runs=$1
    sessions=${2:-3}
    ;;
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
stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    xvfb_pid=
}
cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

# A private X server on the first free display from :90 on. -noreset: the server would
# otherwise reset whenever its last client leaves, before every run, and each reset costs
# the next client tens of milliseconds (the keymap is compiled again).
start_xvfb() {
    local n
    display=
    for n in $(seq 90 199); do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null &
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
        stop_xvfb
    done
    [ -n "$display" ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$display"
}
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
# Without a session bus Qt's accessibility bridge tries to autolaunch one at the first
# show() and the program waits for that attempt. Point the programs at a bus that is not
# there so that they fail at once, as they would find a running one at once on a desktop.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
mkdir -m 700 "$XDG_RUNTIME_DIR"

names=(zumat empty label)
declare -A command=(
    [zumat]="${ZUMAT:-$build/ui/zumat}"
    [empty]="$build/bench/empty_window"
    [label]="$build/bench/empty_window --label"
)
declare -A title=([zumat]="zumat" [empty]="empty Qt window" [label]="window + Japanese label")

if [ "$mode" = instructions ]; then
    start_xvfb
    export ZUMAT_BENCH_EXIT_ON_EXPOSE=1
    out=${PROFILE_DIR:-$work}
    mkdir -p "$out"
    declare -A ir
    for name in "${names[@]}"; do
        # shellcheck disable=SC2086 # the command carries its arguments
        valgrind --tool=callgrind --callgrind-out-file="$out/$name.%p.out" \
            ${command[$name]} >/dev/null 2>"$work/$name.log"
        # The first "Collected" line is the program's own; later ones come from children
        # forked without exec (D-Bus autolaunch), which copy the parent's counts.
        ir[$name]=$(grep -m1 -o 'Collected : [0-9]*' "$work/$name.log" | grep -o '[0-9]*$')
        printf '%-24s %12d instructions\n' "${title[$name]}" "${ir[$name]}"
    done
    for floor in empty label; do
        awk -v a="${ir[zumat]}" -v b="${ir[$floor]}" -v t="${title[$floor]}" \
            'BEGIN { printf "zumat / %-24s %8.3f x\n", t, a / b }'
    done
    exit 0
fi

median() { # file column
    sort -n -k"$2","$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END {
        print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "Medians of $runs runs of each program per session, on Xvfb (xcb), build $build"
for s in $(seq "$sessions"); do
    start_xvfb
    for name in "${names[@]}"; do
        : >"$work/$name.txt"
        # One warm-up run each (file system and font caches, the server's keymap), not counted.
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
    stop_xvfb

    declare -A start=() rss=() cpu=()
    echo
    echo "Session $s of $sessions"
    printf '%-32s %14s %14s %14s\n' program "first frame ms" "peak RSS MB" "CPU ms"
    for name in "${names[@]}"; do
        start[$name]=$(median "$work/$name.txt" 1)
        rss[$name]=$(median "$work/$name.txt" 2)
        cpu[$name]=$(median "$work/$name.txt" 3)
        awk -v t="${title[$name]}" -v s="${start[$name]}" -v r="${rss[$name]}" \
            -v c="${cpu[$name]}" \
            'BEGIN { printf "%-32s %14.1f %14.2f %14.1f\n", t, s / 1000, r / 1024, c / 1000 }'
    done
    for floor in empty label; do
        awk -v t="${title[$floor]}" -v s="${start[zumat]}" -v fs="${start[$floor]}" \
            -v r="${rss[zumat]}" -v fr="${rss[$floor]}" -v c="${cpu[zumat]}" \
            -v fc="${cpu[$floor]}" -v f="$floor" \
            'BEGIN { printf "zumat / %-24s %14.3f %14.3f %14.3f\n", t, s / fs, r / fr, c / fc
                     printf "%s %f %f %f\n", f, s / fs, r / fr, c / fc >> "'"$work/ratios.txt"'" }'
    done
done

# Per floor and measure: the median of the sessions' ratios, and their range.
echo
echo "Over $sessions sessions: median ratio (lowest to highest)"
printf '%-32s %25s %25s %25s\n' "zumat / floor" "first frame" "peak RSS" "CPU"
for floor in empty label; do
    line=$(printf 'zumat / %-24s' "${title[$floor]}")
    for col in 2 3 4; do
        cell=$(awk -v f="$floor" -v c="$col" '$1 == f { print $c }' "$work/ratios.txt" | sort -g |
            awk '{ v[NR] = $1 } END {
                m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
                printf "%.3f (%.3f to %.3f)", m, v[1], v[NR] }')
        line+=$(printf ' %25s' "$cell")
    done
    echo "$line"
done
