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

# The data folder as a later start finds it: the first start's coins, the day's gift, the
# preferences file and the fonts an earlier drawing start found are behind it.
for script in plain shot plain; do
    "$bin" --headless --script "$work/$script.txt" --data-dir "$work/prepared" >/dev/null
done
# And as the first start that draws finds it: the fonts not yet looked up.
for script in plain plain; do
    "$bin" --headless --script "$work/$script.txt" --data-dir "$work/undrawn" >/dev/null
done
rm -f "$work/first.png"

# Appends the run's wall and CPU (user + system) milliseconds to $2; $3 names the data
# folder it starts from (prepared unless said).
TIMEFORMAT='%3R %3U %3S'
timed() {
    rm -rf "$work/data"
    cp -a "$work/${3:-prepared}" "$work/data"
    if ! { time "$bin" --headless --script "$1" --data-dir "$work/data" >/dev/null 2>"$work/err"; } 2>"$work/time"; then
        echo "the run of $(basename "$1") failed:" >&2
        cat "$work/err" >&2
        exit 1
    fi
    awk '{printf "%.3f %.3f\n", $1 * 1000, ($2 + $3) * 1000}' "$work/time" >>"$2"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Warm-up: libraries and the package's files in the page cache.
for _ in 1 2; do
    timed "$work/plain.txt" "$work/warm"
    timed "$work/shot.txt" "$work/warm"
done
: >"$work/plain.ms"
: >"$work/shot.ms"
: >"$work/first.ms"
for _ in $(seq "$runs"); do
    timed "$work/plain.txt" "$work/plain.ms"
    timed "$work/shot.txt" "$work/shot.ms"
    timed "$work/shot.txt" "$work/first.ms" undrawn
done
[ -s "$work/first.png" ] || { echo "the shot wrote no picture" >&2; exit 1; }

report() { # what, column, shot runs, judged against the target (yes)
    local shot plain
    shot=$(cut -d' ' -f"$2" "$work/$3.ms" | median)
    plain=$(cut -d' ' -f"$2" "$work/plain.ms" | median)
    awk -v what="$1" -v s="$shot" -v p="$plain" -v t="$target" -v n="$runs" -v judged="${4:-yes}" 'BEGIN {
        r = s / p
        printf "%s: first frame drawn (headless shot) %.1f ms vs the same start without drawing %.1f ms (medians of %d): ratio %.2f", what, s, p, n, r
        if (judged == "yes") printf " (target <= %.2f) %s", t, (r <= t) ? "met" : "NOT MET"
        printf "\n"
    }'
}
report "wall" 1 shot
# On a busy machine the processes' own CPU time is the steadier figure.
report "cpu " 2 shot
# For information, not the target's case: the first start that draws on a data folder
# also looks the fonts up.
echo "the first start that draws on its data folder, which also looks the fonts up:"
report "wall" 1 first no
