#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fuzzes the calculator and the text/number conversions with libFuzzer for FUZZ_SECONDS
# seconds (default 60), starting from the seed corpus in tests/fuzz/corpus. Builds with
# clang, the fuzz preset, in build-fuzz. A broken invariant or a sanitizer report stops the
# run; the input that found it is left as crash-* in build-fuzz and printed by libFuzzer.
#
#   scripts/ci-fuzz.sh                   fuzz for 60 s
#   FUZZ_SECONDS=600 scripts/ci-fuzz.sh  fuzz for 10 minutes
#   scripts/ci-fuzz.sh --help            this text
# shellcheck source=strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/strict.sh"
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=common.sh
source "$top/scripts/common.sh"
check_options -- "$@"
[ $# -eq 0 ] || usage_error "takes no arguments: $*"
"$top/scripts/deps.sh" cmake make g++ clang-14 libclang-rt-14-dev
dir=$top/build-fuzz
seconds=${FUZZ_SECONDS:-60}

build_preset fuzz

# Work on a copy: the run adds what it finds, the committed seeds stay as they are.
corpus="$dir/corpus"
rm -rf "$corpus"
mkdir -p "$corpus"
cp "$top/tests/fuzz/corpus/"* "$corpus/"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
echo "Fuzzing fuzz_calc for $seconds s"
# The log keeps libFuzzer's summary; its progress lines are dropped, and the dictionary it
# recommends at the end goes into a file of its own.
dict=$dir/recommended.dict
"$dir/tests/fuzz/fuzz_calc" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -dict="$top/tests/fuzz/fuzz_calc.dict" -artifact_prefix="$dir/" "$corpus" 2>&1 |
    awk -v dict="$dict" '
        /^###### Recommended dictionary/ { inside = 1; printf "" >dict; next }
        /^###### End of recommended dictionary/ {
            inside = 0
            print "libFuzzer recommends " entries + 0 " dictionary entries: " dict
            next
        }
        inside { print >dict; entries++; next }
        !/^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)/'
