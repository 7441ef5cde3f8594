#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when shellcheck finds fault with a shell script of the project (its settings are in
# .shellcheckrc at the top), when a script stops at errors without scripts/strict.sh (which
# names the failing command and its line), or when a command made to fail right after
# that line does not stop the script with a message naming the script and the line:
#
#   tests/check_scripts.sh [source dir]     (default: the folder above this script)
# shellcheck source=../scripts/strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/strict.sh"
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top"
mapfile -d '' files < <(find scripts tests bench packaging -type f -name '*.sh' -print0 | sort -z)
files+=(.ci/run)
shellcheck "${files[@]}"
echo "${#files[@]} scripts pass $(shellcheck --version | sed -n 's/^version: /shellcheck /p')"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp scripts/strict.sh "$work/scripts/"
faults=0 strict=0
for file in "${files[@]}"; do
    if [ "$file" != scripts/strict.sh ] && grep -qE '^set -[a-zA-Z]*e' "$file"; then
        echo "FAIL: $file stops at errors without scripts/strict.sh" >&2
        faults=$((faults + 1))
    fi
    line=$(grep -n '^source .*/strict\.sh"$' "$file" | cut -d: -f1) || continue
    strict=$((strict + 1))
    # The same script, in the same place relative to strict.sh, with a failing command
    # on the line after it.
    mkdir -p "$work/$(dirname "$file")"
    sed "${line}a false" "$file" >"$work/$file"
    status=0
    (cd "$work" && bash "$file" </dev/null >/dev/null 2>"$work/stderr") || status=$?
    if [ "$status" -eq 0 ] || ! grep -qF "$file:$((line + 1)): stopped: \"false\" exited with status 1" "$work/stderr"; then
        echo "FAIL: $file, made to fail on line $((line + 1)), ended with status $status and said: $(cat "$work/stderr")" >&2
        faults=$((faults + 1))
    fi
done
echo "$strict scripts stop at a planted failure and name its line"
[ "$faults" -eq 0 ]
