#!/usr/bin/env bash
# Builds the client, the local server, the portal modules and the generated
# game files, starts the local server in the background and the client logged
# in as a local player. Closing the client stops the server.
#
#   bash scripts/play.sh [--name NAME] [--server HOST:PORT]
#
# --name NAME         the local account to play as (default: player); any name
#                     is created on first use
# --server HOST:PORT  play against that master server instead of starting the
#                     local one
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

case "${1:-}" in -h|--help) sed -n '2,13p' "$0"; exit 0 ;; esac

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zembla-client zembla-server assets \
  QVRunParamDLL BadFilterDLL SSOWebDLL32 AvatarDisplay

# The installed launcher, pointed at this build tree.
build="$root/build/release"
export ZEMBLA_CLIENT="$build/game/zembla-client" ZEMBLA_SERVER="$build/server/zembla-server"
export ZEMBLA_DATA="$build/game" ZEMBLA_STATE="$build/play" QVENV_CommonPath="$build"
exec bash packaging/zembla.sh "$@"
