#!/usr/bin/env bash
# Peak resident memory of the game, scene by scene: start-up then menu, and driving each track and the
# proving ground with the frame-rate target off. Every run starts with an empty save folder.
#
#   bash scripts/memory.sh [--seconds S] [--sound] [scene ...]
#
# Without DISPLAY it starts its own virtual X server (Xvfb) at 1280x800. --sound plays through OpenAL's
# null output instead of running silent (the first run after a build makes the sound clips, later runs
# read them from the user's cache). Mesa keeps compiled shaders in ~/.cache/mesa_shader_cache: the first
# run on a machine is higher than the ones after it.
set -euo pipefail

cd "$(dirname "$0")/.."
seconds=20
sound=0
scenes=()
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds="$2"; shift 2 ;;
        --sound) sound=1; shift ;;
        -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
        *) scenes+=("$1"); shift ;;
    esac
done
[ ${#scenes[@]} -gt 0 ] || scenes=(menu track1 track2 track3 track4 track5 proving_ground)
game=build/offroad
[ -x "$game" ] || { echo "no $game: build first (cmake --build build)" >&2; exit 1; }

xvfb=""
if [ -z "${DISPLAY:-}" ]; then
    for n in $(seq 90 99); do
        [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 1280x800x24 >/dev/null 2>&1 &
        xvfb=$!
        export DISPLAY=":$n"
        sleep 1
        break
    done
    [ -n "$xvfb" ] || { echo "no free display for Xvfb" >&2; exit 1; }
fi
cleanup() { [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true; }
trap cleanup EXIT

if [ "$sound" = 1 ]; then
    audio=(env -u SDL_AUDIODRIVER ALSOFT_DRIVERS=null)
else
    audio=(env SDL_AUDIODRIVER=dummy)
fi

printf '%-16s %10s %22s %8s  %s\n' scene "peak MB" "at exit own+files MB" fps "load average"
for scene in "${scenes[@]}"; do
    data=$(mktemp -d)
    if [ "$scene" = menu ]; then
        args=(--seconds "$seconds" --report)
    else
        args=(--scene "$scene" --seconds "$seconds" --uncapped --drive --report)
    fi
    out=$("${audio[@]}" OFFROAD_DATA_DIR="$data" "$game" "${args[@]}" 2>&1 || true)
    rm -rf "$data"
    peak=$(awk '/peak resident/ {print $3}' <<<"$out")
    atExit=$(awk '/resident at exit/ {print $4 "+" $7}' <<<"$out")
    fps=$(awk '/^  settled/ {print $7}' <<<"$out")
    load=$(awk '/load average/ {print $3, $4, $5}' <<<"$out")
    printf '%-16s %10s %22s %8s  %s\n' "$scene" "${peak:-?}" "${atExit:-?}" "${fps:-?}" "${load:-?}"
done
