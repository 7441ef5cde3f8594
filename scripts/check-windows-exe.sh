#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the built zumat.exe: a 64-bit GUI program that imports Windows' own DLLs only (Qt
# and the MinGW runtime are linked in), with address-space randomisation (high entropy)
# that the loader can apply (its base relocations kept) and DEP, the icon (with its sizes),
# version block and manifest among its resources, and the stack protector and fortified
# calls in Qt's code as in zumat's own. tests/doctored_checks.sh makes it fail on copies
# doctored one fault at a time.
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

# Windows' own DLLs: the system's, and the API sets that MinGW-w64's import libraries name:
# libsynchronization.a (WaitOnAddress and its kin) and libruntimeobject.a (RoInitialize,
# the HSTRING functions), which Qt links. Any other API set is no import of a MinGW
# program's own making.
imports=$(awk '/DLL Name:/ {print tolower($3)}' <<<"$headers" | sort -u)
echo "imports: $(tr '\n' ' ' <<<"$imports")"
while read -r dll; do
    case $dll in
    advapi32.dll | comdlg32.dll | d3d9.dll | d3d11.dll | d3d12.dll | dwmapi.dll | dwrite.dll | \
        dxgi.dll | gdi32.dll | imm32.dll | kernel32.dll | msvcrt.dll | netapi32.dll | ole32.dll | \
        oleaut32.dll | opengl32.dll | setupapi.dll | shell32.dll | shlwapi.dll | user32.dll | \
        userenv.dll | uxtheme.dll | version.dll | winmm.dll | ws2_32.dll | wtsapi32.dll | \
        authz.dll | mpr.dll | ntdll.dll | bcrypt.dll | crypt32.dll | shcore.dll | d2d1.dll | \
        api-ms-win-core-synch-l1-2-0.dll | api-ms-win-core-winrt-l1-1-0.dll | \
        api-ms-win-core-winrt-string-l1-1-0.dll) ;;
    *) fail "imports $dll, which is not one of Windows' own" ;;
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
trap 'rm -f "$icon_group"' EXIT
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

# The stack protector and fortified calls in the code zumat.exe is made of, Qt's and its
# bundled libraries' as much as zumat's own: the functions of the linked program (which
# still has its symbols) that check their stack guard, or call a fortified copy, by where
# they come from. A Qt built without the flags has none of either.
hardened=$(x86_64-w64-mingw32-objdump -d --no-show-raw-insn "$exe" | awk '
    /^[0-9a-f]+ <.*>:$/ { name = $2; next }
    /call.*<__stack_chk_fail>/ { guard[name] = 1 }
    /call.*<__(memcpy|memmove|memset|strcpy|strcat|strncpy|strncat|mempcpy|stpcpy)_chk>/ { fortified[name] = 1 }
    END {
        for (f in guard) print "guard", f
        for (f in fortified) print "fortified", f
    }')
summary=""
for part in "zumat:_ZN(K)?[0-9]*T" "Qt Core:_ZN(K)?[0-9]*(QString|QObject|QCoreApplication|QByteArray)" \
    "Qt Gui:_ZN(K)?[0-9]*(QPainter|QImage|QFont|QGuiApplication)" \
    "Qt Widgets:_ZN(K)?[0-9]*(QWidget|QLineEdit|QMenu|QApplication)" "HarfBuzz:_?hb_" \
    "libpng:_?png_" "the windows plugin:_ZN(K)?[0-9]*QWindows"; do
    guarded=$(grep -cE "^guard <${part#*:}" <<<"$hardened" || true)
    [ "$guarded" -gt 0 ] || fail "no function of ${part%%:*} has the stack protector"
    summary+="${part%%:*} $guarded, "
done
fortified=$(grep -c '^fortified ' <<<"$hardened" || true)
[ "$fortified" -gt 0 ] || fail "no fortified call anywhere"
qt_fortified=$(grep -cE '^fortified <_ZN(K)?[0-9]*Q' <<<"$hardened" || true)
[ "$qt_fortified" -gt 0 ] || fail "no fortified call in Qt"
echo "stack protector: ${summary%, } functions; fortified calls in $fortified functions, $qt_fortified of them Qt's"
echo "zumat.exe: $(stat -c %s "$exe") bytes, GUI, PE32+, imports and resources as they should be"
