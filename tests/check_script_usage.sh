#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every script in scripts/ that a person runs (those with a #! line) answers --help and -h
# with its usage on standard output and status 0, and an unknown option with the usage on
# standard error and status 2; and in doing so runs nothing: no command that installs,
# builds or runs a program is started (stand-ins on the PATH record any call), the clone
# is as it was (git status with the ignored files, and the top folder's entries: no build
# folder appears), and neither zumat's cache nor the temporary folder gets anything.
#
#   tests/check_script_usage.sh [source dir]     (default: the folder above this script)
# shellcheck source=../scripts/strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/strict.sh"
top=$(cd "${1:-$(dirname "$0")/..}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Stand-ins for what installs, builds or runs, each recording its call and failing.
mkdir "$work/bin" "$work/tmp"
for program in apt-get apt-cache sudo dpkg-query cmake ctest cpack make ninja wine wine64 \
    Xvfb xvfb-run weston makensis osslsigncode x86_64-w64-mingw32-objdump wrestool; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit 1\n' "$program" "$work/calls" >"$work/bin/$program"
    chmod +x "$work/bin/$program"
done

snapshot() {
    ls -A "$top"
    if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$top" status --porcelain --ignored
    fi
}
snapshot >"$work/before"

mapfile -t scripts < <(for file in "$top"/scripts/*.sh; do
    if IFS= read -r line <"$file" && [ "${line#\#!}" != "$line" ]; then
        echo "${file#"$top"/}"
    fi
done)
[ ${#scripts[@]} -gt 0 ] || {
    echo "FAIL: no script found in $top/scripts" >&2
    exit 1
}

faults=0
fault() {
    echo "FAIL: $*" >&2
    faults=$((faults + 1))
}
# argument, the status it must end with, the stream the usage goes to
cases=("--help 0 stdout" "-h 0 stdout" "--no-such-option 2 stderr")
for script in "${scripts[@]}"; do
    for case in "${cases[@]}"; do
        read -r argument expected stream <<<"$case"
        status=0
        (cd "$work/tmp" && env PATH="$work/bin:$PATH" HOME="$work/home" \
            XDG_CACHE_HOME="$work/home/.cache" TMPDIR="$work/tmp" \
            bash "$top/$script" "$argument" </dev/null >"$work/stdout" 2>"$work/stderr") ||
            status=$?
        if [ "$stream" = stdout ]; then quiet=stderr; else quiet=stdout; fi
        [ "$status" -eq "$expected" ] ||
            fault "$script $argument ended with status $status, not $expected; it said: $(cat "$work/stdout" "$work/stderr")"
        grep -qF "$script" "$work/$stream" ||
            fault "$script $argument printed no usage naming $script on $stream"
        [ ! -s "$work/$quiet" ] ||
            fault "$script $argument wrote to $quiet: $(cat "$work/$quiet")"
        if [ -s "$work/calls" ]; then
            fault "$script $argument ran: $(cat "$work/calls")"
            rm "$work/calls"
        fi
    done
done
for folder in home cache tmp; do
    if [ -n "$(ls -A "$work/$folder" 2>/dev/null)" ]; then
        fault "the scripts wrote into $folder: $(ls -A "$work/$folder")"
    fi
done
snapshot >"$work/after"
diff "$work/before" "$work/after" >&2 || fault "the clone changed (above: < before, > after)"
echo "${#scripts[@]} scripts answer ${cases[*]%% *} and run nothing"
[ "$faults" -eq 0 ]
