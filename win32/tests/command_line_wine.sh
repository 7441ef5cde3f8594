#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# zumat.exe's command line under Wine, its output going to a file and to a pipe: --help and
# --version answer with status 0 and no window; a mistake ends with status 2 and names the
# argument as typed, in UTF-8 (a Japanese argument comes out as itself, not as "???").
#   win32/tests/command_line_wine.sh <zumat.exe> <version>
# Runs in the Wine prefix WINEPREFIX names (win32/tests/run_wine_test.sh).
# shellcheck source=../../scripts/strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/strict.sh"
run=$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-run.sh
exe=$1
version=$2
export LC_ALL=C.UTF-8 # Wine reads the arguments in the locale's encoding
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# argument | status | where the text goes (out or err) | a line it must hold
cases=(
    "--version|0|out|zumat $version"
    "-v|0|out|zumat $version"
    "--help|0|out|Usage: zumat [options]"
    "-h|0|out|  -v, --version  Show the version and exit."
    "--日本語|2|err|zumat: unknown option '--日本語'"
    "-x|2|err|zumat: unknown option '-x'"
    "ネットマスク|2|err|zumat: unexpected argument 'ネットマスク'"
    "--help --bogus|2|err|Try 'zumat --help' for more information."
)
for row in "${cases[@]}"; do
    IFS='|' read -r arguments want_status stream want_line <<<"$row"
    read -ra words <<<"$arguments"
    status=0
    # Standard output to a file, standard error to a pipe.
    "$run" "$exe" "${words[@]}" >"$work/out" 2> >(cat >"$work/err") || status=$?
    wait
    if [ "$status" != "$want_status" ]; then
        echo "FAIL: zumat $arguments ended with status $status, not $want_status" >&2
        failures=$((failures + 1))
    fi
    if ! grep -qxF -- "$want_line" "$work/$stream"; then
        echo "FAIL: zumat $arguments wrote to standard $stream:" >&2
        cat "$work/$stream" >&2
        echo "  (expected the line: $want_line)" >&2
        failures=$((failures + 1))
    fi
done
echo "$failures failures in ${#cases[@]} command lines"
[ "$failures" = 0 ]
