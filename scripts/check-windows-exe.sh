#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the built zumat.exe: a 64-bit GUI program with address-space randomisation (high
# entropy) that the loader can apply (its base relocations kept) and DEP, no link time in
# its header, importing Known DLLs only (Windows takes those from System32 whatever lies
# beside the program; the MinGW runtime is linked in), the icon (with its sizes), version
# block and manifest among its resources, the stack protector in zumat's own functions,
# and at most 300 KB stripped. tests/doctored_checks.sh makes it fail on copies doctored
# one fault at a time.
#   scripts/check-windows-exe.sh <zumat.exe as linked, with its symbols>
#   scripts/check-windows-exe.sh --help    this text
# shellcheck source=strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/strict.sh"
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
check_options -- "$@"
[ $# -eq 1 ] || usage_error "takes one program, not $# arguments"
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
# DYNAMIC_BASE only asks for a random address: the loader can move the program only with its
# base relocations, and keeps a program whose header says they were stripped where it was
# linked.
file_characteristics=$(($(awk '/^Characteristics/ {print $2}' <<<"$headers")))
if ((file_characteristics & 0x0001)); then
    fail "RELOCS_STRIPPED in the file header: the program cannot be moved, ASLR does not apply"
fi
x86_64-w64-mingw32-objdump -h "$exe" | awk '$2 == ".reloc" {found = 1} END {exit !found}' ||
    fail "no .reloc section: the program cannot be moved, ASLR does not apply"
relocations=$(awk '/^Entry 5 .*Base Relocation Directory/ {print $3}' <<<"$headers")
if [ -z "$relocations" ] || ((16#$relocations == 0)); then
    fail "an empty base relocation directory: the program cannot be moved, ASLR does not apply"
fi
# No link time: the same commit gives the same bytes.
grep -qE '^Time/Date[[:space:]]+Thu Jan  1 00:00:00 1970$' <<<"$headers" ||
    fail "the header carries a link time: $(grep '^Time/Date' <<<"$headers")"

# Known DLLs only, by their exact names (of Windows 10's list, the ones zumat needs): any
# other DLL is loaded at run time, from System32, once the library search is limited.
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

# The icon group: the classic 32 x 32 image in 16 colours, its bytes as they always were,
# and true-colour images at the sizes Windows 10 and 11 show.
icon_group=$(mktemp)
trap 'rm -f "$icon_group" "$icon_group.exe"' EXIT
wrestool -x --type=14 --name=MAINICON "$exe" >"$icon_group"
icons=$(icotool -l "$icon_group")
echo "MAINICON: $(awk -F '[ =]' '{printf "%sx%s %s-bit; ", $5, $7, $9}' <<<"$icons")"
for image in 32:4 16:32 20:32 24:32 40:32 48:32 64:32 256:32; do
    size=${image%:*}
    grep -q -- "--width=$size --height=$size --bit-depth=${image#*:} " <<<"$icons" ||
        fail "MAINICON has no ${size} x $size image of ${image#*:} bits a pixel"
done
# Any other image, a true-colour 32 x 32 one above all, would take the classic one's place.
[ "$(wc -l <<<"$icons")" = 8 ] || fail "MAINICON holds other images than these 8"
classic=$(sed -n 's/^--icon --index=\([0-9]*\) --width=32 --height=32 --bit-depth=4 .*/\1/p' \
    <<<"$icons")
# The image's size and offset in the extracted .ico's directory entry.
read -r bytes offset < <(od -An -tu4 -j $((6 + 16 * (classic - 1) + 8)) -N 8 "$icon_group")
# head, first in the pipe, stops by itself; tail reads all it is given.
sum=$(head -c $((offset + bytes)) "$icon_group" | tail -c "$bytes" | sha256sum)
[ "${sum%% *}" = 8504f8ee8bed1b8fa3ccc90f7f5bf3c4d134a8d1d65fbb19362aa0561937c86e ] ||
    fail "MAINICON's 32 x 32 16-colour image is not the classic one"

# The stack protector in zumat's own functions (the window's T-classes, the front-end's).
guarded=$(x86_64-w64-mingw32-objdump -d --no-show-raw-insn "$exe" | awk '
    /^[0-9a-f]+ <.*>:$/ { name = $2; next }
    /call.*<__stack_chk_fail>/ { guard[name] = 1 }
    END { for (f in guard) print f }' | grep -cE '^<_ZN(K)?[0-9]+T[A-Za-z0-9_]+' || true)
[ "$guarded" -gt 0 ] || fail "no function of zumat's has the stack protector"

x86_64-w64-mingw32-strip -o "$icon_group.exe" "$exe"
size=$(stat -c %s "$icon_group.exe")
rm -f "$icon_group.exe"
((size <= 300 * 1024)) || fail "stripped, zumat.exe is $size bytes, over 300 KB"
echo "zumat.exe: $size bytes stripped, GUI, PE32+, ASLR (high entropy) and DEP, no link time," \
    "Known DLL imports only, resources as they should be, stack protector in $guarded of" \
    "zumat's functions"
