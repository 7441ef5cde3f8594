#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when shellcheck finds fault with a shell script of the project (its settings are in
# .shellcheckrc at the top):
#
#   tests/check_scripts.sh [source dir]     (default: the folder above this script)
set -euo pipefail
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top"
mapfile -d '' files < <(find scripts tests bench packaging -type f -name '*.sh' -print0 | sort -z)
files+=(.ci/run)
shellcheck "${files[@]}"
echo "${#files[@]} scripts pass $(shellcheck --version | sed -n 's/^version: /shellcheck /p')"
