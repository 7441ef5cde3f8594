# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# shellcheck disable=SC2154 # work and title are the caller's
# Sourced by bench/startup.sh and bench/startup_win32_wine.sh: a private X server for each
# session, and the tables of medians and ratios that both print. The caller sets work (its
# temporary folder) and title (an associative array: each program's name in the tables);
# each program's runs are lines of $work/<name>.txt as bench_launch prints them: first frame
# in microseconds, peak RSS in kilobytes, CPU time in microseconds.

xvfb_pid=
stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    xvfb_pid=
}

# A private X server on the first free display from :90 on, in DISPLAY. -noreset: the
# server would otherwise reset whenever its last client leaves, before every run, and each
# reset costs the next client tens of milliseconds (the keymap is compiled again).
start_xvfb() {
    local n display=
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

median() { # file column
    sort -n -k"$2","$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END {
        print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One session's table: the medians of each program's runs, kept in start, rss and cpu for
# the ratios.
declare -A start=() rss=() cpu=()
session_medians() { # name...
    local name
    start=() rss=() cpu=()
    printf '%-32s %14s %14s %14s\n' program "first frame ms" "peak RSS MB" "CPU ms"
    for name in "$@"; do
        start[$name]=$(median "$work/$name.txt" 1)
        rss[$name]=$(median "$work/$name.txt" 2)
        cpu[$name]=$(median "$work/$name.txt" 3)
        awk -v t="${title[$name]}" -v s="${start[$name]}" -v r="${rss[$name]}" \
            -v c="${cpu[$name]}" \
            'BEGIN { printf "%-32s %14.1f %14.2f %14.1f\n", t, s / 1000, r / 1024, c / 1000 }'
    done
}

# The session's ratio of program a to program b, printed as label and kept under key (one
# word) for the summary.
session_ratio() { # label key a b
    awk -v t="$1" -v k="$2" -v s="${start[$3]}" -v fs="${start[$4]}" -v r="${rss[$3]}" \
        -v fr="${rss[$4]}" -v c="${cpu[$3]}" -v fc="${cpu[$4]}" -v out="$work/ratios.txt" \
        'BEGIN { printf "%-32s %14.3f %14.3f %14.3f\n", t, s / fs, r / fr, c / fc
                 printf "%s %f %f %f\n", k, s / fs, r / fr, c / fc >> out }'
}

# Per ratio and measure, over the sessions: the median of the sessions' ratios, and their
# range.
ratio_summary() { # sessions heading key label [key label...]
    local sessions=$1 heading=$2 key line col cell
    shift 2
    echo
    echo "Over $sessions sessions: median ratio (lowest to highest)"
    printf '%-32s %25s %25s %25s\n' "$heading" "first frame" "peak RSS" "CPU"
    while [ $# -gt 0 ]; do
        key=$1
        line=$(printf '%-32s' "$2")
        shift 2
        for col in 2 3 4; do
            cell=$(awk -v k="$key" -v c="$col" '$1 == k { print $c }' "$work/ratios.txt" |
                sort -g | awk '{ v[NR] = $1 } END {
                    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
                    printf "%.3f (%.3f to %.3f)", m, v[1], v[NR] }')
            line+=$(printf ' %25s' "$cell")
        done
        echo "$line"
    done
}
