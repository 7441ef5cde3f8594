#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer under Wine, in a Wine prefix of its own: a silent install (/S) puts
# zumat.exe, its documents, the uninstaller, a Start-menu shortcut and the Apps & features
# entry in place; the installed zumat.exe opens its window; the silent uninstall removes
# every one of them again. The installed folder holds exactly what
# packaging/windows/shipped.txt lists, and uninstall.exe.
# While the installed zumat.exe runs, an uninstall removes nothing: run where it is (_?=,
# as an installer runs an earlier one) it ends with a non-zero status, run as Apps &
# features runs it (a copy of itself in the temporary folder) it leaves every file, the
# shortcut and the entry in place; an install over it is refused. Once zumat is closed the
# uninstall leaves no trace, and an install into the same folder works.
# Then, in folders with Japanese names and spaces (in the prefix's drive C: Wine links the
# prefix's Documents to the real home's): a folder holding someone's README.txt and
# LICENSE.txt is refused, by a silent install with /D= (exit status 2) and on the directory
# page (a message box, and the page stays), and its files stay as they were; an install
# into a second folder first uninstalls the installation in the first, leaving no orphan,
# and the entry then names the second; installing again into that folder is accepted; its
# uninstall leaves no trace.
#   tests/installer_wine.sh <zumat-...-setup.exe>
# With ZUMAT_SIGNED_BY=<certificates.pem> the installed zumat.exe and the uninstaller the
# installer wrote must carry a valid Authenticode signature (osslsigncode verify) by a
# certificate of that file, and a time stamp, if they have one, by one of that file too.
# The test leaves nothing outside its own folders: Wine's menu builder, which would write
# a menu entry, a .menu file and icons for the Start-menu shortcut into the home
# (XDG_DATA_HOME, XDG_CONFIG_HOME), is kept off (scripts/wine-run.sh), and the test's own
# XDG folders must stay empty (they stand for the home's: other Wine runs on this machine
# may write into the real home meanwhile); the folders of the real home that the prefix
# links its Desktop, Documents, ... to must list the same files at the end.
# Runs on the display DISPLAY names, or on a private Xvfb.
# shellcheck source=../scripts/strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/strict.sh"
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=display.sh
source "$here/display.sh"
# shellcheck source=zumat_window.sh
source "$here/zumat_window.sh"
# shellcheck source=wine_prefix.sh
source "$here/wine_prefix.sh"
setup=$(realpath "$1")
on_a_display "$0" "$@"
# The installer gets a prefix of its own (wine_prefix.sh).
work=""
# shellcheck disable=SC2317 # run by the EXIT trap
finish() {
    [ -z "$work" ] || WINEPREFIX=$ZUMAT_WINEPREFIX wineserver -k 2>/dev/null || true
    [ -z "$work" ] || rm -rf "$work"
}
trap finish EXIT
private_wine_prefix installer-test
# The home's folders Wine's menu builder writes into, the test's own.
mkdir "$work/home"
export XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
# linked_files: what the folders of the real home hold that the prefix links its user
# folders to (Desktop, Documents, ...; the home itself when it has no such folders, and
# then the files at its top that are not hidden).
linked_files() {
    local link target
    for link in "$ZUMAT_WINEPREFIX"/drive_c/users/*/*; do
        [ -L "$link" ] || continue
        target=$(readlink -f "$link")
        case $target in
        "$ZUMAT_WINEPREFIX"/*) ;;
        "$HOME") find "$target" -mindepth 1 -maxdepth 1 -not -name '.*' -printf '%p %y %s %T@\n' ;;
        *) find "$target" -printf '%p %y %s %T@\n' ;;
        esac
    done | sort -u
}
linked_before=$(linked_files)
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
dir=$(wine winepath -u "$appdata\\Programs\\zumat" 2>/dev/null)
shortcut=$(wine winepath -u "$startmenu\\zumat.lnk" 2>/dev/null)
echo "installed into: $dir"
expected=$({
    grep '^[^#]' "$here/../packaging/windows/shipped.txt"
    echo uninstall.exe
} | sort)
# installed_as_shipped <what happened>: the folder holds what shipped.txt lists and
# uninstall.exe, the shortcut and the entry are there.
installed_as_shipped() {
    local installed
    installed=$(cd "$dir" 2>/dev/null && find . -mindepth 1 | sed 's|^\./||' | sort)
    [ "$installed" = "$expected" ] ||
        fail "after $1, the installed folder differs from shipped.txt and uninstall.exe (-: expected, +: installed):
$(diff <(echo "$expected") <(echo "$installed") | grep '^[<>]' | tr '<>' '-+' || true)"
    [ -f "$shortcut" ] || fail "after $1, no Start-menu shortcut at $shortcut"
    wine reg query "$key" >/dev/null 2>&1 || fail "after $1, no Apps & features entry"
}
installed_as_shipped "the silent install"
if [ -n "${ZUMAT_SIGNED_BY:-}" ]; then
    for file in zumat.exe uninstall.exe; do
        osslsigncode verify -CAfile "$ZUMAT_SIGNED_BY" -TSA-CAfile "$ZUMAT_SIGNED_BY" \
            -in "$dir/$file" >"$work/verify.log" 2>&1 ||
            fail "the installed $file carries no valid signature: $(tail -n 5 "$work/verify.log")"
        echo "installed $file: $(grep -E '^Signature verification:|^Timestamp Server Signature' \
            "$work/verify.log" | paste -sd ',' | sed 's/,/, /g')"
    done
fi
entry=$(wine reg query "$key" 2>/dev/null | tr -d '\r') || fail "no Apps & features entry"
echo "$entry"
for value in 'DisplayName    REG_SZ    zumat' 'DisplayVersion    REG_SZ    ' \
    'Publisher    REG_SZ    the zumat developers' 'DisplayIcon    REG_SZ    ' \
    'UninstallString    REG_SZ    '; do
    grep -qF "$value" <<<"$entry" || fail "the entry lacks: $value"
done

# uninstall_copies: the copies of the uninstaller that run on in the temporary folder, of
# this prefix: each is started with _?= and the folder it uninstalls.
uninstall_copies() {
    local process
    for process in /proc/[0-9]*; do
        grep -qzxF "WINEPREFIX=$ZUMAT_WINEPREFIX" "$process/environ" 2>/dev/null &&
            grep -qaF '_?=' "$process/cmdline" 2>/dev/null && echo "${process#/proc/}"
    done
    return 0
}

# The installed program starts and shows its window.
# Started straight away, not through the function, so that $! is the program itself.
"$here/../scripts/wine-run.sh" "$dir/zumat.exe" &
pid=$!
window=$(zumat_window "$pid")
[ -n "$window" ] || fail "the installed zumat.exe showed no window"
echo "the installed zumat.exe opened its window"

# Uninstalling while it runs. Run where it is, the uninstaller is waited for.
status=0
wine "$dir/uninstall.exe" /S "_?=$appdata\\Programs\\zumat" >/dev/null 2>&1 || status=$?
[ "$status" != 0 ] || fail "a silent uninstall (_?=) while zumat.exe runs ended with status 0"
installed_as_shipped "a silent uninstall (_?=) while zumat.exe runs"
echo "a silent uninstall (_?=) while zumat.exe runs: status $status, nothing removed"
# As Apps & features runs it: the uninstaller starts its copy and ends at once.
wine "$dir/uninstall.exe" /S >/dev/null 2>&1 || fail "the silent uninstall did not start its copy"
for _ in $(seq 1 600); do
    [ -n "$(uninstall_copies)" ] || break
    sleep 0.1
done
[ -z "$(uninstall_copies)" ] || fail "the uninstaller's copy still runs after 60 s"
installed_as_shipped "a silent uninstall while zumat.exe runs"
echo "a silent uninstall while zumat.exe runs: nothing removed"
status=0
wine "$setup" /S >/dev/null 2>&1 || status=$?
[ "$status" != 0 ] || fail "a silent install over the running zumat.exe ended with status 0"
installed_as_shipped "a silent install over the running zumat.exe"
echo "a silent install over the running zumat.exe: refused (status $status), nothing changed"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
WINEPREFIX=$ZUMAT_WINEPREFIX timeout 120 wineserver --wait

# uninstalled <folder>: the silent uninstall of the installation in the folder leaves no
# trace of it.
uninstalled() {
    wine "$1/uninstall.exe" /S || fail "the silent uninstall failed"
    # The uninstaller runs on from a copy of itself in the temporary folder: wait for it.
    WINEPREFIX=$ZUMAT_WINEPREFIX timeout 120 wineserver --wait
    [ ! -e "$1" ] || fail "the uninstall left $1: $(ls -A "$1")"
    [ ! -e "$shortcut" ] || fail "the uninstall left the shortcut"
    if wine reg query "$key" >/dev/null 2>&1; then
        fail "the uninstall left the Apps & features entry"
    fi
}
uninstalled "$dir"
echo "zumat closed: uninstalled without a trace"
status=0
WINEDEBUG=err+all wine "$setup" /S >"$work/install.log" 2>&1 || status=$?
[ "$status" = 0 ] || fail "installing again into the same folder failed (status $status): $(cat "$work/install.log")"
WINEPREFIX=$ZUMAT_WINEPREFIX timeout 120 wineserver --wait
installed_as_shipped "installing again into the same folder"
uninstalled "$dir"
echo "installed again into the same folder, and uninstalled without a trace"

# --- Folders that exist ---------------------------------------------------------------
drive_c=$ZUMAT_WINEPREFIX/drive_c
cp "$setup" "$drive_c/zumat-setup.exe"
# install_into <Windows folder> [option...]: the installer with /D=, through cmd, which
# hands the command line on as it is: NSIS takes /D= last and unquoted, and Wine would
# quote an argument with a space in it.
install_into() {
    local folder=$1
    shift
    wine cmd /c "C:\\zumat-setup.exe $* /D=$folder"
}
# The folder of someone's own files, named as a user might name it.
own='C:\私の プロジェクト'
own_dir="$drive_c/私の プロジェクト"
mkdir "$own_dir"
printf 'my notes\r\n' >"$own_dir/README.txt"
printf 'my licence\r\n' >"$own_dir/LICENSE.txt"
own_files() { (cd "$own_dir" && find . -type f -exec sha256sum {} + | sort); }
before=$(own_files)
own_unchanged() { # what [it was given]
    [ "$(own_files)" = "$before" ] ||
        fail "$1 changed the user's folder:
$(diff <(echo "$before") <(own_files))"
    if wine reg query "$key" >/dev/null 2>&1; then
        fail "$1 wrote an Apps & features entry"
    fi
}

status=0
install_into "$own" /S >/dev/null 2>&1 || status=$?
WINEPREFIX=$ZUMAT_WINEPREFIX timeout 120 wineserver --wait
own_unchanged "a silent install into '$own'"
[ "$status" = 2 ] || fail "a silent install into '$own' ended with status $status, not 2"
echo "a silent install into '$own', which holds README.txt and LICENSE.txt: refused (status 2), the files unchanged"

# The same folder on the directory page: past the licence page (Return: I Agree), the
# directory page's Install button (Return) brings a message box, a second window of the
# installer's, and the installer stays on the page.
# NSIS titles its window "zumat Setup " (a space at the end), its message box without.
setup_windows() { xdotool search --onlyvisible --name '^zumat Setup ?$' 2>/dev/null || true; }
install_into "$own" >/dev/null 2>&1 &
gui=$!
page=""
for _ in $(seq 1 150); do
    page=$(setup_windows | sed -n 1p)
    [ -n "$page" ] && break
    sleep 0.2
done
[ -n "$page" ] || fail "the installer showed no window"
sleep 1
for _ in 1 2; do
    xdotool windowfocus --sync "$page"
    xdotool key --window "$page" Return
    sleep 1.5
done
windows=$(setup_windows | wc -l)
own_unchanged "the directory page with '$own'"
[ "$windows" = 2 ] || fail "the directory page took '$own' without a word ($windows window(s))"
WINEPREFIX=$ZUMAT_WINEPREFIX wineserver -k 2>/dev/null || true
wait "$gui" 2>/dev/null || true
echo "the directory page with '$own': a message box, the files unchanged"

# An upgrade into another folder: the earlier installation is uninstalled first.
first='C:\古い 版\zumat'
first_dir="$drive_c/古い 版/zumat"
second='C:\新しい 版\zumat'
second_dir="$drive_c/新しい 版/zumat"
install_into "$first" /S >/dev/null 2>&1 || fail "a silent install into '$first' failed"
WINEPREFIX=$ZUMAT_WINEPREFIX timeout 120 wineserver --wait
[ -f "$first_dir/zumat.exe" ] || fail "a silent install into '$first' installed nothing there"
install_into "$second" /S >/dev/null 2>&1 || fail "a silent install into '$second' failed"
WINEPREFIX=$ZUMAT_WINEPREFIX timeout 120 wineserver --wait
[ ! -e "$first_dir" ] || fail "installing into '$second' left the installation in '$first': $(ls -A "$first_dir")"
# reg query writes through the ANSI code page; reg export writes UTF-16.
wine reg export "$key" 'C:\entry.reg' >/dev/null 2>&1 || fail "no Apps & features entry"
location=$(iconv -f UTF-16 -t UTF-8 "$drive_c/entry.reg" | tr -d '\r' |
    sed -n 's/^"InstallLocation"="\(.*\)"$/\1/p' | sed 's/\\\\/\\/g')
[ "$location" = "$second" ] || fail "the entry names '$location', not '$second'"
installed=$(cd "$second_dir" && find . -mindepth 1 | sed 's|^\./||' | sort)
[ "$installed" = "$expected" ] || fail "'$second' holds: $installed"
echo "installed into '$first', then into '$second': the first uninstalled, the entry names the second"
# Once in about five runs under Wine (seen in CI, not reproduced by hand), this install
# failed with no message. Until its cause is known, a failure shows what the folder held
# then, and the install is tried once more; a second failure fails.
status=0
install_into "$second" /S >/dev/null 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    WINEPREFIX=$ZUMAT_WINEPREFIX timeout 120 wineserver --wait
    echo "installer: WARNING: installing again into '$second' failed (status $status);" \
        "the folder held: $(cd "$second_dir" && find . -mindepth 1 | paste -sd ' ');" \
        "trying once more" >&2
    install_into "$second" /S >/dev/null 2>&1 || fail "installing again into '$second' was refused"
fi
WINEPREFIX=$ZUMAT_WINEPREFIX timeout 120 wineserver --wait
installed=$(cd "$second_dir" && find . -mindepth 1 | sed 's|^\./||' | sort)
[ "$installed" = "$expected" ] || fail "'$second' installed again holds: $installed"
uninstalled "$second_dir"
echo "installed again into '$second', then uninstalled without a trace"

# Nothing written outside the test's folders.
WINEPREFIX=$ZUMAT_WINEPREFIX timeout 120 wineserver --wait
written=$(cd "$work/home" && find . -mindepth 1 | sed 's|^\./||')
[ -z "$written" ] || fail "Wine wrote into the home's menus and icons (XDG_DATA_HOME, XDG_CONFIG_HOME):
$written"
linked_after=$(linked_files)
[ "$linked_after" = "$linked_before" ] || fail "the test changed the real home's folders that the prefix links to (-: before, +: after):
$(diff <(echo "$linked_before") <(echo "$linked_after") | grep '^[<>] .' | tr '<>' '-+' || true)"
echo "nothing written into the home's menus and icons, nor into the real home's Desktop, Documents, ..."
