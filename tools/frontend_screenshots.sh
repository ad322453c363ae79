#!/usr/bin/env bash
# Remakes the pictures of every front-end screen and the mission's panels in docs/screenshots/,
# each on a landscape screen (1280x720) and a phone held upright (540x1200). Run after a build.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=build/golden-hour
out=docs/screenshots
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# shot NAME PROGRESS_JSON AT ARGS...: the picture at simulated time AT, from a store holding PROGRESS_JSON.
shot() {
  local name=$1 progress=$2 at=$3
  shift 3
  for size in 1280x720 540x1200; do
    rm -rf "$data/store" && mkdir -p "$data/store" && echo "$progress" > "$data/store/progress.json"
    "$exe" --headless --data-dir "$data/store" --screenshot "$out/$name-$size.png" --at "$at" --size "$size" "$@" >/dev/null 2>&1
  done
  echo "$name"
}

fresh='{}'
played='{"SavedLevel": 3, "TotalMoney": 700, "Level": 3}'
shop=(--scene Inapp --press ShopCanvas/Next --press ShopCanvas/Next)
# Through the splash, as a player comes: the ad manager is there and the top banner shows.
skip=(--press LoadingCanvas/Skip)
toShop=("${skip[@]}" --press MainCanvas/Panel/FreePlay)
# Browsing back and forth while the reward video loads, then watching it to the end.
reward=("${toShop[@]}" --press ShopCanvas/Next --press ShopCanvas/Next --press ShopCanvas/Previous --press ShopCanvas/Next
        --press ShopCanvas/Previous --press ShopCanvas/Next --press ShopCanvas/Panel/Unlock
        --press Popups/WatchVideoPopup/Card/Watch --press HouseAds/FullScreen/Close)
skipped=("${reward[@]:0:${#reward[@]}-2}" --press HouseAds/FullScreen/Skip)
shot splash "$fresh" 4 --scene Splash
shot main-menu "$played" 5 "${skip[@]}"
shot quit-dialog "$fresh" 4 --scene MainMenu --press MainCanvas/Panel/Exit
shot reset-question "$fresh" 4 --scene MainMenu --press MainCanvas/Panel/Reset
shot settings "$fresh" 4 --scene MainMenu --press MainCanvas/Panel/Settings
shot keys "$fresh" 4.5 --scene MainMenu --press MainCanvas/Panel/Settings --press Popups/Settings/Card/Keys
shot more-games "$fresh" 4 --scene MainMenu --press MainCanvas/Panel/More
shot level-map "$played" 1 --scene LevelSelector
shot showroom "$played" 4 "${toShop[@]}"
shot showroom-unlock "$played" 2.4 "${toShop[@]}" --press ShopCanvas/Next --press ShopCanvas/Panel/Unlock
shot showroom-reward "$played" 16.2 "${reward[@]}"
shot video-skipped "$played" 11.5 "${skipped[@]}"
shot level-map-locked "$played" 1.3 --scene LevelSelector --press MapCanvas/Levels/Level6
shot showroom-locked "$played" 2 "${shop[@]}"
shot short-of-coins "$played" 2.5 "${shop[@]}" --press ShopCanvas/Panel/Unlock
shot no-video "$played" 3 "${shop[@]}" --press ShopCanvas/Panel/Unlock --press Popups/WatchVideoPopup/Card/Watch
shot loading "$played" 1 --scene Loading
shot mission-instructions "$played" 3 --play-level 2
shot mission-paused "$played" 4 --play-level 2 --press Instructions/Instruction2/Card/Ok --press VehicleCanvas/Pause
shot mission-settings "$played" 4.5 --play-level 2 --press Instructions/Instruction2/Card/Ok --press VehicleCanvas/Pause \
  --press Screens/PausePanel/Card/Settings
shot mission-success "$played" 38 --play-level 2 --autoplay
# The chase view: its first moments (the vehicle's back to a building), on the road, and turned to
# the hospital as the vehicle arrives on level 3's pad.
shot mission-opening "$played" 0.5 --play-level 2
shot mission-driving "$played" 9 --play-level 2 --autoplay
shot level3-arrival "$played" 30.55 --play-level 3 --autoplay
# The openings as a newcomer sees them (level 1's crash just after the hit, level 5's dog struck
# and falling), with their captions, and three hand-offs in their own light, each 3 s into its shot
# with the line that says what it shows.
shot level1-crash "$fresh" 3.7 --play-level 1 --autoplay
shot level5-dog "$fresh" 4.3 --play-level 5 --autoplay
shot level2-handoff "$played" 33.5 --play-level 2 --autoplay
shot level3-handoff "$played" 33.9 --play-level 3 --autoplay
shot level8-handoff "$played" 84.3 --play-level 8 --autoplay
