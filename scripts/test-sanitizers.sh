#!/usr/bin/env bash
# Builds the program and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer into ./build-asan and runs the tests there:
# use after free, overflows and undefined behaviour stop the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"

# -Og keeps every check and compiles the instrumented code in half the
# time -O1 takes.
flags="-Og -fsanitize=address,undefined -fno-omit-frame-pointer"
# Reports need file and line, not a debugger's variables: CI takes the
# line tables only.
debug=-g
[ "${CI:-}" = "true" ] && debug=-g1
# Warnings are the plain build's business (sanitizers make GCC see others).
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_CXX_FLAGS_DEBUG="$debug" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DORVANTIS_BUILD_BENCH=OFF -DORVANTIS_WERROR=OFF >/dev/null
cmake --build "$root/build-asan"

# Leaks are checked too: Qt's own allocations raise no report here. Should a
# machine's Qt or fontconfig start to, add detect_leaks=0 rather than drop
# the run.
export ASAN_OPTIONS=strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
QT_QPA_PLATFORM=offscreen ctest --test-dir "$root/build-asan" --output-on-failure -j "$(nproc)"
