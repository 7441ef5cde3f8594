#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows build made of the system's own controls, measured under Wine on Xvfb against
# the one-label Win32 window (bench/win32_label.cpp), both cross-built by one build with
# the same flags (the windows preset with the first-frame probe, BUILD_DIR, default
# build-windows-bench):
#   - first frame, peak resident memory and processor time of each start, the programs
#     taking turns (bench_launch, built here for Linux);
#   - the processor time zumat.exe uses over 10 s of idling with its window shown, the
#     pointer away from it;
#   - the stripped exe's size.
#
#   bench/startup_win32_wine.sh [RUNS [SESSIONS]]   SESSIONS sessions (default 3) of RUNS
#                                                  runs (default 10) of each program
#
# The Wine prefix is the benchmark's own, BENCH_WINEPREFIX (default /tmp/wine-win32-bench),
# and each session has an X server of its own; a keeper holds the prefix's server and
# desktop open between runs, as a desktop has them running. SKIP_BUILD=1 uses what is there.
# shellcheck source=../scripts/strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/strict.sh"
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build-windows-bench}
runs=${1:-10}
sessions=${2:-3}
prefix=${BENCH_WINEPREFIX:-/tmp/wine-win32-bench}

if [ "${SKIP_BUILD:-0}" != 1 ]; then
    (cd "$top" && cmake --preset windows -B "$build" -DZUMAT_BENCH=ON \
        -DBUILD_TESTING=OFF >/dev/null)
    cmake --build "$build" --parallel 2 --target zumat win32_label >/dev/null
    g++ -O2 -std=c++20 -o "$build/bench_launch" "$top/bench/launch.cpp"
fi
launch=$build/bench_launch
names=(zumat win32)
declare -A program=([zumat]=$build/zumat.exe [win32]=$build/win32_label.exe)
# shellcheck disable=SC2034 # read by startup_common.sh
declare -A title=([zumat]="zumat.exe (system controls)" [win32]="Win32 window + label")

wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64)
wineserver=/usr/lib/wine/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="

work=$(mktemp -d)
# shellcheck source=startup_common.sh
source "$top/bench/startup_common.sh"
# shellcheck source=wine_session.sh
source "$top/bench/wine_session.sh"
cleanup() {
    stop_session
    rm -rf "$work"
}
trap cleanup EXIT

run() { # name: one start of the program, its figures on standard output
    ZUMAT_BENCH_EXIT_ON_EXPOSE=1 "$launch" --arrival "$wine" "${program[$1]}"
}

echo "Medians of $runs runs of each program per session, under $("$wine" --version) on Xvfb"
for s in $(seq "$sessions"); do
    start_session
    for name in "${names[@]}"; do
        : >"$work/$name.txt"
    done
    for i in $(seq "$runs"); do
        order=(zumat win32)
        [ $((i % 2)) -eq 0 ] && order=(win32 zumat)
        for name in "${order[@]}"; do
            run "$name" >>"$work/$name.txt"
        done
    done
    if [ "$s" = 1 ]; then
        # Idle: the window shown, nothing happening, the pointer in a corner away from it.
        xdotool mousemove 1270 1010 2>/dev/null || true
        "$wine" "${program[zumat]}" &
        idle_pid=$!
        sleep 3
        read -ra before < <(cut -d' ' -f14,15 "/proc/$idle_pid/stat")
        sleep 10
        read -ra after < <(cut -d' ' -f14,15 "/proc/$idle_pid/stat")
        kill "$idle_pid" 2>/dev/null || true
        wait "$idle_pid" 2>/dev/null || true
        idle_ticks=$((after[0] + after[1] - before[0] - before[1]))
    fi
    stop_session
    echo
    echo "Session $s of $sessions"
    session_medians "${names[@]}"
    session_ratio "zumat/win32" zumat/win32 zumat win32
done
ratio_summary "$sessions" ratio zumat/win32 zumat/win32
echo
echo "CPU of zumat.exe idling 10 s with its window shown: $idle_ticks ticks of" \
    "$((1000 / $(getconf CLK_TCK))) ms"
stripped=$work/zumat.exe
x86_64-w64-mingw32-strip -o "$stripped" "${program[zumat]}"
icon=$(stat -c %s "$top/packaging/icons/zumat.ico")
echo "zumat.exe stripped: $(stat -c %s "$stripped") bytes (the icon: $icon bytes of them)"
