#!/usr/bin/env bash
# The campaign engine's costs, side by side on this machine:
#  - per case beyond its flight (process start, load, dispersions, result
#    written): a campaign of mission cases that end right after loading,
#    against one whole mission flight; the target is below 5 %;
#  - two workers against one: cases per second of a campaign of 40 mission
#    flights; the target is at least 1.8 times on a 2-core machine.
# bench/campaign_bench.sh [BUILD]   (default build/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
sim="$build/sim"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
now() { date +%s.%N; }

sed -e 's/^until .*/until = 0.02/' -e 's/^cases .*/cases = 40/' \
    "$root/data/Campaigns/Mission.toml" >"$work/load.toml"
t0=$(now); "$sim/hostsim" campaign "$work/load.toml" --out "$work/load" --jobs 1 >/dev/null; t1=$(now)
per_case=$(echo "($t1 - $t0) / 40" | bc -l)
t0=$(now); "$sim/hostsim" Mission --script "$sim/Scenarios/Mission.script" --until 7200 >/dev/null 2>&1; t1=$(now)
flight=$(echo "$t1 - $t0" | bc -l)

sed -e 's/^cases .*/cases = 40/' "$root/data/Campaigns/Mission.toml" >"$work/flights.toml"
rate() {
    local t0 t1
    t0=$(now); "$sim/hostsim" campaign "$work/flights.toml" --out "$work/a$1" --jobs "$1" >/dev/null; t1=$(now)
    echo "40 / ($t1 - $t0)" | bc -l
}
one=$(rate 1); two=$(rate 2)
ratio=$(echo "$per_case / $flight * 100" | bc -l)
speedup=$(echo "$two / $one" | bc -l)
printf 'per case beyond the flight  %.3f s   one mission flight %.1f s   %.2f %% (target < 5 %%) %s\n' \
    "$per_case" "$flight" "$ratio" "$(echo "$ratio < 5" | bc -l | sed 's/1/ok/;s/0/MISSED/')"
printf 'cases per second  1 worker %.2f  2 workers %.2f  speed-up %.2f (target >= 1.8) %s\n' \
    "$one" "$two" "$speedup" "$(echo "$speedup >= 1.8" | bc -l | sed 's/1/ok/;s/0/MISSED/')"
