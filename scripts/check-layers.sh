#!/usr/bin/env bash
# Fails when a layer includes a layer above it. The layers, lowest first:
#   engine < render < frontends      engine < framework < game      framework < services
# with app/ (and the question tool) on top. Each folder may include itself and:
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
  [engine]="engine"
  [render]="engine render"
  [frontends]="engine render frontends"
  [framework]="engine framework"
  [game]="engine framework game"
  [services]="engine framework services"
  [tools]="engine framework game tools"
  [app]="engine render frontends framework game services app"
)
layers="${!allowed[*]}"

bad=0
while IFS= read -r file; do
  layer=${file%%/*}
  [ -n "${allowed[$layer]+x}" ] || continue
  dir=$(dirname "$file")
  while IFS= read -r line; do
    n=${line%%:*}
    [[ $line =~ \"([^\"]+)\" ]] || continue
    inc=${BASH_REMATCH[1]}
    # Root-relative ("engine/core/Runtime.h") or relative to the file ("../log/Log.h").
    top=${inc%%/*}
    if [[ " $layers " != *" $top "* || "$inc" != */* ]]; then
      resolved=$(realpath -m --relative-to=. "$dir/$inc")
      [ -e "$resolved" ] || continue # a system or generated header
      top=${resolved%%/*}
    fi
    [[ " $layers " == *" $top "* ]] || continue
    if [[ " ${allowed[$layer]} " != *" $top "* ]]; then
      echo "$file:$n: $layer includes $top (\"$inc\"); $layer may include only: ${allowed[$layer]}"
      bad=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -co --exclude-standard -- '*.h' '*.cpp' '*.hpp' '*.cc'
  else
    find . -path './build*' -prune -o \( -name '*.h' -o -name '*.cpp' -o -name '*.hpp' -o -name '*.cc' \) -print | sed 's|^\./||'
  fi
)

if [ "$bad" -ne 0 ]; then
  echo "layers: a lower layer includes a higher one (see the Layers section of README.md)"
  exit 1
fi
echo "layers: every include points downwards"
