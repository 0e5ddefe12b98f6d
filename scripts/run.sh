#!/usr/bin/env bash
# Builds the simulator and flies the shipped demonstration scenario.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
out="$root/out"
mkdir -p "$out"
sim="$root/build/sim"
"$sim/hostsim" Demo --until 10 --script "$sim/Scenarios/Demo.script" \
    --save "$out/demo-saved.scn" --events "$out/demo-events.jsonl" \
    --inspect "$out/demo-inspect.json" "$@"
echo "run: saved scenario  $out/demo-saved.scn"
echo "run: event log       $out/demo-events.jsonl"
echo "run: host view       $out/demo-inspect.json"
