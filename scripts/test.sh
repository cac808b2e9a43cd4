#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# The engine core's own tests once more under the address and undefined-behaviour sanitizers: routines
# and handles outliving what they point at must stay clean.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOFFROAD_SANITIZE=ON >/dev/null
cmake --build build-sanitize --parallel "$(nproc)" --target test_engine_scene test_engine_core
(cd build-sanitize && ctest --output-on-failure --parallel "$(nproc)" --timeout 300 -R '^(Lifecycle|Routines|Calls|CodeEvents|SceneLoading|Transforms)\.')

cd build
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
