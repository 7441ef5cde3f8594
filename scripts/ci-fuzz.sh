#!/usr/bin/env bash
# Fuzzes the calculator and the text/number conversions with libFuzzer for FUZZ_SECONDS
# seconds (default 60), starting from the seed corpus in tests/fuzz/corpus. Builds with
# clang in a build directory of its own (ZUMAT_FUZZ_BUILD, default build-fuzz). A broken
# invariant or a sanitizer report stops the run; the input that found it is left as
# crash-* in the build directory and printed by libFuzzer.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" cmake make g++ clang-14 libclang-rt-14-dev
dir=${ZUMAT_FUZZ_BUILD:-$top/build-fuzz}
seconds=${FUZZ_SECONDS:-60}

CC=clang-14 CXX=clang++-14 cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZUMAT_BUILD_GUI=OFF -DBUILD_TESTING=OFF -DZUMAT_FUZZ=ON >/dev/null
cmake --build "$dir" --target fuzz_calc --parallel "$(nproc)"

# Work on a copy: the run adds what it finds, the committed seeds stay as they are.
corpus="$dir/corpus"
rm -rf "$corpus"
mkdir -p "$corpus"
cp "$top/tests/fuzz/corpus/"* "$corpus/"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
echo "Fuzzing fuzz_calc for $seconds s"
"$dir/tests/fuzz/fuzz_calc" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -dict="$top/tests/fuzz/fuzz_calc.dict" -artifact_prefix="$dir/" "$corpus" 2>&1 |
    grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)'
