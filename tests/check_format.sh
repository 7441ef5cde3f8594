#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when clang-format would change a C++ file of the project (the rules are in
# .clang-format at the top), and shows what it would change:
#
#   tests/check_format.sh [source dir]      (default: the folder above this script)
#
# Takes clang-format-14, the version Debian 12 ships, where it is installed: another
# version may format the same file differently.
# shellcheck source=../scripts/strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/strict.sh"
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top"
format=$(command -v clang-format-14 || command -v clang-format) || {
    echo "clang-format is not installed" >&2
    exit 1
}
mapfile -d '' files < <(find calc controls ui tests bench -type f \
    \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
"$format" --dry-run --Werror "${files[@]}"
echo "${#files[@]} files as .clang-format wants them ($("$format" --version))"
