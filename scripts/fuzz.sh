#!/usr/bin/env bash
# Builds the libFuzzer targets with Clang into build-fuzz/ and fuzzes each
# for SECONDS (default 60) from its seed corpus, regression inputs and
# dictionary, with the memory limits CI uses. Any finding fails the run;
# the input that found it is left in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
targets=(png inflate archive skin image)
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESS_FUZZ=ON -DTESS_BENCH=OFF "${launcher[@]}" >/dev/null
available=()
for t in "${targets[@]}"; do
    if grep -q "tess_add_fuzz($t " fuzz/CMakeLists.txt; then
        available+=("$t")
    fi
done
# fontconfig keeps its caches for the life of the process.
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
mkdir -p build-fuzz/findings
if ! cmake --build build-fuzz -j "$(nproc)" --target "${available[@]/#/fuzz_}" \
    >build-fuzz/findings/build.log 2>&1; then
    grep -E -A5 'error|FAILED' build-fuzz/findings/build.log | head -n 60
    echo "fuzz build failed (see build-fuzz/findings/build.log)"
    exit 1
fi
# One fuzzer per core at a time: each still runs its full SECONDS, and CI's
# two cores finish the set in half the time.
fuzz_one() {
    local t=$1 work
    work=$(mktemp -d)
    local inputs=("$work" "fuzz/corpus/$t")
    if [ -d "fuzz/regressions/$t" ]; then
        inputs+=("fuzz/regressions/$t")
    fi
    local status=0
    "build-fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=2048 \
        -malloc_limit_mb=256 -timeout=10 -dict="fuzz/$t.dict" -print_final_stats=1 \
        -artifact_prefix=build-fuzz/findings/"$t"- "${inputs[@]}" \
        >"build-fuzz/findings/$t.log" 2>&1 || status=$?
    rm -rf "$work"
    return $status
}
declare -A pids
running=0
for t in "${available[@]}"; do
    if [ "$running" -ge "$(nproc)" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    fuzz_one "$t" &
    pids[$t]=$!
    running=$((running + 1))
done
failed=0
for t in "${available[@]}"; do
    log=build-fuzz/findings/$t.log
    if ! wait "${pids[$t]}"; then
        tail -n 40 "$log"
        echo "fuzz_$t: FINDING (see $log)"
        failed=1
        continue
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$t: $runs runs clean in $seconds s"
done
exit $failed
