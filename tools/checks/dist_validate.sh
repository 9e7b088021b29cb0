#!/bin/bash
# The launcher entry and the AppStream metadata in DIST (dist/) pass the desktop's own
# validators. Exits 77 (skipped) when neither validator is installed.
set -u
dist=${1:?usage: dist_validate.sh DIST_DIR}
ran=0 st=0
if command -v desktop-file-validate >/dev/null; then
  ran=1
  out=$(desktop-file-validate "$dist/tarvic.desktop" 2>&1) || st=1
  # Hints count too: a clean entry prints nothing.
  [ -n "$out" ] && { echo "$out"; st=1; }
fi
if command -v appstreamcli >/dev/null; then
  ran=1
  for f in "$dist"/*.metainfo.xml; do
    appstreamcli validate --no-net --pedantic --explain "$f" || st=1
  done
fi
[ $ran = 1 ] || { echo "neither desktop-file-validate nor appstreamcli is installed"; exit 77; }
exit $st
