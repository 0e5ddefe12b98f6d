#!/usr/bin/env bash
# Builds what the mission needs and flies the spaceplane from its launch stack
# to a landing: outputs go to out/, a summary to the terminal.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build"
[ -f "$build/build.ninja" ] ||
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target hostsim quorvel hailpost orbitersound simdata
out="$root/out"
mkdir -p "$out"
sim="$build/sim"

# The mission's script, and HUD pictures on the stack (in orbit mode: H once,
# and twice more back to surface mode), in entry and on final approach.
script="$out/mission.script"
{
    cat "$sim/Scenarios/Mission.script"
    echo "# HUD pictures"
    echo "0.5 key H"
    echo "1 hud $out/mission-hud-stack.png"
    echo "1.5 key H"
    echo "2 key H"
    echo "0 when Q1.dynp>3000 hud $out/mission-hud-entry.png"
    echo "0 when Q1.alt<400 hud $out/mission-hud-final.png"
} >"$script"

"$sim/hostsim" Mission --until 7200 \
    --script "$script" --save "$out/mission-saved.scn" --events "$out/mission-events.jsonl" \
    --record "$out/mission-record.csv" --plot "$out/mission-plot.png" "$@"

"$root/scripts/mission_summary.sh" "$out/mission-record.csv" "$out/mission-events.jsonl" Q1
echo "run: saved scenario  $out/mission-saved.scn"
echo "run: event log       $out/mission-events.jsonl"
echo "run: flight record   $out/mission-record.csv"
echo "run: flight plot     $out/mission-plot.png"
echo "run: HUD pictures    $out/mission-hud-stack.png, -entry.png, -final.png"
