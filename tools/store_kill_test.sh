#!/usr/bin/env bash
# Kills a saving game at random moments, many times, and checks after each kill that the saved
# progress is whole: it reads back without a fault, nothing was set aside as damaged, and it holds
# either the coins from before the run or the run's reward on top, never anything between.
#
#   tools/store_kill_test.sh [ROUNDS] [GAME]     (default 200 rounds of build/golden-hour)
#
# Each round plays level 2 under the autopilot, which saves at its start and again at its success
# (about a tenth of a second later, headless), and kills it with SIGKILL somewhere in that time.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-200}
game=${2:-build/golden-hour}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

coins() { "$game" --print-store --data-dir "$data" | awk '$1 == "TotalMoney" { print $2 }'; }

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
