#!/usr/bin/env bash
# Builds the program and starts the configuration window with the simulated mouse plugged in
# (gaming-mouse-demo), beside a small window that plays the user at that mouse. Arguments go to
# the demo: --chip 7721B|7723B, --trace.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGM_BUILD_TESTS=OFF >/dev/null
cmake --build build --target gaming-mouse-demo -j"$(nproc)"
exec build/src/gaming-mouse-demo "$@"
