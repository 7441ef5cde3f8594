#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the built zumat.exe: a 64-bit GUI program that imports Windows' own DLLs only (Qt
# and the MinGW runtime are linked in), with address-space randomisation (high entropy)
# and DEP, and the icon, version block and manifest among its resources.
#   scripts/check-windows-exe.sh <zumat.exe>
set -euo pipefail
exe=$1
fail() {
    echo "check-windows-exe: $*" >&2
    exit 1
}
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q '^Magic[[:space:]]*020b' <<<"$headers" || fail "not a 64-bit (PE32+) program"
grep -qE '^Subsystem[[:space:]]+00000002' <<<"$headers" || fail "not a GUI-subsystem program"
characteristics=$((16#$(awk '/^DllCharacteristics/ {print $2}' <<<"$headers")))
for flag in HIGH_ENTROPY_VA:0x20 DYNAMIC_BASE:0x40 NX_COMPAT:0x100; do
    ((characteristics & ${flag#*:})) || fail "no ${flag%:*}"
done

# Windows' own DLLs: the system's and the API sets that stand for them.
imports=$(awk '/DLL Name:/ {print tolower($3)}' <<<"$headers" | sort -u)
echo "imports: $(tr '\n' ' ' <<<"$imports")"
while read -r dll; do
    case $dll in
    advapi32.dll | comdlg32.dll | d3d9.dll | d3d11.dll | d3d12.dll | dwmapi.dll | dwrite.dll | \
        dxgi.dll | gdi32.dll | imm32.dll | kernel32.dll | msvcrt.dll | netapi32.dll | ole32.dll | \
        oleaut32.dll | opengl32.dll | setupapi.dll | shell32.dll | shlwapi.dll | user32.dll | \
        userenv.dll | uxtheme.dll | version.dll | winmm.dll | ws2_32.dll | wtsapi32.dll | \
        authz.dll | mpr.dll | ntdll.dll | bcrypt.dll | crypt32.dll | shcore.dll | d2d1.dll | \
        api-ms-win-*.dll) ;;
    *) fail "imports $dll, which is not one of Windows' own" ;;
    esac
done <<<"$imports"

# Resources by type: 14 icon group, 16 version, 24 manifest.
resources=$(wrestool --list "$exe")
for type in 14 16 24; do
    grep -q -- "--type=$type " <<<"$resources" || fail "no resource of type $type"
done
grep -q -- '--type=14 --name=.MAINICON' <<<"$resources" || fail "no icon named MAINICON"
echo "zumat.exe: $(stat -c %s "$exe") bytes, GUI, PE32+, imports and resources as they should be"
