#!/usr/bin/env bash
# Builds the static site into build-web/ (called by `make web`, which installs the tools).
#   BUILD    the native build folder, for the build-time tools and the synthesised sounds
#   WEB_OUT  the site (build-web)      WEB_OBJ  the browser build's own objects (build-web-obj)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
native=${BUILD:-build}
out=${WEB_OUT:-build-web}
obj=${WEB_OBJ:-build-web-obj}
jobs=${JOBS:-2}
export NODE_PATH=/usr/share/nodejs

# The clips that loop: encoded as seamless loops (see tools/webclips).
loops=music,music_drums,music_bass,music_lead,music_pad,boss_s16,wpn_tesla_hum

# 1. The native tools, and the sounds they synthesise.
cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$native" -j "$jobs" --target soundgen_audio icongen webclips replay >/dev/null

# 2. The sounds as Ogg Vorbis, again only when a WAV is newer than the list.
assets="$obj/assets"
list="$assets/audio/clips.txt"
if [ ! -f "$list" ] || [ -n "$(find "$native/audio" -name '*.wav' -newer "$list")" ]; then
  echo "web: encoding the sounds as Ogg Vorbis"
  rm -rf "$assets/audio.new"
  mkdir -p "$assets"
  "$native/tools/webclips/webclips" --quality=3 --loops=$loops "$native/audio" "$assets/audio.new"
  rm -rf "$assets/audio"
  mv "$assets/audio.new" "$assets/audio"
fi

# 3. The header libraries, seen through a folder of their own (not all of /usr/include).
mkdir -p "$obj/include"
ln -sfn /usr/include/nlohmann "$obj/include/nlohmann"
ln -sfn /usr/include/stb "$obj/include/stb"

# 4. The game for the browser.
emcmake cmake -S web -B "$obj/cmake" -DCMAKE_BUILD_TYPE=Release \
  -DTARVIC_ASSETS="$root/$assets" -DTARVIC_INCLUDE="$root/$obj/include" >/dev/null
env -u MAKEFLAGS -u MFLAGS cmake --build "$obj/cmake" -j "$jobs" -- --no-print-directory

# 5. The site: page, program, icons, manifest, and the offline copy's worker, stamped with the
#    build's version (program files named after it, every file's SHA-256 in the worker).
rm -rf "$out.new"
mkdir -p "$out.new/icons"
cp web/manifest.webmanifest "$out.new/"
cp "$obj/cmake/tarvic.js" "$obj/cmake/tarvic.wasm" "$obj/cmake/tarvic.data" "$out.new/"
icongen="$native/tools/icongen/icongen"
"$icongen" "$out.new/icons" 192 512
mkdir -p "$obj/maskable"
"$icongen" --full-bleed "$obj/maskable" 192 512
for n in 192 512; do cp "$obj/maskable/tarvic-$n.png" "$out.new/icons/tarvic-maskable-$n.png"; done
version=$(node web/stamp-site.mjs "$out.new")
rm -rf "$out"
mv "$out.new" "$out"
echo "web: site in $out/ ($(du -sk "$out" | cut -f1) KB, version $version)"
