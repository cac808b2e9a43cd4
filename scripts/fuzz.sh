#!/usr/bin/env bash
# Runs every fuzz target of build-sanitize/fuzz for a bounded time, all at once, each with a corpus seeded
# from assets/ (and fuzz/seeds/). Any crash, leak, sanitizer report or timeout fails the run; the input
# that caused it is kept in fuzz-findings/<target>/.
#   scripts/fuzz.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bin=build-sanitize/fuzz
[ -d "$bin" ] || { echo "fuzz: no $bin (build with -DOFFROAD_FUZZ=ON)" >&2; exit 1; }
work="$(mktemp -d "${TMPDIR:-/tmp}/offroad-fuzz-XXXXXX")"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
source scripts/sanitizer-env.sh

seed() {
    local target="$1" corpus="$work/$1/corpus"
    mkdir -p "$corpus"
    case "$target" in
        scene) cp assets/scenes/*.json "$corpus/" ;;
        prefab) find assets/prefabs -name '*.json' -exec cp --backup=numbered -t "$corpus/" {} + ;;
        preferences) cp fuzz/seeds/preferences/* "$corpus/" ;;
        promotion) cp assets/promotion/* fuzz/seeds/promotion/* "$corpus/" ;;
    esac
}

pids=()
names=()
for exe in "$bin"/fuzz_*; do
    name="${exe##*/fuzz_}"
    seed "$name"
    mkdir -p "fuzz-findings/$name"
    # One process per target; the targets run side by side, so the whole run takes about `seconds`.
    "$exe" "$work/$name/corpus" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=3072 -max_len=131072 \
        -print_final_stats=1 -artifact_prefix="fuzz-findings/$name/" >"$work/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
done

failed=0
for i in "${!pids[@]}"; do
    name="${names[$i]}"
    if wait "${pids[$i]}"; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" | grep -o '[0-9]*$' || echo "?")
        echo "fuzz $name: $runs runs in ${seconds} s, no crash"
        rmdir "fuzz-findings/$name" 2>/dev/null || true
    else
        failed=1
        echo "fuzz $name: FAILED; the input is in fuzz-findings/$name/" >&2
        grep -E -A30 'ERROR|SUMMARY|runtime error|deadly signal|Timeout|out-of-memory' "$work/$name.log" | head -60 >&2
    fi
done
rmdir fuzz-findings 2>/dev/null || true
exit "$failed"
