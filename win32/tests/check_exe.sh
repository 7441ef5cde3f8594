#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks zumat.exe of the Windows build made of the system's own controls: a 64-bit GUI
# program with address-space randomisation (high entropy, relocations kept) and DEP, no
# link time in its header, importing Known DLLs only (Windows takes those from System32
# whatever lies beside the program), the icon, version block and manifest among its
# resources, the stack protector in zumat's own functions, and its stripped size.
#   win32/tests/check_exe.sh <zumat.exe as linked, with its symbols>
#   win32/tests/check_exe.sh --doctored <zumat.exe>   the check must fail on each of
#                                                       several doctored copies
# shellcheck source=../../scripts/strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/strict.sh"
fail() {
    echo "check_exe: $*" >&2
    exit 1
}

if [ "${1:-}" = --doctored ]; then
    exe=$2
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    # Each copy with one fault: name:what python does to the bytes.
    for fault in no-aslr relocs-stripped no-nx foreign-import time-stamp; do
        copy=$work/$fault.exe
        python3 - "$exe" "$copy" "$fault" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
pe = struct.unpack_from("<I", data, 0x3C)[0]
optional = pe + 24
fault = sys.argv[3]
if fault == "no-aslr":
    data[optional + 70] &= ~0x40 & 0xFF
elif fault == "relocs-stripped":
    data[pe + 22] |= 0x01
elif fault == "no-nx":
    data[optional + 71] &= ~0x01 & 0xFF
elif fault == "foreign-import":
    at = data.find(b"IMM32.dll")
    assert at > 0
    data[at:at + 9] = b"WINMM.dll"
elif fault == "time-stamp":
    struct.pack_into("<I", data, pe + 8, 0x5F000000)
open(sys.argv[2], "wb").write(data)
PY
        if "$0" "$copy" >"$work/out" 2>&1; then
            cat "$work/out"
            fail "a copy with the fault '$fault' passed"
        fi
        echo "doctored ($fault): $(tail -1 "$work/out")"
    done
    exit 0
fi

exe=$1
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q '^Magic[[:space:]]*020b' <<<"$headers" || fail "not a 64-bit (PE32+) program"
grep -qE '^Subsystem[[:space:]]+00000002' <<<"$headers" || fail "not a GUI-subsystem program"
characteristics=$((16#$(awk '/^DllCharacteristics/ {print $2}' <<<"$headers")))
for flag in HIGH_ENTROPY_VA:0x20 DYNAMIC_BASE:0x40 NX_COMPAT:0x100; do
    ((characteristics & ${flag#*:})) || fail "no ${flag%:*}"
done
# Randomisation needs the relocations: a file whose header says they were stripped loads
# at its preferred address only.
file_flags=$(($(awk '/^Characteristics/ {print $2; exit}' <<<"$headers")))
((file_flags & 0x1)) && fail "relocations stripped (IMAGE_FILE_RELOCS_STRIPPED): no ASLR"
sections=$(x86_64-w64-mingw32-objdump -h "$exe")
grep -q ' \.reloc ' <<<"$sections" || fail "no relocation section"
# No link time: the same commit gives the same bytes.
grep -qE '^Time/Date[[:space:]]+Thu Jan  1 00:00:00 1970$' <<<"$headers" ||
    fail "the header carries a link time: $(grep '^Time/Date' <<<"$headers")"

# Known DLLs only, by their exact names (Windows 10's list, of which zumat needs these).
imports=$(awk '/DLL Name:/ {print tolower($3)}' <<<"$headers" | sort -u)
echo "imports: $(tr '\n' ' ' <<<"$imports")"
while read -r dll; do
    case $dll in
    kernel32.dll | user32.dll | gdi32.dll | imm32.dll | msvcrt.dll) ;;
    *) fail "imports $dll, which is not a Known DLL of the ones zumat needs" ;;
    esac
done <<<"$imports"

# Resources by type: 14 icon group, 16 version, 24 manifest.
resources=$(wrestool --list "$exe")
for type in 14 16 24; do
    grep -q -- "--type=$type " <<<"$resources" || fail "no resource of type $type"
done
grep -q -- '--type=14 --name=.MAINICON' <<<"$resources" || fail "no icon named MAINICON"

# The stack protector in zumat's own functions (the window's T-classes, the front-end's).
guarded=$(x86_64-w64-mingw32-objdump -d --no-show-raw-insn "$exe" | awk '
    /^[0-9a-f]+ <.*>:$/ { name = $2; next }
    /call.*<__stack_chk_fail>/ { guard[name] = 1 }
    END { for (f in guard) print f }' | grep -cE '^<_ZN(K)?[0-9]+(T[A-Za-z0-9_]+)' || true)
[ "$guarded" -gt 0 ] || fail "no function of zumat's has the stack protector"

stripped=$(mktemp)
trap 'rm -f "$stripped"' EXIT
x86_64-w64-mingw32-strip -o "$stripped" "$exe"
size=$(stat -c %s "$stripped")
((size <= 300 * 1024)) || fail "stripped, zumat.exe is $size bytes, over 300 KB"
echo "zumat.exe: $size bytes stripped, GUI, PE32+, ASLR (high entropy) and DEP, no link time," \
    "Known DLL imports only, resources as they should be, stack protector in $guarded of zumat's functions"
