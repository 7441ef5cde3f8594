#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer under Wine, in a Wine prefix of its own: a silent install (/S) puts
# zumat.exe, its documents, the uninstaller, a Start-menu shortcut and the Apps & features
# entry in place; the installed zumat.exe opens its window; the silent uninstall removes
# every one of them again. The installed folder holds exactly what
# packaging/windows/shipped.txt lists, and uninstall.exe.
#   tests/installer_wine.sh <zumat-...-setup.exe>
# With ZUMAT_SIGNED_BY=<certificates.pem> the installed zumat.exe and the uninstaller the
# installer wrote must carry a valid Authenticode signature (osslsigncode verify) by a
# certificate of that file, and a time stamp, if they have one, by one of that file too.
# Runs on the display DISPLAY names, or on a private Xvfb.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=display.sh
source "$here/display.sh"
# shellcheck source=zumat_window.sh
source "$here/zumat_window.sh"
setup=$(realpath "$1")
on_a_display "$0" "$@"
# The installer gets a prefix of its own: a copy of the tests' prefix, beside it on the same
# filesystem, made with hard links (a new prefix is 700 MB of Windows DLLs, more than a
# small /tmp or a nearly full disk has room for), or a whole copy where links cannot be
# made. Wine's registry files get copies of their own; everything else the installer
# writes is a new file. The tests' Wine session, whose display may be gone by now, ends
# before the prefix is used here.
tests_prefix=$("$here/../scripts/wine-run.sh" --prefix)
WINEPREFIX=$tests_prefix timeout 120 wineserver --wait
"$here/../scripts/wine-run.sh" cmd /c exit 0 # sets the tests' prefix up if it is missing
WINEPREFIX=$tests_prefix timeout 120 wineserver --wait
work=$(mktemp -d "$tests_prefix.installer-test.XXXXXX")
export ZUMAT_WINEPREFIX=$work/wine
# shellcheck disable=SC2317 # run by the EXIT trap
finish() {
    WINEPREFIX=$ZUMAT_WINEPREFIX wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
cp -al "$tests_prefix" "$ZUMAT_WINEPREFIX" 2>/dev/null || {
    rm -rf "$ZUMAT_WINEPREFIX"
    cp -a "$tests_prefix" "$ZUMAT_WINEPREFIX"
}
for file in "$ZUMAT_WINEPREFIX"/*.reg; do
    cp --remove-destination "$tests_prefix/${file##*/}" "$file"
done
wine() { "$here/../scripts/wine-run.sh" "$@"; }
fail() {
    echo "installer: $*" >&2
    df -h "$work" >&2
    exit 1
}

key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\zumat'
# Wine's error messages are kept, and shown if the install fails.
status=0
WINEDEBUG=err+all wine "$setup" /S >"$work/install.log" 2>&1 || status=$?
if [ "$status" != 0 ]; then
    cat "$work/install.log" >&2
    fail "the silent install failed (exit status $status)"
fi
WINEPREFIX=$ZUMAT_WINEPREFIX timeout 120 wineserver --wait
appdata=$(wine cmd /c 'echo %LOCALAPPDATA%' | tr -d '\r')
startmenu=$(wine cmd /c 'echo %APPDATA%\Microsoft\Windows\Start Menu\Programs' | tr -d '\r')
dir=$(WINEPREFIX=$ZUMAT_WINEPREFIX winepath -u "$appdata\\Programs\\zumat" 2>/dev/null)
shortcut=$(WINEPREFIX=$ZUMAT_WINEPREFIX winepath -u "$startmenu\\zumat.lnk" 2>/dev/null)
echo "installed into: $dir"
expected=$({
    grep '^[^#]' "$here/../packaging/windows/shipped.txt"
    echo uninstall.exe
} | sort)
installed=$(cd "$dir" && find . -mindepth 1 | sed 's|^\./||' | sort)
[ "$installed" = "$expected" ] ||
    fail "the installed folder differs from shipped.txt and uninstall.exe (-: expected, +: installed):
$(diff <(echo "$expected") <(echo "$installed") | grep '^[<>]' | tr '<>' '-+')"
if [ -n "${ZUMAT_SIGNED_BY:-}" ]; then
    for file in zumat.exe uninstall.exe; do
        osslsigncode verify -CAfile "$ZUMAT_SIGNED_BY" -TSA-CAfile "$ZUMAT_SIGNED_BY" \
            -in "$dir/$file" >"$work/verify.log" 2>&1 ||
            fail "the installed $file carries no valid signature: $(tail -n 5 "$work/verify.log")"
        echo "installed $file: $(grep -E '^Signature verification:|^Timestamp Server Signature' \
            "$work/verify.log" | paste -sd ',' | sed 's/,/, /g')"
    done
fi
[ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
entry=$(wine reg query "$key" 2>/dev/null | tr -d '\r') || fail "no Apps & features entry"
echo "$entry"
for value in 'DisplayName    REG_SZ    zumat' 'DisplayVersion    REG_SZ    ' \
    'Publisher    REG_SZ    the zumat developers' 'DisplayIcon    REG_SZ    ' \
    'UninstallString    REG_SZ    '; do
    grep -qF "$value" <<<"$entry" || fail "the entry lacks: $value"
done

# The installed program starts and shows its window.
# Started straight away, not through the function, so that $! is the program itself.
"$here/../scripts/wine-run.sh" "$dir/zumat.exe" &
pid=$!
window=$(zumat_window "$pid")
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[ -n "$window" ] || fail "the installed zumat.exe showed no window"
echo "the installed zumat.exe opened its window"

wine "$dir/uninstall.exe" /S || fail "the silent uninstall failed"
# The uninstaller runs on from a copy of itself in the temporary folder: wait for it.
WINEPREFIX=$ZUMAT_WINEPREFIX timeout 120 wineserver --wait
[ ! -e "$dir" ] || fail "the uninstall left $dir: $(ls -A "$dir")"
[ ! -e "$shortcut" ] || fail "the uninstall left the shortcut"
if wine reg query "$key" >/dev/null 2>&1; then
    fail "the uninstall left the Apps & features entry"
fi
echo "installed, started and uninstalled without a trace"
