#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The calculator, the edit field's shared parts and the window's logic (calc/, controls/,
# ui/) are standard C++ only, so that every front-end builds on the same rules: each of
# their files includes only the C++ standard library's headers and the headers of these
# three folders, and names no type of Qt or of Windows. Fails naming the file and line:
#
#   tests/check_logic_layer.sh [source dir]     (default: the folder above this script)
# shellcheck source=../scripts/strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/strict.sh"
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top"
mapfile -t files < <(find calc controls ui -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
own=$(for f in "${files[@]}"; do basename "$f"; done)
standard='algorithm|array|cstddef|cstdint|cstdlib|cstring|functional|limits|memory|optional|span|string|string_view|type_traits|utility|vector'
status=0
for file in "${files[@]}"; do
    while IFS=: read -r line text; do
        header=$(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/p' <<<"$text")
        if [[ $text =~ \"[^\"]+\" ]] && grep -qxF "$header" <<<"$own"; then
            continue
        fi
        if [[ $text =~ \<[^\>]+\> ]] && [[ $header =~ ^($standard)$ ]]; then
            continue
        fi
        echo "FAIL: $file:$line includes $header, which is not standard C++ nor one of calc/, controls/, ui/" >&2
        status=1
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file" || true)
    while IFS=: read -r line _; do
        echo "FAIL: $file:$line names a type of Qt or of Windows" >&2
        status=1
    done < <(grep -nE '\b(Q[A-Z][A-Za-z]+|HWND|WPARAM|LPARAM|LRESULT|WINAPI)\b' "$file" || true)
done
[ "$status" -ne 0 ] || echo "${#files[@]} files of calc/, controls/ and ui/ are standard C++ only"
exit "$status"
