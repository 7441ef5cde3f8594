# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# shellcheck disable=SC2154 # wine, wineserver, prefix, work and names are the caller's
# Sourced by the Windows start-up benchmark
# (bench/startup_win32_wine.sh), after startup_common.sh: a session of runs under Wine, on a
# private X server, with the prefix's server and desktop kept running between the runs.
# The caller sets wine and wineserver (the programs), prefix, work, names (the programs'
# names) and run (a function: one start of the named program, its figures on standard
# output).

keeper=
stop_session() {
    # The keeper ends when its input closes; the prefix's server then ends the services
    # and the desktop it started for this display, and itself.
    if [ -n "$keeper" ]; then
        exec {keeper}>&-
        keeper=
        "$wineserver" -k 2>/dev/null || true
        "$wineserver" -w 2>/dev/null || true
    fi
    stop_xvfb
}
# A private X server, then the prefix's Wine server kept running (-p) and a program that
# holds the desktop open: Wine ends its desktop process a moment after the last program
# has gone, and the next program would start it again. The keeper is a console program
# waiting for input that never comes (pause), with no window.
start_session() {
    start_xvfb
    if [ ! -f "$prefix/system.reg" ]; then
        echo "Setting up the Wine prefix $prefix"
        "$wine" wineboot --init >"$work/prefix.log" 2>&1 || {
            cat "$work/prefix.log" >&2
            exit 1
        }
    fi
    # Whatever still runs in the prefix (the build's tool, the set-up) has another display
    # or none.
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
    "$wineserver" -p </dev/null >/dev/null 2>&1
    # Every program's window managed, as on a desktop (scripts/wine-run.sh, which may
    # have made this prefix for the build, leaves only zumat.exe's managed).
    "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d Y /f >/dev/null 2>&1
    rm -f "$work/keep"
    mkfifo "$work/keep"
    "$wine" cmd.exe /c pause <"$work/keep" >/dev/null 2>&1 &
    exec {keeper}>"$work/keep"
    # One warm-up run each (file system and font caches, the desktop), not counted.
    local name
    for name in "${names[@]}"; do
        run "$name" >/dev/null
    done
}
