#!/usr/bin/env bash
# Plays the client under each window manager a player may have — none,
# openbox, xfwm4 and twm — on a 1600 × 1000 virtual screen, larger than the
# window, and proves by the screen's pixels and by clicks that the game is
# drawn and acts where it should: at the start, after the window is moved,
# after it is dragged by the lobby's title strip, and after it is minimised and
# restored. The proof each time: a click on the lobby's "방 만들기" button,
# placed through the window's position as the X server reports it, opens the
# room-creation dialog in the middle of the window (the pixels there change,
# and nothing outside the window does), and Escape closes it again.
# Screenshots of each step go to build/release/wm-shots/<manager>-<step>.png.
#
#   bash scripts/test-window-managers.sh [MANAGER...]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=$root/build/release
shots=$build/wm-shots
managers=("$@")
((${#managers[@]})) || managers=(none openbox xfwm4 twm)

# The client draws on the virtual screens, whatever the caller's video driver (the test command's is "dummy").
unset SDL_VIDEODRIVER

cmake --build --preset release --target zembla-client zembla-server assets QVRunParamDLL BadFilterDLL \
  SSOWebDLL32 AvatarDisplay BadFilterWordList >/dev/null
mkdir -p "$shots"

# The lobby's "방 만들기" button, and two points of the room-creation
# dialog's dark title bar that the lobby's light room list shows when it is
# closed, in page coordinates.
button_x=631 button_y=724
title_points=("480 290" "585 290")
pids=()
stop_all() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap stop_all EXIT

# Waits until a command succeeds, 10 s at most.
until_ok() {
  for _ in $(seq 1 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
fail() { echo "test-window-managers: $manager: $*" >&2; exit 1; }

# The client window's inner rectangle on the screen: "x y w h".
window_rect() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}
region_sum() {  # x y w h -> a checksum of the screen's pixels there
  import -window root -crop "$3x$4+$1+$2" +repage rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}
# The brightness (red + green + blue) of the screen at the title points, the
# window's inner corner being at (x, y); one line each.
title_brightness() {
  local p px py r g b
  for p in "${title_points[@]}"; do
    read -r px py <<<"$p"
    read -r r g b < <(import -window root -crop "1x1+$(($1 + px))+$(($2 + py))" -depth 8 txt:- 2>/dev/null |
      sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' | tail -1)
    echo $((r + g + b))
  done
}
dialog_shown() {
  local v
  for v in $(title_brightness "$1" "$2"); do [ "$v" -lt 360 ] || return 1; done
}
dialog_closed() {
  local v
  for v in $(title_brightness "$1" "$2"); do [ "$v" -gt 540 ] || return 1; done
}
wm_checks_in() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
close_messages() {
  dialog_closed "$1" "$2" && return 0
  xdotool key Return
  return 1
}
shot() { import -window root "$shots/$manager-$1.png"; }

# The proof described above, at the window's present place.
check_step() {
  local step=$1 x y w h
  read -r x y w h < <(window_rect)
  [ "$w" = 1024 ] && [ "$h" = 768 ] || fail "$step: the window is ${w}x${h}, not its own 1024x768"
  # A message the server greets a player with may still be open: Enter closes it.
  until_ok close_messages "$x" "$y" || { shot "$step-not-lobby"; fail "$step: the lobby is not drawn in the window"; }
  local corner_before
  corner_before=$(region_sum 0 0 16 16)
  xdotool mousemove $((x + button_x)) $((y + button_y)) click 1
  until_ok dialog_shown "$x" "$y" ||
    { shot "$step-failed"; fail "$step: a click on the button at its place opened no dialog where drawn"; }
  shot "$step"
  # A window manager draws its frame near the corner only when the window sits there.
  if [ "$x" -gt 40 ] && [ "$y" -gt 40 ]; then
    [ "$(region_sum 0 0 16 16)" = "$corner_before" ] || fail "$step: something was drawn outside the window"
  fi
  xdotool key Escape
  until_ok dialog_closed "$x" "$y" || { shot "$step-stuck"; fail "$step: Escape did not close the dialog"; }
  echo "  $step: window at $x,$y; the dialog opened where drawn and closed"
}

for manager in "${managers[@]}"; do
  # A display number no other server uses, chosen by Xvfb itself.
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  pids+=($!)
  until_ok test -s "$number_file" || fail "the virtual screen did not start"
  export DISPLAY=:$(head -1 "$number_file")
  rm -f "$number_file"
  echo "== $manager on $DISPLAY"
  until_ok xdpyinfo || fail "the virtual screen does not answer"
  case "$manager" in
    none) ;;
    openbox|xfwm4|twm)
      command -v "$manager" >/dev/null || fail "$manager is not installed (apt-get install $manager)"
      # xfwm4 reads its settings through xfconf, which needs a session bus.
      if [ "$manager" = xfwm4 ]; then dbus-run-session xfwm4 >/dev/null 2>&1 &
      else "$manager" >/dev/null 2>&1 &
      fi
      pids+=($!)
      # A window manager that manages windows has set its check window (twm sets none: it gets a moment).
      if [ "$manager" = twm ]; then until_ok pgrep -x twm; else until_ok wm_checks_in; fi ||
        fail "$manager did not start" ;;
    *) fail "unknown window manager" ;;
  esac
  # A player who chose the window mode (a new one starts in full screen,
  # docs/packaging.md) and has seen today's news (its window would come up
  # modal at any moment of the first seconds).
  name=wm$manager
  mkdir -p "$build/game/config"
  config=$build/game/config/config.ini
  touch "$config"
  sed -i "/^\[$name\]/,/^\[/{/^\[$name\]/d;/^[^[]/d}" "$config"
  printf '[%s]\nScreenMode=0\nDoNotShowWhatsNewThisDay=%s\n' "$name" "$(date +%-d)" >>"$config"

  ZEMBLA_CLIENT="$build/game/zembla-client" ZEMBLA_SERVER="$build/server/zembla-server" ZEMBLA_DATA="$build/game" \
    ZEMBLA_STATE="$build/wm-$manager" QVENV_CommonPath="$build" SDL_AUDIODRIVER=dummy \
    bash packaging/zembla.sh --name "$name" >"$shots/$manager-launcher.log" 2>&1 &
  launcher=$!
  pids+=($launcher)
  until_ok grep -q "$name logged in" "$build/wm-$manager/server.log" || fail "no log-in"
  window=$(timeout 20 xdotool search --sync --onlyvisible --classname zembla-client | head -1)
  [ -n "$window" ] || fail "no client window"
  # The lobby is up once its button acts; the first check waits for that.
  check_step start

  xdotool windowmove "$window" 200 150
  until_ok test "$(window_rect | cut -d' ' -f1,2)" != "" 
  check_step moved

  read -r x y _ _ < <(window_rect)
  until_ok close_messages "$x" "$y" || fail "a message stays open"
  # At a hand's pace: a press, two moves, a release.
  xdotool mousemove $((x + 400)) $((y + 8)) sleep 0.1 mousedown 1 sleep 0.1 mousemove $((x + 420)) $((y + 20)) \
    sleep 0.1 mousemove $((x + 460)) $((y + 48)) sleep 0.1 mouseup 1
  until_ok test "$(window_rect | cut -d' ' -f1)" = $((x + 60)) ||
    { shot drag-failed; fail "dragging the title strip did not move the window (now at $(window_rect))"; }
  check_step dragged

  if [ "$manager" != none ]; then
    xdotool windowminimize "$window"
    until_ok bash -c "! xwininfo -id $window | grep -q IsViewable" || fail "the window did not minimise"
    xdotool windowmap "$window" windowactivate "$window" 2>/dev/null || xdotool windowmap "$window"
    until_ok bash -c "xwininfo -id $window | grep -q IsViewable" || fail "the window did not come back"
    check_step restored
  fi

  kill -TERM "$launcher"
  until_ok bash -c "! kill -0 $launcher" || fail "the client did not end on SIGTERM"
  echo "  ended on SIGTERM"
done
echo "test-window-managers: passed under ${managers[*]}; screenshots in $shots"
