#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A program under Wine takes no DLL planted beside it or in the folder it is started from,
# under any name it loads at start. The names come from Wine's trace of a start
# (WINEDEBUG=+loaddll): every module the program's process loaded, less the names Windows
# never takes from a program's folder: the KnownDLLs (the list below), ntdll.dll (mapped
# by the kernel), the API sets (api-ms-*, ext-ms-*: the loader maps them to their hosts),
# and Wine's own modules (wine*), which Windows has not. A copy of the test's DLL
# (tests/planted_dll_win.cpp: it writes "<its path>.loaded" when it is loaded) is planted
# under each of those names in the program's folder and in the current folder, and the
# program is started again; every copy that was loaded is reported. A stub that is taken
# may end the program before it loads the rest, so the start is repeated without the
# names taken until a start takes none; that start must show the window (a program with
# a window titled "zumat") or end with status 0 (a program without one).
# First the test shows that it catches a program that takes a planted DLL: a program it
# builds, which imports userenv.dll (no KnownDLL) as zumat.exe imports it, must be
# reported as taking it.
#
#   tests/planted_dll_loaded_wine.sh <program.exe> <planted.dll>
#
# The program's static imports must be KnownDLLs too: Wine takes some DLLs from System32
# that Windows would take from the program's folder.
# Exit status 1 when the program took a planted DLL or imports one that is no KnownDLL.
# Runs on the display DISPLAY names, or on a private Xvfb, in a Wine prefix of its own.
# shellcheck source=../scripts/strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/strict.sh"
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=display.sh
source "$here/display.sh"
# shellcheck source=zumat_window.sh
source "$here/zumat_window.sh"
# shellcheck source=wine_prefix.sh
source "$here/wine_prefix.sh"
program=$(realpath "$1")
planted=$(realpath "$2")
on_a_display "$0" "$@"

# The KnownDLLs of 64-bit Windows 10 and 11: the values of the registry key
# HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs, which the loader maps
# from System32 whatever folder a program is in (the "known DLLs" step of Windows' DLL
# search order).
known_dlls=(advapi32.dll clbcatq.dll combase.dll comdlg32.dll coml2.dll difxapi.dll
    gdi32.dll gdiplus.dll imagehlp.dll imm32.dll kernel32.dll msctf.dll msvcrt.dll
    normaliz.dll nsi.dll ole32.dll oleaut32.dll psapi.dll rpcrt4.dll sechost.dll
    setupapi.dll shcore.dll shell32.dll shlwapi.dll user32.dll wldap32.dll wow64.dll
    wow64cpu.dll wow64win.dll ws2_32.dll)

work=""
pid=""
# shellcheck disable=SC2317 # run by the EXIT trap
finish() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    [ -z "$pid" ] || wait "$pid" 2>/dev/null || true
    [ -z "$work" ] || WINEPREFIX=$ZUMAT_WINEPREFIX wineserver -k 2>/dev/null || true
    [ -z "$work" ] || WINEPREFIX=$ZUMAT_WINEPREFIX timeout 60 wineserver -w 2>/dev/null || true
    [ -z "$work" ] || rm -rf "$work"
}
trap finish EXIT
private_wine_prefix planted-dll

# start <program> <folder> [WINEDEBUG]: starts a copy of the program from <folder>/start
# with <folder>/current as the current folder, waits for its window or its end (30 s at
# most), and ends it; Wine's messages go to <folder>/wine.log. started is "yes" when the
# window showed or the program ended with status 0.
start() {
    local status=0 window
    mkdir -p "$2/start" "$2/current"
    cp "$1" "$2/start/"
    (cd "$2/current" && WINEDEBUG=${3:--all} exec "$here/../scripts/wine-run.sh" \
        "$2/start/${1##*/}" 2>"$2/wine.log") &
    pid=$!
    window=$(zumat_window "$pid")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || status=$?
    pid=""
    WINEPREFIX=$ZUMAT_WINEPREFIX timeout 120 wineserver -k 2>/dev/null || true
    started=no
    if [ -n "$window" ] || [ "$status" = 0 ]; then
        started=yes
    fi
}

# loaded_names <program> <folder>: the names of the modules the program's process loaded at
# its start, in lower case, less the program itself.
loaded_names() {
    local exe
    exe=$(tr '[:upper:]' '[:lower:]' <<<"${1##*/}")
    start "$1" "$2" +pid,+loaddll
    if [ "$started" != yes ]; then
        echo "planted-dll: $exe did not start under Wine: $(tail -n 5 "$2/wine.log")" >&2
        return 1
    fi
    # 0120:0124:trace:loaddll:build_module Loaded L"C:\\windows\\system32\\KERNEL32.dll" at ...
    awk -v exe="$exe" '
        /^[0-9a-f]+:[0-9a-f]+:trace:loaddll:/ && index($0, " Loaded L\"") {
            process = substr($0, 1, index($0, ":") - 1)
            path = substr($0, index($0, " Loaded L\"") + 10)
            n = split(substr(path, 1, index(path, "\"") - 1), parts, "\\\\")
            name = tolower(parts[n])
            if (name == exe) program = process
            else names[process] = names[process] name "\n"
        }
        END { printf "%s", names[program]; exit program == "" }' "$2/wine.log" >"$2/names" || {
        echo "planted-dll: Wine's trace shows no process that loaded $exe" >&2
        return 1
    }
    sort -u "$2/names"
}

