#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the real program on a headless Wayland compositor (weston) and reads its side of
# the Wayland conversation (WAYLAND_DEBUG=client): it must pick the Wayland platform by
# itself, announce the app id io.github.zumat, ask for a fixed 316 x 200 window, map its
# surface, keep running and print nothing else. Two starts: as Qt does on weston, which
# draws no frames for its clients (Qt draws its own title bar around the 316 x 200), and
# without Qt's frame, as under a compositor that draws the frames, where the mapped
# surface is exactly 316 x 200.
#
#   smoke_wayland.sh <zumat>      (exit 77, a skip, when weston is not installed)
set -u
exe=$1
command -v weston >/dev/null || {
    echo "weston is not installed: skipping the Wayland smoke test"
    exit 77
}

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=zumat-smoke
weston_pid=""
zumat_pid=""
cleanup() {
    [ -z "$zumat_pid" ] || kill "$zumat_pid" 2>/dev/null
    [ -z "$weston_pid" ] || kill "$weston_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# --no-config: the machine's weston.ini plays no part.
weston --no-config --backend=headless-backend.so --socket="$socket" --idle-time=0 \
    >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 1 100); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || {
    echo "weston did not open its socket within 10 s:" >&2
    cat "$work/weston.log" >&2
    exit 1
}

# mapped_size <log>: "<width> <height>" of the first buffer the toplevel's surface commits
# after acknowledging its first configure, which is when the compositor maps it.
mapped_size() {
    awk '
        match($0, /create_buffer\(new id wl_buffer@[0-9]+, [0-9]+, [0-9]+, [0-9]+/) {
            split(substr($0, RSTART, RLENGTH), f, /[@(, ]+/)
            size[f[5]] = f[7] " " f[8]
        }
        match($0, /get_xdg_surface\(new id xdg_surface@[0-9]+, wl_surface@[0-9]+/) {
            split(substr($0, RSTART, RLENGTH), f, /@/)
            surface = "wl_surface@" f[3]
        }
        surface != "" && index($0, "-> xdg_surface@") && index($0, ".ack_configure(") { acked = 1 }
        acked && index($0, "-> " surface ".attach(wl_buffer@") {
            match($0, /wl_buffer@[0-9]+/)
            pending = size[substr($0, RSTART + 10, RLENGTH - 10)]
        }
        pending != "" && index($0, "-> " surface ".commit()") { print pending; exit }
    ' "$1"
}

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# run <label> <expected mapped size or ""> [VAR=value...]
run() {
    local label=$1 want=$2 log=$work/zumat.log got="" line
    shift 2
    env -u DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE WAYLAND_DISPLAY="$socket" \
        WAYLAND_DEBUG=client "$@" "$exe" >"$log" 2>&1 &
    zumat_pid=$!
    for _ in $(seq 1 100); do
        got=$(mapped_size "$log")
        [ -n "$got" ] && break
        kill -0 "$zumat_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$got" ]; then
        fail "$label: no surface mapped within 10 s"
        grep -v '^\[ *[0-9.]*\]' "$log" >&2
    else
        echo "$label: surface mapped at $got"
        [ -z "$want" ] || [ "$got" = "$want" ] || fail "$label: mapped surface is $got, not $want"
    fi
    grep -qF '.set_app_id("io.github.zumat")' "$log" || fail "$label: no app id io.github.zumat"
    { grep -qF '.set_min_size(316, 200)' "$log" && grep -qF '.set_max_size(316, 200)' "$log"; } ||
        fail "$label: the window does not ask for a fixed 316 x 200"
    kill -0 "$zumat_pid" 2>/dev/null || fail "$label: the program ended by itself"
    kill "$zumat_pid" 2>/dev/null
    wait "$zumat_pid" 2>/dev/null
    zumat_pid=""
    # Everything but the protocol trace is a message from Qt or the program.
    while IFS= read -r line; do
        fail "$label: printed: $line"
    done < <(grep -v '^\[ *[0-9.]*\]' "$log")
}

run "Wayland, Qt's own frame" ""
run "Wayland, no client frame" "316 200" QT_WAYLAND_DISABLE_WINDOWDECORATION=1

[ "$failures" -eq 0 ] || exit 1
