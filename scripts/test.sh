#!/usr/bin/env bash
# Compiles the module sources for Windows (scripts/check-windows.sh), then
# builds and runs every test twice: a normal build (then its instruction
# budgets, scripts/bench.sh --budgets), then one with
# AddressSanitizer and UndefinedBehaviorSanitizer. Last, builds the fuzz targets
# with clang and replays their seed corpora and regression inputs once through each.
# A single-node Slurm cluster (scripts/slurm-local.sh) runs throughout, for the
# test that runs a campaign through it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/check-windows.sh"
jobs="$(nproc)"
# A Slurm cluster for the campaign's job-array test, stopped however this ends.
trap '"$root/scripts/slurm-local.sh" stop' EXIT
slurm_env="$("$root/scripts/slurm-local.sh" start)"
eval "$slurm_env"
"$root/scripts/build.sh" "$root/build"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
# Instruction counts against bench/budgets.txt, on the normal build.
BUILD_DIR="$root/build" "$root/scripts/bench.sh" --budgets
"$root/scripts/build.sh" "$root/build-asan" -DHOST_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"
cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DHOST_FUZZ=ON >/dev/null
cmake --build "$root/build-fuzz" --target fuzz_targets -j "$jobs"
ctest --test-dir "$root/build-fuzz" --output-on-failure -j "$jobs"