# plantable <names...>: those a program's folder could give Windows.
plantable() {
    local name
    for name in "$@"; do
        case $name in
        ntdll.dll | api-ms-* | ext-ms-* | wine*) ;;
        *) [[ " ${known_dlls[*]} " == *" $name "* ]] || echo "$name" ;;
        esac
    done
}

# taken_names <program> <label>: every plantable name the program loads at start that it
# takes from a planted copy, one "name (folder)" a line; fails when it cannot tell.
taken_names() {
    local folder=$work/runs/$2 listing names=() left=() kept=() taken=() round=0 marker name
    listing=$(loaded_names "$1" "$folder/trace") || return 1
    mapfile -t names <<<"$listing"
    mapfile -t left < <(plantable "${names[@]}")
    echo "$2 loads at start: ${names[*]}" >&2
    echo "$2: planted beside it and in the current folder: ${left[*]:-nothing}" >&2
    while :; do
        round=$((round + 1))
        mkdir -p "$folder/$round/start" "$folder/$round/current"
        for name in "${left[@]}"; do
            cp "$planted" "$folder/$round/start/$name"
            cp "$planted" "$folder/$round/current/$name"
        done
        start "$1" "$folder/$round"
        taken=()
        # The marker takes the name the program asked for, in its case.
        while IFS= read -r -d '' marker; do
            name=$(tr '[:upper:]' '[:lower:]' <<<"${marker##*/}")
            name=${name%.loaded}
            taken+=("$name")
            case $marker in
            "$folder/$round/start/"*) echo "$name (the program's folder)" ;;
            *) echo "$name (the current folder)" ;;
            esac
        done < <(find "$folder/$round" -name '*.loaded' -print0 | sort -z)
        [ ${#taken[@]} -gt 0 ] || break
        if [ "$round" -gt "${#names[@]}" ]; then
            echo "planted-dll: $2 still takes planted names after $round starts" >&2
            return 1
        fi
        kept=()
        for name in "${left[@]}"; do
            [[ " ${taken[*]} " == *" $name "* ]] || kept+=("$name")
        done
        left=("${kept[@]}")
    done
    [ "$started" = yes ] || {
        echo "planted-dll: $2 did not start with the names it does not take planted: $(tail -n 5 "$folder/$round/wine.log")" >&2
        return 1
    }
}

# The test catches a program that takes a planted DLL.
cat >"$work/weakened.c" <<'SOURCE'
#include <windows.h>
#include <userenv.h>
int main(void) {
    DWORD size = 0;
    GetProfilesDirectoryW(NULL, &size);
    return size == 0;
}
SOURCE
x86_64-w64-mingw32-gcc -O2 -o "$work/weakened.exe" "$work/weakened.c" -luserenv
report=$(taken_names "$work/weakened.exe" weakened.exe) || exit 1
if ! grep -q "^userenv\.dll (the program's folder)$" <<<"$report"; then
    echo "planted-dll: a program that imports userenv.dll did not take the userenv.dll planted beside it; taken: ${report:-nothing}" >&2
    exit 1
fi
echo "the test catches a program that imports userenv.dll: it took $(paste -sd ',' <<<"$report" | sed 's/,/, /g')"

report=$(taken_names "$program" "${program##*/}") || exit 1
status=0
if [ -n "$report" ]; then
    echo "${program##*/} took planted DLLs:" >&2
    echo "${report//$'\n'/$'\n'  }" | sed '1s/^/  /' >&2
    status=1
else
    echo "${program##*/} took no planted DLL"
fi
# Wine takes some of its own DLLs from System32 even where Windows would take the
# program's copy (a stub dwrite.dll or d3d11.dll beside zumat.exe is not loaded under
# Wine): the program's static imports are read too, and each that is no KnownDLL is one
# that Windows looks for in the program's folder first.
mapfile -t imports < <(x86_64-w64-mingw32-objdump -p "$program" |
    awk '/^\tDLL Name:/ {print tolower($3)}' | sort -u)
mapfile -t foreign < <(plantable "${imports[@]}")
if [ ${#foreign[@]} -gt 0 ]; then
    echo "${program##*/} imports DLLs that are no KnownDLLs, which Windows takes from its folder: ${foreign[*]}" >&2
    status=1
else
    echo "${program##*/} imports KnownDLLs only: ${imports[*]}"
fi
exit "$status"
