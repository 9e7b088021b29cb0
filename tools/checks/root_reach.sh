#!/usr/bin/env bash
# Files that reach into the composition root from outside it: a file outside src/core/,
# src/app/ and src/drivers/ that includes core/game.h or defines a Game:: member. Exits 1 when
# one does that is not listed in ALLOWED (the files the redesign has yet to move, a list that
# may only shrink), and names listed files that no longer do.
#   tools/checks/root_reach.sh SRC_DIR [ALLOWED]
set -euo pipefail
src=${1:?usage: root_reach.sh SRC_DIR [ALLOWED]}
allowed=${2:-/dev/null}
found=$(cd "$src" && grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"core/game\.h"|^[A-Za-z].*[[:space:]&*]Game::~?[A-Za-z_]+[[:space:]]*\(' \
          --include='*.cpp' --include='*.h' . | sed 's|^\./||' | grep -vE '^(core|app|drivers)/' | sort || true)
listed=$(grep -vE '^[[:space:]]*(#|$)' "$allowed" | sort || true)
bad=$(comm -23 <(printf '%s\n' "$found" | sed '/^$/d') <(printf '%s\n' "$listed" | sed '/^$/d'))
gone=$(comm -13 <(printf '%s\n' "$found" | sed '/^$/d') <(printf '%s\n' "$listed" | sed '/^$/d'))
for f in $bad; do echo "reaches into the root: $f (includes core/game.h or defines a Game:: member)"; done
for f in $gone; do echo "no longer reaches into the root, remove from the list: $f"; done
echo "$(printf '%s\n' "$found" | sed '/^$/d' | wc -l) files outside the root reach into it, $(printf '%s\n' "$bad" | sed '/^$/d' | wc -l) of them not listed"
[ -z "$bad" ]
