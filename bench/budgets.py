#!/usr/bin/env python3
"""Instruction budgets: runs each case under callgrind, compares its count
with bench/budgets.txt and fails when one exceeds its budget.

    budgets.py BUILD_DIR [--update] [CASE...]

--update writes the measured counts, with the margin, as the new budgets.
A case is one line of CASES: its name, its command (run from the simulator
root, BUILD/sim), its margin and optionally the name of another case whose
count it is measured beyond (its own count less that one's, for the overhead
of running a flight some other way). A command that prints "per N" has its
count divided by N; one that prints "value X" reports X (no instruction
count) and its budget is its fixed limit in LIMITS, never rewritten by
--update.
"""
import concurrent.futures
import math
import os
import re
import subprocess
import sys

# Above the measured count: for compiler and library updates, and for the C
# library's own choice of routines by processor (its mathematics with or
# without FMA, copies by vector width), which moves a count by a few parts in
# a thousand to a percent or two.
MARGIN = 0.03

# name, command (words; {bench} and {sim} are the build's folders), margin
# [, the case it is measured beyond]
CASES = [
    ("mission", ["{sim}/hostsim", "Mission", "--until", "6900", "--script",
                 "{sim}/Scenarios/Mission.script", "--no-sound"], MARGIN),
    ("plain_frame", ["{bench}/budget_cases", "plain_frame"], MARGIN),
    ("spaceplane_frame", ["{bench}/budget_cases", "spaceplane_frame"], MARGIN),
    ("spaceplane_frame_3000", ["{bench}/budget_cases", "spaceplane_frame_3000"], MARGIN),
    ("spaceplane_first_frame_3000", ["{bench}/budget_cases", "spaceplane_first_frame_3000"], MARGIN),
    ("coast_x1000_steps", ["{bench}/budget_cases", "coast_x1000_steps"], None),
    # A campaign case runs with the sound service, as the mission does here:
    # its count beyond this flight is what the campaign adds to it.
    ("mission_with_sound", ["{sim}/hostsim", "Mission", "--until", "6900", "--script",
                            "{sim}/Scenarios/Mission.script"], MARGIN),
    ("campaign_case", ["{sim}/hostsim", "campaign", "{here}/campaign_overhead.toml", "--case", "1",
                       "--out", "{build}/budgets/campaign"], MARGIN, "mission_with_sound"),
]

# Targets between cases: label, numerator, denominator, limit.
RATIOS = [
    ("idle spaceplane / plain vessel with main and hover", "spaceplane_frame", "plain_frame", 2.0),
    ("first frame / ordinary frame, 3,000 spaceplanes", "spaceplane_first_frame_3000",
     "spaceplane_frame_3000", 10.0),
    ("a campaign case beyond its flight / the flight", "campaign_case", "mission_with_sound", 0.05),
]
# Targets on one case: name, limit.
LIMITS = [("mission", 1_578_000_000), ("coast_x1000_steps", 1)]


def measure(build, name, words):
    sim = os.path.join(build, "sim")
    here = os.path.dirname(os.path.abspath(__file__))
    cmd = [w.format(bench=os.path.join(build, "bench"), sim=sim, here=here, build=build)
           for w in words]
    out = os.path.join(build, "budgets", name + ".callgrind")
    collect = [] if cmd[0].endswith("hostsim") else ["--collect-atstart=no"]
    run = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out]
                         + collect + cmd, cwd=sim, capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError(f"{name}: exit status {run.returncode}\n{run.stderr[-2000:]}")
    value = re.search(r"^value (\S+)", run.stdout, re.M)
    if value:
        return float(value.group(1))
    count = int(re.search(r"Collected : (\d+)", run.stderr).group(1))
    per = re.search(r"^per (\d+)", run.stdout, re.M)
    return count / int(per.group(1)) if per else count


def read_budgets(path):
    budgets = {}
    if os.path.exists(path):
        for line in open(path):
            words = line.split("#")[0].split()
            if len(words) == 2:
                budgets[words[0]] = float(words[1])
    return budgets


def main():
    args = sys.argv[1:]
    build = args.pop(0)
    update = "--update" in args
    chosen = [a for a in args if a != "--update"]
    cases = [c for c in CASES if not chosen or c[0] in chosen]
    # A case measured beyond another needs that one measured too.
    bases = {c[3] for c in cases if len(c) > 3}
    measured = [c for c in CASES if c in cases or c[0] in bases]
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "budgets.txt")
    budgets = read_budgets(path)
    fixed = {c[0]: c[2] for c in CASES}
    budgets.update({name: limit for name, limit in LIMITS if fixed.get(name, 0) is None})
    os.makedirs(os.path.join(build, "budgets"), exist_ok=True)

    workers = max(1, min(len(measured), os.cpu_count() or 1, 4))
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        jobs = {c[0]: pool.submit(measure, build, c[0], c[1]) for c in measured}
        raw = {name: job.result() for name, job in jobs.items()}
    counts = {c[0]: raw[c[0]] - (raw[c[3]] if len(c) > 3 else 0) for c in cases}

    failed = False
    print(f"{'case':30} {'count':>16} {'budget':>16} {'change':>8}")
    for name, _, margin, *_ in cases:
        count, budget = counts[name], budgets.get(name)
        if update and margin is not None:
            budget = budgets[name] = math.ceil(count * (1 + margin))
        over = budget is None or count > budget
        failed = failed or over
        change = f"{(count / budget - 1) * 100:+7.1f}%" if budget else "     new"
        shown = f"{budget:16,.0f}" if budget is not None else f"{'none':>16}"
        print(f"{name:30} {count:16,.0f} {shown} {change}  {'OVER' if over else 'ok'}")

    print()
    for label, num, den, limit in RATIOS:
        if num in counts and den in counts:
            value = counts[num] / counts[den]
            print(f"{label:62} {value:6.2f} <= {limit:<6g} {'ok' if value <= limit else 'MISSED'}")
    for name, limit in LIMITS:
        if name in counts:
            value = counts[name]
            print(f"{name + ' target':62} {value:,.0f} <= {limit:,} "
                  f"{'ok' if value <= limit else 'MISSED'}")

    if update:
        with open(path, "w") as f:
            f.write("# Instruction budgets, checked by scripts/bench.sh --budgets: a case's\n"
                    "# callgrind count may not exceed its budget. Counts per frame for the\n"
                    "# frame cases; coast_x1000_steps is physics steps per frame. Written by\n"
                    "# scripts/bench.sh --budgets --update (the count plus 3 %); raise one\n"
                    "# only with the reason in the commit (README, Measuring speed).\n")
            for name, *_ in CASES:
                if name in budgets:
                    f.write(f"{name:30} {budgets[name]:.0f}\n")
        print(f"budgets: wrote {path}")
        return 0
    if failed:
        print("budgets: a case is over its budget (or has none)", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
