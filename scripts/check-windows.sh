#!/usr/bin/env bash
# Compiles the module sources for a Windows target with the mingw-w64 cross
# compiler against sdk/include, without linking, so that nothing POSIX-only or
# GCC-only gets into module code. The bay module is compiled in both variants.
# mingw-w64 itself carries a few POSIX headers and calls that the simulator's
# compiler (MSVC) lacks: scripts/posix-only shadows those headers with an
# error, and the calls are looked for by name.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export CHECK_CXX="${WINDOWS_CXX:-x86_64-w64-mingw32-g++-posix}"
export CHECK_ROOT="$root"
if ! command -v "$CHECK_CXX" >/dev/null; then
    echo "check-windows: $CHECK_CXX not found (scripts/setup.sh installs it)" >&2
    exit 1
fi
module_dirs=(foundation spaceplane baymodule crewmember)

posix_calls='\b(strn?casecmp|strtok_r|strndup|bzero|bcopy|usleep|gettimeofday|dlopen|dlsym|dlclose|realpath|popen)\s*\('
if (cd "$root" && grep -rnE --include='*.cpp' --include='*.h' "$posix_calls" "${module_dirs[@]}"); then
    echo "check-windows: POSIX-only calls in module code (above)" >&2
    exit 1
fi

# One source with its extra definition ("file|-DNAME=VALUE" or "file|").
compile() {
    local file="${1%%|*}" define="${1#*|}"
    local flags=(-std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Werror
        -I "$CHECK_ROOT/scripts/posix-only" -isystem "$CHECK_ROOT/sdk/include"
        -I "$CHECK_ROOT/foundation" -I "$CHECK_ROOT")
    if ! "$CHECK_CXX" "${flags[@]}" ${define:+"$define"} "$file"; then
        echo "check-windows: ${file#"$CHECK_ROOT"/} $define does not compile for Windows" >&2
        return 1
    fi
}
export -f compile

units=()
for dir in foundation spaceplane crewmember; do
    for f in "$root/$dir"/*.cpp; do units+=("$f|"); done
done
for antenna in 0 1; do
    for f in "$root"/baymodule/*.cpp; do units+=("$f|-DBAY_WITH_ANTENNA=$antenna"); done
done

printf '%s\n' "${units[@]}" | xargs -P "$(nproc)" -I{} bash -c 'compile "$1"' _ {}
echo "check-windows: ${#units[@]} module sources compile for Windows"
