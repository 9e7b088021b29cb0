#!/bin/bash
# Checks the .deb that `make package` left in BUILD as Debian's archive would: lintian with no
# error and no warning (its info and pedantic notes are shown, not counted), then the AppStream
# metadata and the launcher entry as installed, and the manual page as man formats it.
set -u
build=${1:?usage: package.sh BUILD_DIR}
debs=("$build"/tarvic_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { echo "package.sh: expected one tarvic_*.deb in $build"; exit 1; }
deb=${debs[0]}
st=0
echo "== lintian $(basename "$deb")"
# lintian frowns on root but checks all the same; the note would only be noise here.
lintian --fail-on error,warning --display-info --pedantic "$deb" 2> >(grep -v 'running with root privileges' >&2) || st=1
tree=$(mktemp -d) && trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree" || exit 1
echo "== appstreamcli validate"
appstreamcli validate --no-net --pedantic "$tree"/usr/share/metainfo/*.metainfo.xml || st=1
echo "== desktop-file-validate"
out=$(desktop-file-validate "$tree"/usr/share/applications/tarvic.desktop 2>&1) || st=1
[ -z "$out" ] || { echo "$out"; st=1; }
echo "== man --warnings"
out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$tree"/usr/share/man/man6/tarvic.6.gz 2>&1 >/dev/null)
[ -z "$out" ] || { echo "$out"; st=1; }
[ $st = 0 ] && echo "package checks passed"
exit $st
