#!/usr/bin/env bash
# Include graph of src/ by folder: a file in src/A/ that includes "B/..." is an arrow A -> B.
# The composition root (core/game.h and the files of src/core/ that include it) is a node of
# its own, "core/game", above the rest of core/: arrows must point one way, down to the
# platform, so two nodes that reach each other are a fault. Prints every arrow that lies on a
# cycle; exits 1 when any does that is not listed in ALLOWED (a file of "A -> B" lines: the
# cycles the code still has, which may only shrink), 0 otherwise.
#   tools/checks/include_cycles.sh SRC_DIR [ALLOWED]
set -euo pipefail
src=${1:?usage: include_cycles.sh SRC_DIR [ALLOWED]}
allowed=${2:-/dev/null}
node() {  # the node of a file, by its path under src/
  case "$1" in
    core/game.h) echo core/game ;;
    core/*) if grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"core/game\.h"' "$1"; then echo core/game; else echo core; fi ;;
    *) echo "${1%%/*}" ;;
  esac
}
edges=$(cd "$src" && find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | sort | while read -r f; do
  from=$(node "$f")
  grep -hoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[A-Za-z0-9_]+/[^"]*"' "$f" 2>/dev/null |
    sed -E 's/.*"([^"]*)"/\1/' | while read -r inc; do
      if [ -f "$inc" ]; then to=$(node "$inc"); else to=${inc%%/*}; fi
      [ "$to" != "$from" ] && echo "$from $to"
    done
done | sort -u)
# Reachability by closing over the arrows; a few dozen nodes at most.
awk -v allowed="$allowed" '
  { n[$1] = 1; n[$2] = 1; e[$1, $2] = 1; r[$1, $2] = 1 }
  END {
    for (k in n) for (i in n) if (r[i, k]) for (j in n) if (r[k, j]) r[i, j] = 1
    while ((getline line < allowed) > 0) { if (line ~ /^#/) continue; gsub(/[[:space:]]+/, " ", line); if (line != "") ok[line] = 1 }
    bad = 0; count = 0; listed = 0
    for (key in e) {
      split(key, p, SUBSEP)
      if (!r[p[2], p[1]]) continue
      arrow = p[1] " -> " p[2]; count++
      if (arrow in ok) { seen[arrow] = 1; listed++; continue }
      print "include cycle: " arrow " (and " p[2] " reaches back to " p[1] ")" | "sort"; bad = 1
    }
    close("sort")
    for (a in ok) if (!(a in seen)) print "no longer on a cycle, remove from the list: " a
    printf "%d arrows lie on cycles, %d of them not listed\n", count, count - listed
    exit bad
  }' <<<"$edges"
