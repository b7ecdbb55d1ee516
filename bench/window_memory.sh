#!/usr/bin/env bash
# Peak memory of the game's window against a trivial SDL window of the same size
# (bench/trivial_window.cpp), each measured by /usr/bin/time -v over the same time.
#
# The game starts on a fresh data folder and is driven by keys through xdotool: the
# consent form (Accept), the main scene, a theme, the interstitial (closed with Escape
# once its close control shows), a question's countdown, an answer and the next
# question's countdown; then SIGTERM, which the window takes as a quit.
#
#     bench/window_memory.sh [BUILD_DIR] [--shots DIR]
#
# BUILD_DIR defaults to build-rel (a Release build: cmake -S . -B build-rel
# -DCMAKE_BUILD_TYPE=Release -DMARLUNE_TESTS=OFF). With no DISPLAY it starts Xvfb.
# --shots keeps a screenshot of each step (ImageMagick's import) to check the route.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build-rel"
SHOTS=""
while [ $# -gt 0 ]; do
  case "$1" in
    --shots) SHOTS="$2"; shift 2 ;;
    *) BUILD="$(cd "$1" && pwd)"; shift ;;
  esac
done
GAME="$BUILD/marlune"
TRIVIAL="$BUILD/bench/trivial_window"
TARGET=2.5
for tool in /usr/bin/time xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh --tests)"; exit 2; }
done
for f in "$GAME" "$TRIVIAL"; do
  [ -x "$f" ] || { echo "$f is not built (cmake --build $BUILD)"; exit 2; }
done

WORK="$(mktemp -d)"
XVFB_PID=""
GAME_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "no DISPLAY and no Xvfb"; exit 2; }
  Xvfb -displayfd 9 -screen 0 720x1000x24 -nolisten tcp 9>"$WORK/display" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    grep -q . "$WORK/display" 2>/dev/null && break
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$WORK/display")"
fi
# Sound is opened on SDL's silent device unless the caller picks another.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

shot() {
  [ -n "$SHOTS" ] && command -v import >/dev/null && import -window root "$SHOTS/$1.png" || true
}
# Waits for a window of the given X class name and gives it the keyboard.
focus() {
  local id
  id="$(timeout 20 xdotool search --sync --classname "$1" | head -n1)" || return 1
  xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
}
# The "Maximum resident set size" of a /usr/bin/time -v report, in KiB.
peak() { awk -F': ' '/Maximum resident set size/ {print $2}' "$1"; }

[ -n "$SHOTS" ] && mkdir -p "$SHOTS"
mkdir -p "$WORK/data"
START=$(date +%s.%N)
/usr/bin/time -v -o "$WORK/game.time" "$GAME" --window --data-dir "$WORK/data" \
  >"$WORK/game.out" 2>&1 &
GAME_PID=$!
focus marlune || { echo "the game's window never showed"; cat "$WORK/game.out"; exit 1; }
sleep 2
shot 1-consent
xdotool key Return # Accept
sleep 3
shot 2-main
xdotool key Return # the focused theme
sleep 4            # the interstitial's close control shows after 3 s
shot 3-interstitial
xdotool key Escape
sleep 4
shot 4-question
xdotool key 1
sleep 5 # the answer's feedback, then the next question
shot 5-next-question
sleep 3
# /usr/bin/time is the child we started; the game is its one child.
kill -TERM "$(pgrep -P "$GAME_PID")" 2>/dev/null || kill -TERM "$GAME_PID"
wait "$GAME_PID" || { echo "the game did not end cleanly"; cat "$WORK/game.out"; exit 1; }
GAME_PID=""
SECONDS_RUN=$(awk -v a="$START" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')

/usr/bin/time -v -o "$WORK/trivial.time" "$TRIVIAL" "$SECONDS_RUN" >"$WORK/trivial.out" 2>&1

game_kb=$(peak "$WORK/game.time")
trivial_kb=$(peak "$WORK/trivial.time")
awk -v g="$game_kb" -v t="$trivial_kb" -v target="$TARGET" -v s="$SECONDS_RUN" 'BEGIN {
  r = g / t
  printf "window front end peak RSS %.1f MiB vs trivial SDL window 540x960 %.1f MiB (%.0f s each): ratio %.2f (target <= %.2f) %s\n",
    g / 1024, t / 1024, s, r, target, (r <= target ? "met" : "NOT MET")
}'
