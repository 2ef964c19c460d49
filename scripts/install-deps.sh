#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the tools need.
# Idempotent: when everything is present it changes nothing and asks no server.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git ccache
  clang libclang-rt-14-dev           # fuzz targets (libFuzzer)
  clang-format                       # the test command checks the formatting
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev liblzo2-dev libjpeg62-turbo-dev libpng-dev
  libsdl2-dev                        # platform layer; the blit benchmarks compare against it
  libx11-dev libxtst-dev             # where the X server really put the window; its tests move the pointer
  libfreetype-dev fonts-nanum        # text: glyphs rasterised by FreeType from the Nanum fonts
  libcairo2-dev libpango1.0-dev      # asset generator: drawing and Korean labels
  libvorbis-dev libogg-dev           # music: the generator encodes, the client decodes
  libsqlite3-dev libcpp-httplib-dev  # local server: accounts in SQLite, the portal pages and pictures over HTTP
  libcurl4-openssl-dev               # the picture downloader (HTTP client of the platform layer)
  libwebkit2gtk-4.1-dev xvfb xauth   # the portal web component (a real browser) and its tests on a virtual display
  dpkg-dev lintian desktop-file-utils appstream  # the Debian package: its dependencies, checks and menu entry
  openbox xfwm4 xfconf dbus-x11 twm xdotool imagemagick x11-utils  # the client under window managers, driven and seen
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "install-deps: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
