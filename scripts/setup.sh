#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail

# install [APT-OPTION...] -- PACKAGE...: those of the packages not installed yet.
install() {
    local options=() missing=() p
    while [ "$1" != "--" ]; do options+=("$1"); shift; done
    shift
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "setup: installing ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${options[@]}" "${missing[@]}"
}

install -- cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
    libcairo2-dev fonts-dejavu-core clang-format clang libclang-rt-14-dev \
    g++-mingw-w64-x86-64-posix valgrind libtomlplusplus-dev nlohmann-json3-dev libcli11-dev
# The single-node Slurm cluster of the campaign tests (scripts/slurm-local.sh),
# without the daemons' recommended extras.
install --no-install-recommends -- slurmctld slurmd slurm-client munge
