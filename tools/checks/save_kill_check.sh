#!/usr/bin/env bash
# Kills the game at the N-th file system call of a run that saves four times (three settings
# and a progress reset), for every N or a random sample, and checks that a save survives each
# kill whole: either the old file or a new one, never none and never a torn one.
#   tools/checks/save_kill_check.sh GAME_BINARY [SAMPLES]
set -euo pipefail
bin=$(realpath "$1"); samples=${2:-0}
calls='%file,write,fsync,fdatasync,close,fchmod,mkdir'
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
old='{"money":777,"unlocked":5,"sfx":1,"music":1}'
run() {  # run N: the game under strace, killed at call N (0: not killed)
  rm -rf "$work/d" && mkdir -p "$work/d/data/tarvic" "$work/d/home"
  printf '%s' "$old" >"$work/d/data/tarvic/tarvic_save.json"
  local inject=(); [ "$1" -gt 0 ] && inject=(-e "inject=$calls:signal=SIGKILL:when=$1")
  (cd "$work/d" && env HOME="$work/d/home" XDG_DATA_HOME="$work/d/data" SDL_VIDEODRIVER=offscreen \
     SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true \
     strace -f -qq -o /dev/null -e trace="$calls" "${inject[@]}" "$bin" --settings --tapcheck --shot="$work/d/shot.png" --after=0.5 >/dev/null 2>&1) || true
}
total=$(cd "$work" && mkdir -p c/data/tarvic c/home && env HOME="$work/c/home" XDG_DATA_HOME="$work/c/data" \
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true \
  strace -f -c -o "$work/count" -e trace="$calls" "$bin" --settings --tapcheck --shot="$work/c/shot.png" --after=0.5 >/dev/null 2>&1; awk '/total/{print $4}' "$work/count")
if [ "$samples" -gt 0 ]; then ns=$(shuf -i 1-"$total" -n "$samples"); else ns=$(seq 1 "$total"); fi
bad=0; kept=0; fresh=0; n_runs=0
for n in $ns; do
  run "$n" 2>/dev/null; n_runs=$((n_runs + 1))
  f="$work/d/data/tarvic/tarvic_save.json"
  if [ ! -f "$f" ]; then echo "kill at call $n: no save left"; bad=$((bad + 1)); continue; fi
  if ! python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$f" 2>/dev/null; then
    echo "kill at call $n: a torn save: $(head -c 200 "$f")"; bad=$((bad + 1)); continue
  fi
  if [ "$(cat "$f")" = "$old" ]; then kept=$((kept + 1)); else fresh=$((fresh + 1)); fi
done
echo "save kill check: $n_runs kills among $total calls: $kept kept the old save, $fresh a newer whole one, $bad lost or torn"
[ "$bad" = 0 ]
