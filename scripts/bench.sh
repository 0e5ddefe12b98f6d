#!/usr/bin/env bash
# Builds the benchmarks, runs them and prints one table with the ratios the
# speed targets are stated in. Extra arguments go to the scale benchmark,
# e.g. --benchmark_filter='frame/plain' for a part of it.
#
# scripts/bench.sh --budgets [--update] [CASE...] instead counts instructions
# under callgrind for the cases in bench/budgets.py and checks them against
# bench/budgets.txt (--update rewrites the budgets from the counts).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ "${1:-}" = "--budgets" ]; then
    shift
    cmake --build "$build" -j "$(nproc)" --target budget_cases simdata quorvel spacewalker \
        bayunit quorvel_sigint hailpost orbitersound hostsim >/dev/null
    echo "bench: instruction budgets under callgrind (about a minute)..." >&2
    exec python3 "$root/bench/budgets.py" "$build" "$@"
fi
cmake --build "$build" -j "$(nproc)" --target scale_bench scenario_bench simdata \
    quorvel spacewalker bayunit quorvel_sigint hailpost orbitersound hostsim >/dev/null
sim="$build/sim"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# This kind of machine changes speed from minute to minute, so every case
# runs several times, the repetitions of all cases shuffled together, and the
# table takes each case's median: a ratio then compares runs from the same
# minutes instead of one case's good spell with another's bad one.
reps="${BENCH_REPETITIONS:-5}"
repeat=(--benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true)
echo "bench: scale benchmark, $reps rounds (a few minutes)..." >&2
(cd "$sim" && "$build/bench/scale_bench" --benchmark_out="$out/scale.json" \
    --benchmark_out_format=json "${repeat[@]}" --benchmark_enable_random_interleaving=true \
    "$@" >/dev/null)

# The scripted mission, when the simulator root has one.
if [ -f "$sim/Scenarios/Mission.scn" ]; then
    script="$sim/Scenarios/Mission.script"
    args=("$sim/Scenarios/Mission.scn" --root "$sim" --no-sound)
    # The mission lands by 7200 s of simulation time, as scripts/run.sh flies it.
    until="${MISSION_UNTIL:-7200}"
    [ -f "$script" ] && args+=(--script "$script")
    echo "bench: mission flight to t = $until s..." >&2
    "$build/bench/scenario_bench" --benchmark_out="$out/mission.json" \
        --benchmark_out_format=json "${repeat[@]}" "${args[@]}" --until "$until" >/dev/null
fi

python3 - "$out" <<'PY'
import json, os, sys
out = sys.argv[1]
rows = {}
for f in ("scale.json", "mission.json"):
    p = os.path.join(out, f)
    if os.path.exists(p):
        for b in json.load(open(p))["benchmarks"]:
            # With repetitions only the median stands for a case.
            if b.get("run_type") == "aggregate":
                if b.get("aggregate_name") != "median":
                    continue
                name = b["run_name"]
            else:
                name = b["name"]
            rows[name.split("/iterations")[0]] = b

def seconds(b):
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
    return b["cpu_time"] * scale

# The rounds come shuffled: the table lists the cases in a fixed order.
order = ("frame/plain/", "frame/spaceplane/", "frame/crew/", "first_frame/", "lookup/", "scenario/")
def place(name):
    group = next((i for i, p in enumerate(order) if name.startswith(p)), len(order))
    last = name.rsplit("/", 1)[-1]
    return (group, int(last) if last.isdigit() else 0, name)
rows = dict(sorted(rows.items(), key=lambda kv: place(kv[0])))

print(f"{'case':32} {'CPU per frame':>16} {'per vessel':>12}")
for name, b in rows.items():
    per = b.get("per_vessel")
    extra = f"{per * 1e6:10.3f} us" if per is not None else ""
    if "x_realtime" in b:
        extra = f"{b['x_realtime']:.0f} x real time"
    print(f"{name:32} {seconds(b) * 1e6:13.1f} us {extra:>12}")

print()
print(f"{'ratio':62} {'value':>8} {'limit':>8}")
def ratio(label, num, den, limit, above=False):
    if num not in rows or den not in rows:
        return
    a, b = rows[num], rows[den]
    key = "per_vessel" if "per_vessel" in a and "first" not in num else None
    value = (a[key] / b[key]) if key else seconds(a) / seconds(b)
    ok = value >= limit if above else value <= limit
    print(f"{label:62} {value:8.2f} {('>= ' if above else '<= ') + str(limit):>8}  {'ok' if ok else 'MISSED'}")

for kind in ("plain", "spaceplane", "crew"):
    ratio(f"{kind}: cost per vessel at 10,000 / at 10", f"frame/{kind}/10000", f"frame/{kind}/10", 1.3)
ratio("spaceplanes: first frame / ordinary frame, 3000 vessels",
      "first_frame/spaceplane/3000", "frame/spaceplane/3000", 10)
ratio("idle spaceplane in orbit / plain vessel with main and hover", "frame/spaceplane/1",
      "frame/plain/1", 2)
# Lookups are constant time (no scan of the list): the cost per lookup at
# 10, 1000 and 10,000 vessels, shown without a limit. What still grows is the
# processor's caches running out as the records pass the cache sizes.
looks = [rows.get(f"lookup/{n}") for n in (10, 1000, 10000)]
if all(looks):
    ns = "  ".join(f"{b['per_vessel'] * 1e9:.0f} ns" for b in looks)
    print(f"{'lookup by name and handle at 10 / 1000 / 10,000 vessels':62} {ns}")
mission = [b for n, b in rows.items() if n.startswith("scenario/")]
if mission:
    v = mission[0]["x_realtime"]
    print(f"{'mission flight: times faster than real time':62} {v:8.0f} {'>= 30000':>8}  {'ok' if v >= 30000 else 'MISSED'}")
else:
    print("mission flight: no Scenarios/Mission.scn in the simulator root; not measured")
PY
