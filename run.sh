#!/usr/bin/env bash
# Builds the program and runs it against the simulated mouse: prints the mouse's identity and
# a summary of its configuration.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGM_BUILD_TESTS=OFF >/dev/null
cmake --build build --target gaming-mouse-cli -j"$(nproc)"
exec build/src/gaming-mouse-cli --simulated info "$@"
