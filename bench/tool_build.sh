#!/usr/bin/env bash
# The question tool's build of a 100,000-row source against the least the same result
# needs: the sqlite3 shell creating the same table and index and importing the very rows
# the tool stored (already encrypted), then zip of that file. Both run in turn, several
# times, in the same run of this script; it prints both medians (wall and CPU), their
# ratio against the target of 1.2, and the tool's peak memory against the source size
# (target 3).
#
#   bench/tool_build.sh [--rows N] [--runs N] [--tool PATH]
#
# Without --tool it uses the Release build in build-rel/ (configured and built when
# missing). Not a test: the test script never runs it.
set -euo pipefail
cd "$(dirname "$0")/.."

rows=100000
runs=5
tool=""
while [ $# -gt 0 ]; do
  case "$1" in
    --rows) rows="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --tool) tool="$2"; shift 2 ;;
    *) echo "usage: $0 [--rows N] [--runs N] [--tool PATH]" >&2; exit 2 ;;
  esac
done

# The reference needs the sqlite3 shell and zip, and the timing needs GNU time.
bash scripts/install-deps.sh --bench

if [ -z "$tool" ]; then
  tool=build-rel/tools/questions/marlune-questions
  if [ ! -x "$tool" ]; then
    cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DMARLUNE_TESTS=OFF >/dev/null
    cmake --build build-rel -j8 --target marlune-questions >/dev/null
  fi
fi
tool="$(realpath "$tool")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# A deterministic bank: the same rows on every machine (an integer generator, not awk's
# own), spread over the six themes and five difficulties, texts of usual lengths.
mkdir src
awk -v rows="$rows" 'BEGIN {
  split("science arts history entertainment geography sports", themes, " ")
  nw = split("planet river painter opera battle empire king queen city mountain ocean " \
             "island novel poem symphony team match goal record desert forest bridge tower " \
             "museum statue engine atom cell star moon comet volcano harbour castle treaty " \
             "festival film actor singer guitar piano dance medal league coast valley lake " \
             "capital border metal crystal garden", words, " ")
  nq = split("Which|What|Who|Where|In which year|How many", starts, "|")
  x = 20240101
  print "id\ttheme\tdifficulty\tquestion\tsolution\twrong1\twrong2\twrong3"
  for (i = 1; i <= rows; i++) {
    x = (x * 16807) % 2147483647; d = x % 5 + 1
    x = (x * 16807) % 2147483647; q = starts[x % nq + 1]
    n = 5 + x % 5
    for (k = 0; k < n; k++) { x = (x * 16807) % 2147483647; q = q " " words[x % nw + 1] }
    q = q " of number " i "?"
    for (a = 0; a < 4; a++) {
      x = (x * 16807) % 2147483647; ans[a] = words[x % nw + 1]
      x = (x * 16807) % 2147483647; ans[a] = ans[a] " " words[x % nw + 1] " " (x % 97)
    }
    for (a = 1; a < 4; a++) if (ans[a] == ans[0]) ans[a] = ans[a] " " a
    printf "%d\t%s\t%d\t%s\t%s\t%s\t%s\t%s\n", i, themes[(i - 1) % 6 + 1], d, q, ans[0], ans[1], ans[2], ans[3]
  }
}' > src/en.tsv
source_bytes=$(stat -c %s src/en.tsv)

# One timed run: wall nanoseconds, then "user sys maxrss_kib" from GNU time.
measure() {
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f "%U %S %M" -o "$work/time.out" "$@" >/dev/null
  end=$(date +%s%N)
  echo "$((end - start)) $(cat "$work/time.out")"
}

# The reference's input: the rows the tool stores, in the table's column order.
"$tool" build src/en.tsv --out out >/dev/null
sqlite3 :memory: "SELECT writefile('stored.rar', data) FROM zipfile('out/EN.zip') WHERE name = 'EN.rar';" >/dev/null
sqlite3 -separator $'\t' stored.rar "SELECT * FROM preguntes ORDER BY id;" > stored.tsv
if [ "$(wc -l < stored.tsv)" -ne "$rows" ]; then
  echo "the tool stored $(wc -l < stored.tsv) rows instead of $rows" >&2
  exit 1
fi
cat > reference.sql <<'EOF'
PRAGMA journal_mode=OFF;
PRAGMA synchronous=OFF;
CREATE TABLE preguntes (id INTEGER PRIMARY KEY, dificultat INTEGER NOT NULL, tema TEXT NOT NULL, temamarlune INTEGER NOT NULL, pregunta TEXT NOT NULL, solucio TEXT NOT NULL, resposta1 TEXT NOT NULL, resposta2 TEXT NOT NULL, resposta3 TEXT NOT NULL);
.mode tabs
.import stored.tsv preguntes
CREATE INDEX preguntes_tema ON preguntes (temamarlune, dificultat);
EOF
mkdir -p ref
cat > reference.sh <<'EOF'
set -e
rm -f ref/EN.rar ref/EN.zip
sqlite3 ref/EN.rar < reference.sql
cd ref && zip -q -X EN.zip EN.rar
EOF
sh reference.sh >/dev/null
if [ "$(sqlite3 ref/EN.rar 'SELECT count(*) FROM preguntes;')" -ne "$rows" ]; then
  echo "the reference imported a different number of rows" >&2
  exit 1
fi

: > tool.runs
: > reference.runs
for _ in $(seq "$runs"); do
  measure "$tool" build src/en.tsv --out out >> tool.runs
  measure sh reference.sh >> reference.runs
done

# Median of column $2 of file $1.
median() { awk -v c="$2" '{ print $c }' "$1" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
cpu_median() { awk '{ print $2 + $3 }' "$1" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

tool_wall=$(median tool.runs 1)
ref_wall=$(median reference.runs 1)
tool_cpu=$(cpu_median tool.runs)
ref_cpu=$(cpu_median reference.runs)
tool_rss=$(median tool.runs 4)
tool_peak=$(awk '{ print $4 }' tool.runs | sort -g | tail -1)

echo "Question tool build, $rows rows ($source_bytes bytes of source; zip $(stat -c %s out/EN.zip) bytes, reference zip $(stat -c %s ref/EN.zip) bytes), $runs runs each:"
awk -v t="$tool_wall" -v r="$ref_wall" -v tc="$tool_cpu" -v rc="$ref_cpu" \
    -v rss="$tool_rss" -v peak="$tool_peak" -v src="$source_bytes" 'BEGIN {
  ratio = t / r
  printf "  wall: build %.3f s vs sqlite3 import + zip %.3f s (medians): ratio %.2f (target <= 1.20) %s\n", t / 1e9, r / 1e9, ratio, ratio <= 1.2 ? "met" : "NOT MET"
  ratio = tc / rc
  printf "  CPU:  build %.2f s vs sqlite3 import + zip %.2f s (medians): ratio %.2f (target <= 1.20) %s\n", tc, rc, ratio, ratio <= 1.2 ? "met" : "NOT MET"
  ratio = peak * 1024 / src
  printf "  peak memory: build %.1f MiB (median %.1f MiB) vs source %.1f MiB: ratio %.2f (target <= 3.00) %s\n", peak / 1024, rss / 1024, src / 1048576, ratio, ratio <= 3 ? "met" : "NOT MET"
}'
