#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What zumat.exe reads at start, under Wine: a copy of it in a folder of its own (a space in
# the name), started from another folder, until its window shows and for a second more,
# with Wine's file trace on. Every path Windows was asked to open or look up must lie in
# zumat's folder, the Windows folder or the user's profile: nothing on a path that names
# the build machine, nothing in the folder it was started
# from, nothing on PATH. The folder it was started from may be opened itself (Wine does
# that for the current folder), not looked into; what Wine reads for itself (its fonts from
# the Unix font folders, wine.inf, its prefix's update stamp) is not zumat's doing.
#   tests/file_trace_wine.sh <zumat.exe>
# Runs on the display DISPLAY names, or on a private Xvfb.
# shellcheck source=../scripts/strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/strict.sh"
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=display.sh
source "$here/display.sh"
# shellcheck source=zumat_window.sh
source "$here/zumat_window.sh"
exe=$1
on_a_display "$0" "$@"

run=$here/../scripts/wine-run.sh
prefix=$("$run" --prefix)
drive_c=$prefix/drive_c
folder="zumat trace $$"
start="zumat start $$"
rm -rf "${drive_c:?}/$folder" "${drive_c:?}/$start"
mkdir -p "$drive_c/$folder" "$drive_c/$start"
cp "$exe" "$drive_c/$folder/zumat.exe"
trace=$(mktemp)
# shellcheck disable=SC2317 # run by the EXIT trap
finish() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -rf "${drive_c:?}/$folder" "${drive_c:?}/$start" "$trace"
}
pid=""
trap finish EXIT

(cd "$drive_c/$start" && WINEDEBUG=+file exec "$run" "C:\\$folder\\zumat.exe") 2>"$trace" &
pid=$!
window=$(zumat_window "$pid")
[ -n "$window" ] || {
    echo "no window titled 'zumat' appeared within 30 s" >&2
    exit 1
}
sleep 1
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""

# Every NT path the program asked for: \??\C:\..., lower-cased, without the \??\ prefix.
paths=$(grep -o 'nt_to_unix_file_name_no_root L"\\\\??\\\\[^"]*"' "$trace" |
    sed -e 's/^nt_to_unix_file_name_no_root L"\\\\??\\\\//' -e 's/"$//' -e 's/\\\\/\\/g' |
    tr '[:upper:]' '[:lower:]' | sort -u)
[ -n "$paths" ] || {
    echo "Wine's file trace shows no path at all: is the trace channel there?" >&2
    exit 1
}
user=$(id -un | tr '[:upper:]' '[:lower:]')
zumat_dir="c:\\${folder,,}"
start_dir="c:\\${start,,}"
wine_stamp="z:$(tr '/[:upper:]' '\\[:lower:]' <<<"$prefix")\\.update-timestamp"
outside=$(while IFS= read -r path; do
    case $path in
    "$zumat_dir" | "$zumat_dir\\"*) ;;
    c:\\windows | c:\\windows\\*) ;;
    "c:\\users\\$user" | "c:\\users\\$user\\"*) ;;
    "$start_dir" | "$start_dir\\") ;; # the current folder itself, as Wine opens it
    ?: | ?:\\) ;;                       # a drive's root, as a path is resolved
    pipe\\* | nul | conin\$ | conout\$) ;;
    # Wine itself, where Windows has the files in its own folder: the fonts it takes from
    # the Unix font folders, its wine.inf and its prefix's update stamp.
    unix\\* | z:\\usr\\share\\fonts\\* | z:\\usr\\share\\wine\\*) ;;
    "$wine_stamp") ;;
    *) echo "$path" ;;
    esac
done <<<"$paths")
echo "$(wc -l <<<"$paths") paths looked up; in zumat's folder:"
grep -F "$zumat_dir" <<<"$paths" || true
if [ -n "$outside" ]; then
    echo "zumat.exe looked outside its folder, the Windows folder and the profile:" >&2
    echo "$outside" >&2
    exit 1
fi
echo "every path lies in zumat's folder, the Windows folder or the profile"
