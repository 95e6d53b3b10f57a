#!/usr/bin/env bash
# Builds the Debian package from packaging/debian/ in a scratch copy of the source tree (the files git knows,
# local changes included) and checks it: lintian on the build, desktop-file-validate and appstreamcli on what
# the package installs. The .deb lands in build/deb/.
#   tools/package.sh          needs dpkg-dev, debhelper, lintian, desktop-file-utils, appstream and the build packages
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/deb"
work="$(mktemp -d /tmp/atelier-deb.XXXXXX)"
trap 'rm -rf "$work"' EXIT
src="$work/atelier-duo-0.1.0"
mkdir -p "$src" "$out"
(cd "$root" && git ls-files -co --exclude-standard -z | xargs -0 cp --parents -t "$src")
cp -r "$root/packaging/debian" "$src/debian"
(cd "$src" && dpkg-buildpackage -us -uc -b -j"$(nproc)") >"$work/build.log" 2>&1 || { tail -40 "$work/build.log"; exit 1; }
deb="$(ls "$work"/atelier-duo_*.deb)"
cp "$work"/*.deb "$out/"
echo "== lintian"
lintian --info "$work"/*.changes || true
echo "== package contents"
mkdir "$work/x" && dpkg-deb -x "$deb" "$work/x"
echo "== desktop-file-validate"
desktop-file-validate "$work/x/usr/share/applications/atelier-duo.desktop" && echo "ok"
echo "== appstreamcli validate"
appstreamcli validate --no-net "$work"/x/usr/share/metainfo/*.metainfo.xml
echo "built $out/$(basename "$deb")"
