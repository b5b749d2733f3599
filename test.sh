#!/usr/bin/env bash
# Builds and runs every test (the window's tests offscreen); builds the core tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer and runs them; runs every fuzz target over its
# seed corpus (clang, libFuzzer); and runs the threaded tests under ThreadSanitizer (clang).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs="$(nproc)"
# Each phase says how long it took, so a slow run shows where its time went.
phase() { echo "== test.sh: $1 done after ${SECONDS}s"; }

# A new build folder uses Ninja (an existing one keeps its generator); ccache speeds up
# rebuilds when it is installed.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
configure() {
    local folder="$1"
    shift
    local generator=()
    [ -f "$folder/CMakeCache.txt" ] || generator=(-G Ninja)
    cmake -S . -B "$folder" "${generator[@]}" "${launcher[@]}" "$@" >/dev/null
}

configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGM_BUILD_TESTS=ON -DGM_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
phase "build and tests"

configure build-sanitize -DCMAKE_BUILD_TYPE=Debug -DGM_SANITIZE=ON -DGM_BUILD_TESTS=ON \
    -DGM_WERROR=ON -DGM_BUILD_UI=OFF
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
phase "sanitizer build and tests"

# The clang builds (fuzzing, threads) leave warnings as warnings: clang warns where GCC does not,
# and the GCC builds above already hold every warning as an error.
fuzz/run corpus
phase "fuzz corpus"

configure build-tsan -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g" -DGM_TSAN=ON -DGM_BUILD_TESTS=ON -DGM_BUILD_UI=OFF
cmake --build build-tsan --target gm_thread_tests -j"$jobs"
# A hang fails the run instead of stalling it.
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 timeout 600 build-tsan/tests/gm_thread_tests
phase "thread checks"
