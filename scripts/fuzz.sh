#!/usr/bin/env bash
# Fuzzes every parser of outside input with libFuzzer under ASan and UBSan.
#   scripts/fuzz.sh                  each target for 20 s (targets run side by side)
#   scripts/fuzz.sh --seconds 3600   a longer local run
#   scripts/fuzz.sh settings         only the targets named
#   scripts/fuzz.sh --planted        the check that a planted fault is found in its time
# The targets are built in build-fuzz with clang; new inputs found go to a scratch
# folder, never into the seed corpora in tests/fuzz/corpus/. Without clang the seed
# corpora are replayed by the standalone driver in the default test run instead.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=20
planted=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --planted) planted=1; shift ;;
    *) targets+=("$1"); shift ;;
  esac
done
all=(question_source current_question question_decode translations settings notice_image
  notice_reply notice_record package_archive headless_script)
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

if ! command -v clang++-14 >/dev/null; then
  echo "fuzz: clang++-14 is not installed; the seed corpora are replayed by the test run instead"
  exit 0
fi
jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f build-fuzz/CMakeCache.txt ]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMARLUNE_FUZZ=ON -DMARLUNE_TESTS=OFF -DMARLUNE_BENCH=OFF >/dev/null
fi
cmake --build build-fuzz -j"$jobs" --target fuzz_targets >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="abort_on_error=0:detect_leaks=1:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

# One target for its time; the summary line names its executions.
run() {
  local name="$1" bin="$2" secs="$3"
  mkdir -p "$work/$name/corpus" "$work/$name/out"
  # The image target's leak suppression names a frame inside the system's image library,
  # which only the slow unwinder sees.
  local asan="$ASAN_OPTIONS"
  [ "$name" = notice_image ] && asan="$asan:fast_unwind_on_malloc=0"
  (cd "$work/$name/out" && ASAN_OPTIONS="$asan" "$OLDPWD/$bin" -max_total_time="$secs" -print_final_stats=1 \
    -timeout=10 -rss_limit_mb=2048 "$work/$name/corpus" "$OLDPWD/tests/fuzz/corpus/$name") \
    >"$work/$name.log" 2>&1
}
execs() { grep -o 'stat::number_of_executed_units: *[0-9]*' "$1" | grep -o '[0-9]*$' || echo 0; }

if [ "$planted" = 1 ]; then
  # The settings parser built with a planted overflow: its target must report it.
  start=$(date +%s)
  if run settings build-fuzz/tests/fuzz/fuzz_settings_planted "$seconds"; then
    echo "fuzz planted: NOT found in $seconds s ($(execs "$work/settings.log") executions)"
    exit 1
  fi
  if ! grep -q "ERROR: AddressSanitizer: stack-buffer-overflow" "$work/settings.log"; then
    echo "fuzz planted: the target failed, but not on the planted fault:"
    tail -30 "$work/settings.log"
    exit 1
  fi
  echo "fuzz planted: the planted overflow in the settings parser was found after" \
    "$(execs "$work/settings.log") executions in $(($(date +%s) - start)) s"
  exit 0
fi

failed=0
pids=()
names=()
for t in "${targets[@]}"; do
  run "$t" "build-fuzz/tests/fuzz/fuzz_$t" "$seconds" &
  pids+=($!)
  names+=("$t")
  # As many side by side as there are cores.
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || true
    pids=("${pids[@]:1}")
  fi
done
wait || true
for t in "${names[@]}"; do
  log="$work/$t.log"
  if grep -q -E "ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|==[0-9]+== ?ERROR" "$log" ||
    ! grep -q "stat::number_of_executed_units" "$log"; then
    echo "fuzz $t: FINDING"
    tail -40 "$log"
    mkdir -p build-fuzz/findings
    cp "$work/$t/out"/crash-* "$work/$t/out"/leak-* "$work/$t/out"/timeout-* build-fuzz/findings/ \
      2>/dev/null || true
    failed=1
  else
    echo "fuzz $t: $(execs "$log") executions in $seconds s, no finding"
  fi
done
exit $failed
