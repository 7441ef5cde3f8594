#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up benchmark of the Windows build under Wine, on Xvfb: zumat.exe against a Qt
# window with one Japanese label and against the same window made with Win32 calls only
# (bench/win32_label.cpp), all cross-built by one build with the same flags.
#
#   bench/startup_wine.sh [RUNS [SESSIONS]]  SESSIONS sessions (default 3) of RUNS runs
#                                            (default 10) of each program; medians per
#                                            session, then the middle session's ratio with
#                                            the range of all
#   bench/startup_wine.sh --where [PROGRAM]  one start of PROGRAM (zumat, old, label or
#                                            win32; default zumat) with Wine's time-stamped
#                                            DLL loads, to a log in the build folder
#
# Each run measures the time from the start of the Wine process to the moment the program
# reports its window's first frame (painted and flushed), its peak resident memory and the
# processor time it used; Wine runs the Windows program in that very process. The programs
# take turns, in changing order, so that a busy machine slows all of them alike; ratios,
# not absolute times, are the figures to compare. Each session has an X server of its own
# (-noreset) and starts the Wine prefix's server, its services and the desktop process
# before the first run, as a Windows desktop has them running: no run pays for them.
#
# OLD_ZUMAT=path/to/zumat.exe adds another zumat.exe, such as the one of an earlier Qt, as
# a fourth program; it must have the first-frame probe (a build with -DZUMAT_BENCH=ON, such
# as this script's). The Windows build is BUILD_DIR (default build-windows-bench), against
# the Qt for Windows in ZUMAT_WINDOWS_QT (default: what scripts/windows-qt.sh --path
# names); the launcher is a Linux program of the bench build LAUNCH_BUILD_DIR (default
# build-bench). SKIP_BUILD=1 uses what is there. The Wine prefix is the benchmark's own, BENCH_WINEPREFIX (default
# wine-bench in zumat's cache), never the tests'.
# shellcheck source=../scripts/strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/strict.sh"
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../scripts/common.sh
source "$top/scripts/common.sh"
build=${BUILD_DIR:-$top/build-windows-bench}
launch_build=${LAUNCH_BUILD_DIR:-$top/build-bench}
mode="time"
runs=10
sessions=3
where=zumat
case "${1:-}" in
--where)
    mode=where
    where=${2:-zumat}
    ;;
'') ;;
*)
    runs=$1
    sessions=${2:-3}
    ;;
esac

"$top/scripts/deps.sh" "${BUILD_PACKAGES[@]}" "${WINDOWS_BUILD_PACKAGES[@]}" wine wine64 xvfb
ZUMAT_WINDOWS_QT=${ZUMAT_WINDOWS_QT:-$("$top/scripts/windows-qt.sh" --path)}
export ZUMAT_WINDOWS_QT
prefix=${BENCH_WINEPREFIX:-$ZUMAT_CACHE_DIR/wine-bench}
if [ "${SKIP_BUILD:-0}" != 1 ]; then
    [ -x "$ZUMAT_WINDOWS_QT/bin/qt-cmake" ] || {
        echo "No Qt for Windows in $ZUMAT_WINDOWS_QT (scripts/windows-qt.sh builds it)" >&2
        exit 1
    }
    (cd "$top" && cmake --preset bench -B "$launch_build" >/dev/null)
    cmake --build "$launch_build" --parallel 2 --target bench_launch >/dev/null
    # The build runs a tool of its own under Wine (the window icon's decoder): in this
    # prefix too, so that no test run on the tests' prefix shares a Wine server with it.
    (cd "$top" && cmake --preset windows -B "$build" -DZUMAT_BENCH=ON -DBUILD_TESTING=OFF \
        >/dev/null)
    ZUMAT_WINEPREFIX=$prefix cmake --build "$build" --parallel 2 \
        --target zumat empty_window win32_label >/dev/null
fi

