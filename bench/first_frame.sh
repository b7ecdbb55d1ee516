#!/usr/bin/env bash
# The first frame of the game drawn by the headless front end (a script that takes a shot)
# against the same start without drawing (the same script without the shot). Both start
# from a copy of one data folder prepared before timing, so they do the same work apart
# from drawing; each is timed as a whole process, in turns, and the medians are compared.
#
#   bench/first_frame.sh [MARLUNE_BINARY] [RUNS]
#
# MARLUNE_BINARY defaults to build-rel/marlune (a Release build), RUNS to 21 of each.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build-rel/marlune}
runs=${2:-21}
target=1.5
if [ ! -x "$bin" ]; then
    echo "no game binary at $bin: build one with" >&2
    echo "  cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DMARLUNE_TESTS=OFF && cmake --build build-rel -j8" >&2
    exit 2
fi
bin=$(realpath "$bin")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

# One frame, so the scene's start steps ran on both sides; then the shot, or nothing.
printf 'frames 1\nquit\n' >"$work/plain.txt"
printf 'frames 1\nshot %s\nquit\n' "$work/first.png" >"$work/shot.txt"

# The data folder as a later start finds it: the first start's coins, the day's gift and
# the preferences file are behind it.
for _ in 1 2; do
    "$bin" --headless --script "$work/plain.txt" --data-dir "$work/prepared" >/dev/null
done

# Prints the run's wall time in microseconds.
timed() {
    rm -rf "$work/data"
    cp -a "$work/prepared" "$work/data"
    local start=$EPOCHREALTIME
    if ! "$bin" --headless --script "$1" --data-dir "$work/data" >/dev/null 2>"$work/err"; then
        echo "the run of $(basename "$1") failed:" >&2
        cat "$work/err" >&2
        exit 1
    fi
    local end=$EPOCHREALTIME
    echo $((${end/./} - ${start/./}))
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Warm-up: libraries and the package's files in the page cache.
for _ in 1 2; do
    timed "$work/plain.txt" >/dev/null
    timed "$work/shot.txt" >/dev/null
done
: >"$work/plain.us"
: >"$work/shot.us"
for _ in $(seq "$runs"); do
    timed "$work/plain.txt" >>"$work/plain.us"
    timed "$work/shot.txt" >>"$work/shot.us"
done
[ -s "$work/first.png" ] || { echo "the shot wrote no picture" >&2; exit 1; }

plain=$(median <"$work/plain.us")
shot=$(median <"$work/shot.us")
awk -v s="$shot" -v p="$plain" -v t="$target" -v n="$runs" 'BEGIN {
    r = s / p
    printf "first frame drawn (headless shot): median %.1f ms of %d runs\n", s / 1000, n
    printf "same start without drawing:        median %.1f ms of %d runs\n", p / 1000, n
    printf "ratio %.2f (target <= %.2f) %s\n", r, t, (r <= t) ? "met" : "NOT MET"
}'
