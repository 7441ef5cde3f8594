#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# zumat.exe under Wine runs no DLL planted beside it. The static Qt loads thai.dll by name
# the first time Thai text reaches a field, and opengl32sw.dll as its software OpenGL
# fallback. The test plants a copy of each (tests/planted_dll_win.cpp: a DLL that writes
# "<its path>.loaded" when it is loaded) in the three places Windows' default search
# would look in:
#   - the program's own folder (zumat.exe started from a folder such as Downloads),
#   - the current folder,
#   - a folder on PATH;
# pastes "กขค" (Thai) into the first octet field, reads the field back through the
# clipboard, and fails when any planted copy was loaded or the field does not hold the
# pasted text.
#   tests/planted_dll_wine.sh <zumat.exe> <thai.dll> <opengl32sw.dll>
# Runs on the display DISPLAY names, or on a private Xvfb.
# shellcheck source=../scripts/strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/strict.sh"
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=display.sh
source "$here/display.sh"
# shellcheck source=zumat_window.sh
source "$here/zumat_window.sh"
exe=$(realpath "$1")
dlls=("$(realpath "$2")" "$(realpath "$3")")
on_a_display "$0" "$@"

work=$(mktemp -d)
pid=""
# shellcheck disable=SC2317 # run by the EXIT trap
finish() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    [ -z "$pid" ] || wait "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
start=$work/start
current=$work/current
on_path="$work/on path"
mkdir "$start" "$current" "$on_path"
cp "$exe" "$start/zumat.exe"
for folder in "$start" "$current" "$on_path"; do
    cp "${dlls[@]}" "$folder/"
done
echo "planted thai.dll and opengl32sw.dll in: the program's folder, the current folder, a PATH folder"

# Wine puts WINEPATH in front of the Windows PATH; Z: is the root of the Linux tree.
windows_path="Z:${on_path//\//\\}"
(cd "$current" && WINEPATH=$windows_path exec "$here/../scripts/wine-run.sh" "$start/zumat.exe") &
pid=$!
window=$(zumat_window "$pid")
[ -n "$window" ] || {
    echo "no window titled 'zumat' appeared within 30 s" >&2
    exit 1
}

# The focus starts in the first address field, an octet field. A pasted text is not
# filtered as typed digits are, and a text that is no number stays as it is.
thai=กขค
xdotool windowfocus --sync "$window"
sleep 0.5
printf '%s' "$thai" | xclip -selection clipboard
xdotool key --delay 60 --window "$window" ctrl+v
sleep 0.5
printf '' | xclip -selection clipboard
xdotool key --delay 60 --window "$window" ctrl+a ctrl+c
sleep 0.5
field=$(xclip -o -selection clipboard 2>/dev/null || true)
echo "the field after the paste: '$field'"

kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=""
loaded=$(cd "$work" && find . -name '*.loaded' | sed 's|^\./|  |; s|\.loaded$||' | sort)
status=0
if [ -n "$loaded" ]; then
    echo "zumat.exe loaded planted DLLs:" >&2
    echo "$loaded" >&2
    status=1
else
    echo "no planted DLL was loaded"
fi
if [ "$field" != "$thai" ]; then
    echo "expected the field to hold the pasted '$thai'" >&2
    status=1
fi
exit "$status"
