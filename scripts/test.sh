#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless; then the whole suite again under AddressSanitizer
# and UBSan (a clang build that also carries the fuzz targets), then every fuzz target for a bounded time.
#   FUZZ_SECONDS (default 60) sets the time of each fuzz target; OFFROAD_QUICK=1 stops after the first run.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
bash scripts/setup.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
jobs="$(nproc)"

echo "== suite"
(cd build && ctest --output-on-failure --parallel "$jobs" --timeout 300)
echo "== soak: resident memory over repeated scene loads and level runs"
build/tools/soak scenes --rounds 100 | tail -1
if [ -f assets/scenes/track1.json ]; then build/tools/soak levels track1 --rounds 40 | tail -1; fi
if [ "${OFFROAD_QUICK:-}" = "1" ]; then exit 0; fi

echo "== suite under AddressSanitizer and UBSan ($((SECONDS - start)) s so far)"
# clang and its libFuzzer runtime serve the tests only, so they are not in the set-up for players.
missing=()
for p in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
cmake -S . -B build-sanitize -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" \
    -DOFFROAD_SANITIZE=ON -DOFFROAD_FUZZ=ON >/dev/null
cmake --build build-sanitize --parallel "$jobs"
source scripts/sanitizer-env.sh
(cd build-sanitize && ctest --output-on-failure --parallel "$jobs" --timeout 900)

echo "== fuzzing ($((SECONDS - start)) s so far)"
bash scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
echo "== all passed in $((SECONDS - start)) s"
