#!/usr/bin/env bash
# Fuzzes every target in fuzz/ for SECONDS each (default 60) and reports the
# executions and findings per target:  scripts/fuzz.sh [SECONDS]
#   FUZZ_TARGETS="script options"   only these targets
#   FUZZ_RUNS=10000000              a number of inputs per target instead of a time
#   FUZZ_BUILD=DIR                  the clang build folder (default build-fuzz/)
#   FUZZ_REPLAY_ONLY=1              no fuzzing: only the round-trip replay below
# Each target runs in a forked worker that goes on after a finding, so one
# fault does not end the campaign. The working corpus grows in out/fuzz/corpus/,
# findings land in out/fuzz/findings/<target>/ (minimise one with
# `TARGET -minimize_crash=1 -runs=100000 FILE`, then keep it in
# fuzz/regressions/<target>/). After each target its whole working corpus is
# replayed once with FUZZ_ROUNDTRIP=1: every scenario that loads cleanly must
# save, load and save again to the same text (log in out/fuzz/<target>.roundtrip.log).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
"$root/scripts/setup.sh"
build="${FUZZ_BUILD:-$root/build-fuzz}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DHOST_FUZZ=ON "${launcher[@]}" >/dev/null
cmake --build "$build" --target fuzz_targets -j "$(nproc)"

all=(scenario_reader class_file crew_class block_lines spaceplane_lines bay_lines messages script
     options world)
read -r -a targets <<<"${FUZZ_TARGETS:-${all[*]}}"
out="$root/out/fuzz"
limit=(-max_total_time="$seconds")
[ -n "${FUZZ_RUNS:-}" ] && limit=(-runs="$FUZZ_RUNS")

report="$out/report.txt"
mkdir -p "$out"
printf '%-18s %12s %10s %8s %9s %10s\n' target executions exec/s seconds findings roundtrip |
    tee "$report"
failed=0
for t in "${targets[@]}"; do
    bin="$build/fuzz/bin/$t"
    corpus="$out/corpus/$t"
    findings="$out/findings/$t"
    mkdir -p "$corpus" "$findings"
    # Seeds and regressions join the working corpus.
    cp -n "$build/fuzz/corpus/$t/"* "$corpus/" 2>/dev/null || true
    cp -n "$root/fuzz/regressions/$t/"* "$corpus/" 2>/dev/null || true
    start=$(date +%s)
    execs=0
    if [ -z "${FUZZ_REPLAY_ONLY:-}" ]; then
        "$bin" "${limit[@]}" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
            -dict="$root/fuzz/fuzz.dict" -close_fd_mask=3 -artifact_prefix="$findings/" \
            "$corpus" >"$out/$t.log" 2>&1 || true
        execs=$(sed -n 's/^#\([0-9]*\):.*/\1/p' "$out/$t.log" | tail -n 1)
        execs=${execs:-0}
    fi
    elapsed=$(( $(date +%s) - start ))
    [ "$elapsed" -gt 0 ] || elapsed=1
    found=$(find "$findings" -type f | wc -l)
    roundtrip=ok
    if ! FUZZ_ROUNDTRIP=1 "$root/fuzz/replay.sh" "$bin" "$corpus" >"$out/$t.roundtrip.log" 2>&1; then
        roundtrip=FAILED
        failed=1
    fi
    printf '%-18s %12s %10s %8s %9s %10s\n' "$t" "$execs" $(( execs / elapsed )) "$elapsed" "$found" \
        "$roundtrip" | tee -a "$report"
done
echo "fuzz: logs in $out/<target>.log, findings in $out/findings/, table in $report"
exit "$failed"
