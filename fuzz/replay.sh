#!/usr/bin/env bash
# Runs every input of the given folders once through a fuzz target:
# replay.sh TARGET DIR...  (missing folders are skipped). Fails on any finding.
set -euo pipefail
target="$1"; shift
dirs=()
for d in "$@"; do [ -d "$d" ] && dirs+=("$d"); done
[ ${#dirs[@]} -gt 0 ] || exit 0
# The first folder given to libFuzzer receives new inputs: an empty scratch one.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# Warnings the inputs provoke go nowhere; findings still print.
"$target" -runs=0 -close_fd_mask=3 "$scratch" "${dirs[@]}"
