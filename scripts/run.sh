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
    --inspect "$out/demo-inspect.json" --hud "$out/demo-hud.png" "$@"
echo "run: events of the run, by type:"
sed -n 's/.*"type":"\([a-z_]*\)".*/\1/p' "$out/demo-events.jsonl" | sort | uniq -c | sed 's/^/    /'
echo "run: the vessels as saved at the end:"
sed -n '/^BEGIN_SHIPS/,/^END_SHIPS/p' "$out/demo-saved.scn" | sed 's/^/    /'
echo "run: saved scenario  $out/demo-saved.scn"
echo "run: event log       $out/demo-events.jsonl"
echo "run: host view       $out/demo-inspect.json"
echo "run: HUD picture     $out/demo-hud.png"
