#!/usr/bin/env bash
# Builds the Debian package, installs it (into the machine with apt when run
# as root in CI, so its dependencies are proven; else unpacked into a scratch
# root, as the installation is relocatable) and plays it as a user who is not
# root, with a scratch home and no display: the launcher starts the local
# server and the client on a virtual display, the client logs in and enters
# the lobby, keeps its settings and pictures in the user's folders and never
# writes into the installation, and a SIGTERM to the launcher ends the client
# and the server, with the server seeing the player go.
#
#   bash scripts/test-install.sh
set -euo pipefail
cd "$(dirname "$0")/.."

deb=$(bash scripts/package.sh | tail -1)
scratch=$(mktemp -d /tmp/zembla-install-XXXXXX)
cleanup() {
  if [ -n "${launcher:-}" ]; then kill -KILL "$launcher" 2>/dev/null || true; fi
  pkill -KILL -u "${player:-nobody}" -f zembla 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
log=""
fail() { echo "test-install: $*" >&2; [ -f "$log" ] && tail -20 "$log" >&2; exit 1; }

if [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends --reinstall "./$deb" >/dev/null
  prefix=/usr
else
  dpkg-deb -x "$deb" "$scratch/root"
  prefix=$scratch/root/usr
fi
before=$(find "$prefix/share/zembla" -newer "$deb" | wc -l)

# A user who is not root: nobody, with a home of his own in the scratch folder.
player=nobody
home=$scratch/home
mkdir -p "$home"
chmod 755 "$scratch"
run_as=()
if [ "$(id -u)" -eq 0 ]; then
  chown "$player" "$home"
  run_as=(setpriv --reuid="$player" --regid=nogroup --clear-groups)
else
  player=$(id -un)
fi
log=$home/.local/share/zembla/server.log

env -i PATH=/usr/bin:/bin HOME="$home" SDL_AUDIODRIVER=dummy "${run_as[@]}" \
  "$prefix/games/zembla" --name installcheck >"$scratch/launcher.out" 2>&1 &
launcher=$!

# The lobby: the first log-in of a game server enters the lobby, and the
# client stores the user's settings as it enters it.
for _ in $(seq 1 300); do
  grep -q 'installcheck logged in' "$log" 2>/dev/null && break
  kill -0 "$launcher" 2>/dev/null || { cat "$scratch/launcher.out" >&2; fail "the launcher ended before the log-in"; }
  sleep 0.1
done
grep -q 'installcheck logged in' "$log" 2>/dev/null || fail "no log-in within 30 s"
for _ in $(seq 1 100); do
  [ -f "$home/.config/zembla/config.ini" ] && break
  sleep 0.1
done
[ -f "$home/.config/zembla/config.ini" ] || fail "no settings in \$XDG_CONFIG_HOME/zembla"
[ -d "$home/.cache/zembla/pic" ] || fail "no picture folder in \$XDG_CACHE_HOME/zembla"

# A SIGTERM ends the client (which says goodbye) and the launcher stops the server.
start=$(date +%s%N)
kill -TERM "$launcher"
for _ in $(seq 1 50); do kill -0 "$launcher" 2>/dev/null || break; sleep 0.1; done
kill -0 "$launcher" 2>/dev/null && fail "the launcher still runs 5 s after SIGTERM"
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
grep -q 'installcheck left' "$log" || fail "the server did not see the player go"
pgrep -u "$player" -f 'zembla-(client|server)' >/dev/null && fail "a program outlived the launcher"

after=$(find "$prefix/share/zembla" -newer "$deb" | wc -l)
[ "$before" = "$after" ] || fail "something wrote into $prefix/share/zembla"
echo "test-install: $(basename "$deb") played as $player to the lobby; ended ${elapsed} ms after SIGTERM"