exe() { # target name: the program's path in the build
    local path
    for path in "$build/$1.exe" "$build/qt/$1.exe" "$build/bench/$1.exe"; do
        [ -f "$path" ] && { echo "$path"; return; }
    done
    echo "No $1.exe in $build" >&2
    exit 1
}
launch=$launch_build/bench/bench_launch
names=(zumat label win32)
declare -A program arguments=([label]=--label) title=([zumat]="zumat.exe"
    [old]="old zumat.exe" [label]="Qt window + Japanese label" [win32]="Win32 window + label")
program[zumat]=$(exe zumat)
program[label]=$(exe empty_window)
program[win32]=$(exe win32_label)
if [ -n "${OLD_ZUMAT:-}" ]; then
    # The probe's message is in the program only when it was built in; without it every
    # run would wait for a first frame that is never reported.
    grep -q 'first-frame %lld' "$OLD_ZUMAT" || {
        echo "$OLD_ZUMAT has no first-frame probe: build it with -DZUMAT_BENCH=ON" >&2
        exit 1
    }
    program[old]=$OLD_ZUMAT
    names=(old zumat label win32)
fi
[ "$mode" = where ] && [ -z "${program[$where]:-}" ] && {
    echo "--where takes one of: ${names[*]}" >&2
    exit 2
}

wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64)
wineserver=/usr/lib/wine/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)
# Without Mono, Gecko and the menu builder, which would write menu entries into the home.
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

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
    # shellcheck disable=SC2086 # no arguments or one word
    "$launch" --arrival "$wine" "${program[$1]}" ${arguments[$1]:-}
}

if [ "$mode" = where ]; then
    start_session
    log=$build/where-$where.log
    WINEDEBUG=+timestamp,+loaddll run "$where" >"$work/figures" 2>"$log"
    stop_session
    read -r frame rss cpu <"$work/figures"
    awk -v t="${title[$where]}" -v s="$frame" -v r="$rss" -v c="$cpu" \
        'BEGIN { printf "%s: first frame %.1f ms, peak RSS %.2f MB, CPU %.1f ms\n",
                 t, s / 1000, r / 1024, c / 1000 }'
    echo "Wine's log: $log"
    # The DLLs loaded and unloaded, in milliseconds from the first line of the log (Wine's
    # time stamps are seconds with milliseconds).
    awk -F: '/:trace:loaddll:/ && $1 ~ /^[0-9.]+$/ {
            if (first == "") first = $1
            what = ($0 ~ /Unloaded module/) ? "unloaded" : "loaded"
            dll = $0; sub(/[^"]*"/, "", dll); sub(/".*: */, " (", dll); gsub(/\\\\/, "\\", dll)
            printf "%8.0f ms  %-8s %s)\n", ($1 - first) * 1000, what, dll
        }' "$log"
    exit 0
fi

# The ratios printed: each program against the one below it, when both were measured.
pairs=("zumat old" "zumat win32" "zumat label" "old win32")
measured() { [ -n "${program[$1]:-}" ] && [ -n "${program[$2]:-}" ]; }
echo "Medians of $runs runs of each program per session, under $("$wine" --version) on Xvfb"
echo "Build $build"
for s in $(seq "$sessions"); do
    start_session
    for name in "${names[@]}"; do
        : >"$work/$name.txt"
    done
    for i in $(seq "$runs"); do
        order=("${names[@]}")
        if [ $((i % 2)) -eq 0 ]; then
            order=()
            for name in "${names[@]}"; do
                order=("$name" "${order[@]}")
            done
        fi
        for name in "${order[@]}"; do
            run "$name" >>"$work/$name.txt"
        done
    done
    stop_session

    echo
    echo "Session $s of $sessions"
    session_medians "${names[@]}"
    for pair in "${pairs[@]}"; do
        read -r a b <<<"$pair"
        measured "$a" "$b" || continue
        session_ratio "$a/$b" "$a/$b" "$a" "$b"
    done
done
summary=()
for pair in "${pairs[@]}"; do
    read -r a b <<<"$pair"
    measured "$a" "$b" && summary+=("$a/$b" "$a/$b")
done
ratio_summary "$sessions" ratio "${summary[@]}"
echo
for name in "${names[@]}"; do
    echo "$name: ${title[$name]}"
done
