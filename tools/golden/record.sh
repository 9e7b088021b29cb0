#!/bin/sh
# Re-records the golden output in tests/golden/ from a build (BUILD, default build/), after a
# change that is meant to change what the game prints or draws; then checks that a second run
# gives the same bytes. Commit tests/golden/ with the change.
#   tools/golden/record.sh            BUILD=build-other JOBS=8 tools/golden/record.sh
set -e
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD:-$top/build}
jobs=${JOBS:-4}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs" --target golden tarvic
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true
"$build/tools/golden/golden" --out "$top/tests/golden" --res "$build" -j "$jobs"
"$build/tools/golden/golden" --check "$top/tests/golden" --res "$build" -j "$jobs"
git -C "$top" --no-pager diff --stat -- tests/golden/ || true
