#!/usr/bin/env bash
# Installs what the build lacks (deps.sh), then configures and builds into
# ./build: every target, or only the ones named.
#   scripts/build.sh [TARGET...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"

werror=OFF
ci=()
if [ "${CI:-}" = "true" ]; then
  werror=ON
  # CI reads the tests' verdicts, never a debugger's: without debug
  # information its objects compile and link in half the time.
  ci=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG")
fi
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVANTIS_WERROR="$werror" "${ci[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$root/build" "${targets[@]}"
