#!/usr/bin/env bash
# Builds the Debian package of the game from the release tree and checks it:
# lintian (no errors; what else it says is listed in docs/packaging.md),
# the menu entry with desktop-file-validate and the metainfo with appstreamcli.
# Prints the package's path on its last line.
#
#   bash scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh >/dev/null
cmake --preset release >/dev/null
cmake --build --preset release --target zembla-client zembla-server QVRunParamDLL BadFilterDLL SSOWebDLL32 \
  AvatarDisplay BadFilterWordList packaging-docs zembla-assetgen >/dev/null
cmake --build --preset release --target assets app-icons >/dev/null

desktop-file-validate packaging/com.quillon.Zembla.desktop
appstreamcli validate --no-net --pedantic packaging/com.quillon.Zembla.metainfo.xml >/dev/null ||
  appstreamcli validate --no-net packaging/com.quillon.Zembla.metainfo.xml

(cd build/release && cpack -G DEB >/dev/null)
deb=$(ls -t build/release/zembla_*.deb | head -1)
# Errors fail the build; warnings are shown.
lintian --fail-on error "$deb" >&2 || {
  echo "package.sh: lintian reports errors" >&2; exit 1; }
echo "$deb"
