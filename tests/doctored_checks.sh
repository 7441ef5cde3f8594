#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The checks of what ships catch what they are there for: each passes on the build's own
# file and fails, saying why, on a copy doctored with one fault.
# - scripts/check-windows-exe.sh on zumat.exe as linked, and on copies of it
#   (tests/doctor_pe.py) whose header says the relocations were stripped, whose base
#   relocation directory is empty, whose .reloc section is gone, which lack a hardening
#   flag, or which import an API set or a DLL that is not Windows' own;
# - scripts/check-build-paths.sh on an installer made from zumat.nsi as it is, and on one
#   whose installer, or whose uninstaller, writes the build folder into the registry, and
#   on one whose installer writes a folder with a space and Japanese letters in its name:
#   the string lies in NSIS's compressed payload, where `strings` on the installer never
#   sees it, and in UTF-16, where `strings` sees no Japanese letter.
#
#   tests/doctored_checks.sh <build folder of the windows preset, its packages built>
#   tests/doctored_checks.sh --exe <zumat.exe>   the exe check only
# shellcheck source=../scripts/strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/strict.sh"
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
# shellcheck source=../scripts/common.sh
source "$top/scripts/common.sh"
check_options --exe -- "$@"
if [ "${1:-}" = --exe ]; then
    [ $# -eq 2 ] || usage_error "--exe takes one program"
    build=""
    exe=$2
else
    [ $# -eq 1 ] || usage_error "takes one build folder"
    build=$(cd "$1" && pwd)
    exe=$build/zumat.exe
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# expect <label> <what the check says, or "" for a pass> <check command...>
expect() {
    local label=$1 says=$2 status=0
    shift 2
    "$@" >"$work/out" 2>&1 || status=$?
    if [ -z "$says" ]; then
        if [ "$status" = 0 ]; then
            pass "$label: passes"
        else
            fail "$label: fails (status $status): $(tail -n 3 "$work/out")"
        fi
    elif [ "$status" = 0 ]; then
        fail "$label: passes, and should have said '$says'"
    elif grep -qF -- "$says" "$work/out"; then
        pass "$label: fails, saying '$says'"
    else
        fail "$label: fails (status $status), but not saying '$says': $(tail -n 3 "$work/out")"
    fi
}

# --- The exe check --------------------------------------------------------------------
# fault|argument|what the check says
pe_faults=(
    "relocs-stripped||RELOCS_STRIPPED in the file header"
    "no-reloc-directory||an empty base relocation directory"
    "no-reloc-section||no .reloc section"
    "dll-flag|0x20|no HIGH_ENTROPY_VA"
    "dll-flag|0x40|no DYNAMIC_BASE"
    "dll-flag|0x100|no NX_COMPAT"
    "time-stamp||the header carries a link time"
    "import|api-ms-win-zumat.dll|imports api-ms-win-zumat.dll"
    "import|userenv.dll|imports userenv.dll"
    "import|comctl32.dll|imports comctl32.dll"
)
expect "check-windows-exe.sh on zumat.exe" "" "$top/scripts/check-windows-exe.sh" "$exe"
for row in "${pe_faults[@]}"; do
    IFS='|' read -r fault argument says <<<"$row"
    copy=$work/$fault${argument:+-$argument}.exe
    python3 "$here/doctor_pe.py" "$exe" "$copy" "$fault" ${argument:+"$argument"}
    expect "check-windows-exe.sh on a copy doctored with $fault${argument:+ $argument}" "$says" \
        "$top/scripts/check-windows-exe.sh" "$copy"
done

# --- The build-path check -------------------------------------------------------------
# The installer made as package.cmake makes it, from its stage, by a copy of zumat.nsi with
# one line added after the line that matches (none: zumat.nsi as it is).
check_build_paths() {
    local version makensis stage row where after folder line says script setup label
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
    makensis=$(sed -n 's/^ZUMAT_MAKENSIS:FILEPATH=//p' "$build/CMakeCache.txt")
    stage=$build/packages/stage
    # A folder of another machine, with a space and Japanese letters in its name, which
    # neither `strings` run (ASCII, Latin-1 UTF-16) holds whole, wherever this build is.
    local elsewhere="/home/ビルド 担当/zumat/build-windows"
    # name|after the line|the folder written and looked for|where the check finds it
    nsis_faults=(
        "none||$build|"
        "installer|^ *WriteUninstaller |$build|setup-installer.exe (its payload): $build"
        "uninstaller|^Section \"Uninstall\"|$build|setup-uninstaller.exe: uninstall.exe (its payload): $build"
        "installer-elsewhere|^ *WriteUninstaller |$elsewhere|setup-installer-elsewhere.exe (its payload): $elsewhere"
    )
    for row in "${nsis_faults[@]}"; do
        IFS='|' read -r where after folder says <<<"$row"
        line="WriteRegStr HKCU \"Software\\zumat\" \"BuiltIn\" \"$folder\""
        script=$work/zumat-$where.nsi
        if [ -n "$after" ]; then
            # awk takes backslashes in -v as escapes; from the environment it takes them as they are.
            after=$after line=$line awk '{print} $0 ~ ENVIRON["after"] {print ENVIRON["line"]; n++}
                END {exit n != 1}' "$top/packaging/windows/zumat.nsi" >"$script" || {
                fail "zumat.nsi has no one line matching '$after' to doctor"
                continue
            }
        else
            cp "$top/packaging/windows/zumat.nsi" "$script"
        fi
        setup=$work/setup-$where.exe
        if ! "${makensis:-makensis}" -V2 -NOCD -INPUTCHARSET UTF8 -DVERSION="$version" \
            -DPUBLISHER="the zumat developers" -DSTAGE="$stage/zumat-$version" \
            -DSHIPPED="$stage/shipped.nsh" -DOUTFILE="$setup" -DSIZE_KB=1 \
            -DICON="$top/packaging/icons/zumat.ico" "$script" >"$work/makensis.log" 2>&1; then
            fail "makensis on the installer with '$folder' in its $where: $(tail -n 5 "$work/makensis.log")"
            continue
        fi
        label="an installer whose ${where%-elsewhere} writes '$folder'"
        [ "$where" != none ] || label="an installer made from zumat.nsi"
        expect "check-build-paths.sh on $label" "$says" "$top/scripts/check-build-paths.sh" \
            -p "$folder" "$setup"
    done
}
[ -z "$build" ] || check_build_paths

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) did not catch what they are there for" >&2
    exit 1
fi
echo "Every check caught its doctored copy."
