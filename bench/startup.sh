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
# shellcheck source=../scripts/strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/strict.sh"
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
# shellcheck source=startup_common.sh
source "$top/bench/startup_common.sh"
cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
# Without a session bus Qt's accessibility bridge tries to autolaunch one at the first
# show() and the program waits for that attempt. Point the programs at a bus that is not
# there so that they fail at once, as they would find a running one at once on a desktop.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
mkdir -m 700 "$XDG_RUNTIME_DIR"

names=(zumat empty label)
declare -A command=(
    [zumat]="${ZUMAT:-$build/qt/zumat}"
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

    echo
    echo "Session $s of $sessions"
    session_medians "${names[@]}"
    for floor in empty label; do
        session_ratio "zumat / ${title[$floor]}" "$floor" zumat "$floor"
    done
done
ratio_summary "$sessions" "zumat / floor" empty "zumat / ${title[empty]}" \
    label "zumat / ${title[label]}"
