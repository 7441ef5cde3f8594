# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the Wine tests that need a Wine prefix of their own.

# private_wine_prefix <name>: a copy of the tests' prefix, beside it on the same
# filesystem, made with hard links (a new prefix is 700 MB of Windows DLLs, more than a
# small /tmp or a nearly full disk has room for), or a whole copy where links cannot be
# made. Wine's registry files get copies of their own; everything else a program writes is
# a new file. The tests' Wine session, whose display may be gone by now, ends before the
# prefix is copied. Sets work to a new folder <tests' prefix>.<name>.XXXXXX and exports
# ZUMAT_WINEPREFIX=$work/wine; the caller ends its Wine session and removes the folder:
#   trap 'WINEPREFIX=$ZUMAT_WINEPREFIX wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
private_wine_prefix() {
    local run tests_prefix file
    run=$(dirname "${BASH_SOURCE[0]}")/../scripts/wine-run.sh
    tests_prefix=$("$run" --prefix)
    # Under the lock every test's use of the tests' prefix holds (run_wine_test.sh).
    (
        flock 9
        WINEPREFIX=$tests_prefix timeout 120 wineserver --wait
        "$run" cmd /c exit 0 # sets the tests' prefix up if it is missing
        WINEPREFIX=$tests_prefix timeout 120 wineserver --wait
    ) 9>"$tests_prefix.prepare.lock"
    work=$(mktemp -d "$tests_prefix.$1.XXXXXX")
    export ZUMAT_WINEPREFIX=$work/wine
    cp -al "$tests_prefix" "$ZUMAT_WINEPREFIX" 2>/dev/null || {
        rm -rf "$ZUMAT_WINEPREFIX"
        cp -a "$tests_prefix" "$ZUMAT_WINEPREFIX"
    }
    for file in "$ZUMAT_WINEPREFIX"/*.reg; do
        cp --remove-destination "$tests_prefix/${file##*/}" "$file"
    done
}
