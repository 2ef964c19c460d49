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

name=player
server=""
while [ $# -gt 0 ]; do
  case "$1" in
    --name) name=$2; shift 2 ;;
    --server) server=$2; shift 2 ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *) echo "play.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zembla-client zembla-server assets \
  QVRunParamDLL BadFilterDLL SSOWebDLL32 AvatarDisplay

build="$root/build/release"
game="$build/game"
server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
}
trap stop_server EXIT

if [ -z "$server" ]; then
  # Free ports, printed on the server's "ready" line.
  mkdir -p "$build/play"
  ready="$build/play/ready"
  rm -f "$ready"
  "$build/server/zembla-server" --master-port 0 --game1-port 0 --game2-port 0 --http-port 0 \
    --data "$game" --db "$build/play/zembla-server.db" --residents 6 --bots 6 --no-stdin >"$ready" 2>"$build/play/server.log" &
  server_pid=$!
  for _ in $(seq 1 100); do
    grep -q '^ready ' "$ready" 2>/dev/null && break
    kill -0 "$server_pid" 2>/dev/null || { cat "$build/play/server.log" >&2; exit 1; }
    sleep 0.1
  done
  port=$(sed -n 's/^ready master=\([0-9]*\).*/\1/p' "$ready")
  [ -n "$port" ] || { echo "play.sh: the local server did not start" >&2; exit 1; }
  server="127.0.0.1:$port"
  echo "local server: $(head -1 "$ready") (log: $build/play/server.log)"
fi

host=${server%:*}
port=${server##*:}
export QVENV_CommonPath="$build"
client=("$game/zembla-client" "ServIP=$host" "ServPort=$port" "AuthCookie=id=$name" "DataCookie=local"
        "CpCookie=" "SpareParam=")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "no display: the client runs on a virtual one (xvfb-run)"
  xvfb-run -a -s "-screen 0 1024x768x24" "${client[@]}"
else
  "${client[@]}"
fi
