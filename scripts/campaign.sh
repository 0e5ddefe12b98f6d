#!/usr/bin/env bash
# Flies the shipped dispersion campaign of the mission (data/Campaigns/Mission.toml)
# on every core, prints its summary and where the results and pictures are.
# Arguments go to hostsim campaign (e.g. --jobs 2, --resume, --out DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target hostsim simdata quorvel bayunit quorvel_sigint spacewalker hailpost orbitersound >/dev/null
cd "$root"
status=0
"$build/sim/hostsim" campaign "$root/data/Campaigns/Mission.toml" --out "$root/out/Mission" "$@" || status=$?
echo "campaign: results  $root/out/Mission/cases.csv, cases.jsonl"
echo "campaign: summary  $root/out/Mission/summary.md"
echo "campaign: pictures $root/out/Mission/*.png"
exit $status
