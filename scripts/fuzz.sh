#!/usr/bin/env bash
# Runs the libFuzzer targets (ASan + UBSan) for a while each.
#   scripts/fuzz.sh [SECONDS] [TARGET...]      default: 600 seconds, every target
# Corpora grow in build/fuzz/corpus/<target>, seeded from fuzz/corpus/<target>
# when the tree has one; findings land in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true

scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

root=build/fuzz
mapfile -t all < <(find "$root" -type f -executable -name '*fuzz' -not -path '*/CMakeFiles/*' | sort)
targets=("$@")
((${#targets[@]})) || targets=("${all[@]##*/}")

seed_wire_stream() {  # a few real messages, so the cutter starts from valid frames
  local dir=$1 wire=$root/tools/zembla-wire/zembla-wire
  [ -x "$wire" ] || return 0
  "$wire" frame --signal 160 --key 1 0102030441424344 >"$dir/seed-chat"
  "$wire" frame --signal 144 --key 7 --codec 4 "$(printf '00%.0s' {1..200})" >"$dir/seed-zlib"
  { cat "$dir/seed-chat"; printf 'garbage'; cat "$dir/seed-zlib"; } >"$dir/seed-two"
}

status=0
for name in "${targets[@]}"; do
  bin=$(printf '%s\n' "${all[@]}" | grep "/$name\$" | head -n 1 || true)
  if [ -z "$bin" ]; then echo "fuzz: no target $name" >&2; status=1; continue; fi
  corpus=$root/corpus/$name findings=$root/findings/$name
  mkdir -p "$corpus" "$findings"
  seeds=()
  # The regression inputs kept in the tree seed the run; libFuzzer writes new
  # entries only into the first folder, build/fuzz/corpus/<target>.
  [ -d "fuzz/corpus/$name" ] && seeds+=("fuzz/corpus/$name")
  [ -d "$(dirname "$bin")/sprite_load_seeds" ] && [[ $name == sprite* ]] && seeds+=("$(dirname "$bin")/sprite_load_seeds")
  [[ $name == *stream_cut* ]] && seed_wire_stream "$corpus"
  # The sound readers start from the generated sounds and music when a tree has them
  # (`cmake --build --preset release --target assets`): without a real Ogg stream the
  # Ogg opener never gets past the page check.
  for game in build/release/game build/debug/game; do
    [[ $name == ogg_open_fuzz && -d $game/Music ]] && seeds+=("$game/Music")
    [[ $name == wave_parse_fuzz && -d $game/Sound ]] && seeds+=("$game/Sound")
  done
  echo "fuzz: $name for ${seconds}s"
  if ! "$bin" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" \
      "$corpus" "${seeds[@]}" 2>"$root/$name.log"; then
    echo "fuzz: $name FOUND A FAULT (see $root/$name.log and $findings/)" >&2
    status=1
  fi
  grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$root/$name.log" | sed "s/^/fuzz: $name /"
done
exit $status
