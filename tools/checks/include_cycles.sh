#!/usr/bin/env bash
# Folder-level include graph of src/: a file in src/A/ that includes "B/..." is an arrow A -> B.
# Arrows must point one way, so two folders that reach each other are a fault. Prints every
# arrow that lies on a cycle; exits 1 when any does that is not listed in ALLOWED (a file of
# "A -> B" lines: the cycles the code still has, which may only shrink), 0 otherwise.
#   tools/checks/include_cycles.sh SRC_DIR [ALLOWED]
set -euo pipefail
src=${1:?usage: include_cycles.sh SRC_DIR [ALLOWED]}
allowed=${2:-/dev/null}
edges=$(cd "$src" && for d in */; do
  d=${d%/}
  grep -rhoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[A-Za-z0-9_]+/' "$d" 2>/dev/null |
    sed -E 's/.*"//; s/\/$//' | sort -u | awk -v d="$d" '$0 != d { print d " " $0 }'
done)
# Reachability by repeated squaring of the arrow set; a few dozen folders at most.
awk -v allowed="$allowed" '
  { n[$1] = 1; n[$2] = 1; e[$1, $2] = 1; r[$1, $2] = 1 }
  END {
    for (k in n) for (i in n) if (r[i, k]) for (j in n) if (r[k, j]) r[i, j] = 1
    while ((getline line < allowed) > 0) { gsub(/[[:space:]]+/, " ", line); ok[line] = 1 }
    bad = 0; count = 0
    for (key in e) {
      split(key, p, SUBSEP)
      if (!r[p[2], p[1]]) continue
      arrow = p[1] " -> " p[2]; count++
      if (arrow in ok) { seen[arrow] = 1; continue }
      print "include cycle: " arrow " (and " p[2] " reaches back to " p[1] ")" | "sort"; bad = 1
    }
    close("sort")
    for (a in ok) if (!(a in seen)) print "no longer on a cycle, remove from the list: " a
    printf "%d folder arrows lie on cycles, %d of them not listed\n", count, bad ? count - length(seen) : 0
    exit bad
  }' <<<"$edges"
