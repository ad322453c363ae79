#!/usr/bin/env bash
# Kills a saving game at random moments, many times, and checks after each kill that the saved
# progress is whole: it reads back without a fault, nothing was set aside as damaged, and it holds
# either the coins from before the run or the run's reward on top, never anything between.
#
#   tools/store_kill_test.sh [ROUNDS] [GAME]     (default 200 rounds of build/golden-hour)
#
# Each round plays level 2 under the autopilot, which saves at its start and again at its success
# (about a tenth of a second later, headless), and kills it with SIGKILL somewhere in that time.
#
# Then it kills at every save of two runs, just before and just after each rename of the file
# into place, with a library preloaded into the game (tools/kill_at_rename.c): a showroom visit
# that watches a reward video and buys a vehicle with it, and a mission that pays. After each
# kill the coins and what they bought (the vehicle; the level completed) agree with one of the
# whole states the run goes through, never a mix of two.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-200}
game=${2:-build/golden-hour}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

value() { "$game" --print-store --data-dir "$data" | awk -v key="$1" '$1 == key { v = $2 } END { print v + 0 }'; }
coins() { value TotalMoney; }

# How long one whole run takes here, so that the kills spread over all of it.
start=$(date +%s%N)
"$game" --headless --play-level 2 --autoplay --data-dir "$data" >/dev/null 2>&1
span_ms=$(( ($(date +%s%N) - start) / 1000000 + 1 ))

killed=0 finished=0
before=$(coins)
for ((round = 1; round <= rounds; round++)); do
  ms=$(( RANDOM % span_ms ))
  "$game" --headless --play-level 2 --autoplay --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
  kill -KILL "$pid" 2>/dev/null || true
  # Waited for, so that the next round never meets this one still holding the folder.
  status=0
  { wait "$pid"; } 2>/dev/null || status=$?
  if ! after=$(coins 2>&1); then
    echo "round $round (killed at $ms ms): the store does not read back: $after"
    exit 1
  fi
  if compgen -G "$data/progress.json.damaged-*" >/dev/null; then
    echo "round $round (killed at $ms ms): the store was set aside as damaged"
    exit 1
  fi
  if [ "$status" = 137 ]; then
    killed=$((killed + 1))
    ok=$(( after == before || after == before + 300 ))
  else
    finished=$((finished + 1))
    ok=$(( status == 0 && after == before + 300 ))
  fi
  if [ "$ok" != 1 ]; then
    echo "round $round (status $status, at $ms ms): coins went from $before to $after"
    exit 1
  fi
  before=$after
done
echo "store kill test: $rounds rounds, $killed killed mid-run, $finished finished; the store was whole after every one"

preload="$data/kill_at_rename.so"
${CC:-cc} -shared -fPIC -O1 -o "$preload" tools/kill_at_rename.c -ldl

# kill_every_save NAME SEED STATES COMMAND...: runs the command on a store holding SEED, killed at
# the first save, then the second, and so on until a run ends by itself, before and after the
# rename; STATES lists the whole states as "key=value,key=value ..." lines, and after each kill
# the store must match one of them in every key it names.
kill_every_save() {
  local name=$1 seed=$2 states=$3
  shift 3
  local kills=0
  for when in before after; do
    for ((n = 1; ; n++)); do
      rm -rf "$data/store" && mkdir -p "$data/store" && printf '%s' "$seed" >"$data/store/progress.json"
      local status=0
      KILL_AT_RENAME=$n KILL_WHEN=$when LD_PRELOAD="$preload" "$@" --data-dir "$data/store" >/dev/null 2>&1 &
      { wait $!; } 2>/dev/null || status=$?
      local saved
      saved=$("$game" --print-store --data-dir "$data/store" 2>&1) ||
        { echo "$name, killed $when save $n: the store does not read back: $saved"; exit 1; }
      local whole=0
      while read -r state; do
        local agrees=1
        for pair in ${state//,/ }; do
          local want=${pair#*=} have
          have=$(awk -v key="${pair%%=*}" '$1 == key { v = $2 } END { print v + 0 }' <<<"$saved")
          [ "$have" = "$want" ] || agrees=0
        done
        [ $agrees = 1 ] && whole=1
      done <<<"$states"
      if [ $whole != 1 ]; then
        echo "$name, killed $when save $n (status $status): the store holds a mix of states:"
        echo "$saved"
        exit 1
      fi
      [ "$status" = 137 ] || break
      kills=$((kills + 1))
    done
  done
  echo "store kill test: $name killed at each of its saves ($kills kills); coins and what they bought agreed after every one"
}

# 300 coins; the reward brings 800; the box ambulance costs 600 of them.
kill_every_save "a reward and a purchase" '{"TotalMoney": 300}' \
  "$(printf '%s\n' TotalMoney=300,BoxAmbulance=0 TotalMoney=800,BoxAmbulance=0 TotalMoney=200,BoxAmbulance=1)" \
  "$game" --headless --seconds 40 --press MainCanvas/Panel/FreePlay --press ShopCanvas/Next --press ShopCanvas/Panel/Unlock \
  --press Popups/WatchVideoPopup/Card/Watch --press HouseAds/FullScreen/Close --press ShopCanvas/Panel/Unlock \
  --press ShopCanvas/Panel/Play
# Level 2 pays 300 and records the level completed.
kill_every_save "a mission's pay" '{"TotalMoney": 1000, "SavedLevel": 1}' \
  "$(printf '%s\n' TotalMoney=1000,SavedLevel=1 TotalMoney=1300,SavedLevel=2)" \
  "$game" --headless --play-level 2 --autoplay
