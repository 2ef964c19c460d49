#!/usr/bin/env bash
# zembla: plays the game. Starts a local server with bots and residents in the
# background and the client logged in as a local player; closing the client
# stops the server. With --server the client plays against that master
# server instead.
#
#   zembla [--name NAME] [--server HOST:PORT]
#
# --name NAME         the local account to play as (default: player); any name
#                     is created on first use
# --server HOST:PORT  play against that master server instead of starting the
#                     local one
#
# The files are found beside this script in an installation (bin, share/zembla,
# lib/zembla); a build tree names its own with ZEMBLA_CLIENT, ZEMBLA_SERVER,
# ZEMBLA_DATA, ZEMBLA_STATE and QVENV_CommonPath. The local server keeps its
# accounts and log in $XDG_DATA_HOME/zembla (~/.local/share/zembla).
set -euo pipefail

here=$(dirname "$(readlink -f "$0")")
client=${ZEMBLA_CLIENT:-$here/zembla-client}
server_bin=${ZEMBLA_SERVER:-$here/zembla-server}
data=${ZEMBLA_DATA:-$here/../share/zembla}
export QVENV_CommonPath=${QVENV_CommonPath:-$here/../lib/zembla}
data_home=${XDG_DATA_HOME:-}
[[ $data_home == /* ]] || data_home=${HOME:?zembla: HOME is not set}/.local/share
state=${ZEMBLA_STATE:-$data_home/zembla}

name=player
server=""
while [ $# -gt 0 ]; do
  case "$1" in
    --name) name=${2:?--name needs a name}; shift 2 ;;
    --server) server=${2:?--server needs HOST:PORT}; shift 2 ;;
    -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "zembla: unknown argument $1 (see zembla --help)" >&2; exit 2 ;;
  esac
done

server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
}
trap stop_server EXIT
# A signal to the launcher ends the client the way the desktop would (the
# client itself, not xvfb-run around it), and then the server.
end_client() {
  [ -n "${client_pid:-}" ] || return 0
  if [ -n "${wrapped:-}" ]; then pkill -TERM -x -P "$client_pid" zembla-client 2>/dev/null || true
  else kill -TERM "$client_pid" 2>/dev/null || true; fi
}
trap end_client TERM INT HUP

if [ -z "$server" ]; then
  mkdir -p "$state"
  ready="$state/ready"
  rm -f "$ready"
  # Free ports, printed on the server's "ready" line.
  "$server_bin" --master-port 0 --game1-port 0 --game2-port 0 --http-port 0 \
    --data "$data" --db "$state/zembla-server.db" --residents 6 --bots 6 --no-stdin >"$ready" 2>"$state/server.log" &
  server_pid=$!
  for _ in $(seq 1 100); do
    grep -q '^ready ' "$ready" 2>/dev/null && break
    kill -0 "$server_pid" 2>/dev/null || { cat "$state/server.log" >&2; exit 1; }
    sleep 0.1
  done
  port=$(sed -n 's/^ready master=\([0-9]*\).*/\1/p' "$ready")
  [ -n "$port" ] || { echo "zembla: the local server did not start (log: $state/server.log)" >&2; exit 1; }
  server="127.0.0.1:$port"
  echo "local server: $(head -1 "$ready") (log: $state/server.log)"
fi

host=${server%:*}
port=${server##*:}
args=("ServIP=$host" "ServPort=$port" "AuthCookie=id=$name" "DataCookie=local" "CpCookie=" "SpareParam=")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "no display: the client runs on a virtual one (xvfb-run)"
  wrapped=1
  xvfb-run -a -s "-screen 0 1024x768x24" "$client" "${args[@]}" &
else
  "$client" "${args[@]}" &
fi
client_pid=$!
status=0
wait "$client_pid" || status=$?
# A wait cut short by a signal: wait again for the client's own ending.
while kill -0 "$client_pid" 2>/dev/null; do wait "$client_pid" || status=$?; done
exit "$status"
