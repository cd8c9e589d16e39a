#!/usr/bin/env bash
# The README's screenshots, taken under Xvfb with software GL: each shot plays its own copy of the
# assets, tuned so the moment it shows comes at a known time, and writes OUTDIR/NAME.png.
#   menu     the main menu
#   shallow  a shallow dive: several kinds of fish about the hook, some already hooked
#   deep     a deep dive in the dark, the spotlight on (the line ends at 2,100 m, no power used,
#            no fish to turn the hook back)
#   landing  the hooked fish landing at the boat, their prices rising
#   result   the result panel after a round
#   pause    the pause panel over the sea, before the first cast
# Script times are real time, and software GL on a busy machine runs the game well behind the
# clock: most shots wait where the scene holds still (the hook at the end of its line, a panel
# open); the landing is a moment, so its second can be set (LANDING_AT, default 16.5 on an idle machine).
# SEED (default 3) picks the sea; it was chosen for a landing with several fish.
# The shots run side by side, each on its own virtual display.
# Usage: tools/screenshots.sh BINARY OUTDIR [SHOT...]   (default: all of them)
set -euo pipefail
bin="$1"
out="$2"
shift 2
shots=("$@")
[ ${#shots[@]} -eq 0 ] && shots=(menu shallow deep landing result pause)
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Copies the assets for a shot and edits its gameplay scene: EDIT is a line of python run with
# `scene` (the parsed file), `hook`, `controller` and `spawner` (their fields) at hand.
assets_for() {
  local name="$1" edit="$2" dir="$work/assets-$1"
  cp -r "$here/assets" "$dir"
  python3 - "$dir/scenes/GamePlay.json" "$edit" <<'PY'
import json, sys
path, edit = sys.argv[1], sys.argv[2]
scene = json.load(open(path, encoding="utf-8"))
def fields(obj, kind):
    for b in obj["behaviours"]:
        if b["type"] == kind:
            return b.setdefault("fields", {})
objects = {o["name"]: o for o in scene["objects"]}
hook = fields(objects["Hook"], "HookData")
controller = fields(objects["Hook"], "HookController")
spawner = fields(objects["FishManager"], "FishManager")
exec(edit)
json.dump(scene, open(path, "w", encoding="utf-8"), ensure_ascii=False)
PY
  echo "$dir"
}

# Script coordinates are pixels of the 720x1280 window from the top.
# Start waits for the loading panel to go, which takes longer on a busy machine.
start='at 2.0 tap-button Start\nat 2.5 press 360 667\n'
pids=()
shoot() {  # NAME SECONDS ASSETS SCRIPT-TEXT
  local name="$1" at="$2" assets="$3"
  printf '%b' "$4" >"$work/$name.txt"
  xvfb-run -a -s "-screen 0 1080x1920x24" "$bin" --assets "$assets" --script "$work/$name.txt" --window 720x1280 \
    --screenshot "$out/$name.png" --screenshot-at "$at" --data-dir "$work/data-$name" --seed "${SEED:-3}" &
  pids+=($!)
  sleep 1  # xvfb-run -a picks a free display; let each claim its own
}

for shot in "${shots[@]}"; do
  case "$shot" in
    menu)
      shoot menu 2 "$here/assets" '' ;;
    shallow)
      # The hook waits at the end of a 25 m line, swept from side to side, as fish swim into it.
      shoot shallow 20 "$(assets_for shallow 'hook.update({"lineLength": 25}); controller["bottomHoldDuration"] = 100000')" \
        "$start"'at 5 move 200 667\nat 8 move 520 667\nat 11 move 260 667\nat 14 move 400 667\n' ;;
    landing)
      # The hook waits 5 s at the end of a 14 m line among the fish, then brings them up slowly.
      shoot landing "${LANDING_AT:-16.5}" "$(assets_for landing 'hook.update({"lineLength": 14, "returnSpeed": 2}); controller["bottomHoldDuration"] = 5')" \
        "$start"'at 5 move 220 667\nat 8 move 500 667\nat 11 move 300 667\n' ;;
    result)
      # The panel waits for its button, so the shot can come late.
      shoot result 90 "$(assets_for result 'hook.update({"lineLength": 14}); controller["bottomHoldDuration"] = 5')" \
        "$start"'at 5 move 220 667\nat 8 move 500 667\nat 11 move 300 667\n' ;;
    deep)
      shoot deep "${DEEP_AT:-90}" "$(assets_for deep 'hook.update({"lineLength": 2100, "diveSpeed": 250, "spotlightPowerConsumption": 0}); controller["bottomHoldDuration"] = 100000; scene["objects"] = [o for o in scene["objects"] if o["name"] != "FishManager"]')" \
        "$start"'at 3.0 move 333 667\n' ;;
    pause)
      # Paused before the cast, with the round's first fish about; a busy machine reaches the
      # HUD late, so the tap waits a while.
      shoot pause 8 "$here/assets" 'at 2.0 tap-button Start\nat 6.0 tap-button Pause\n' ;;
    *)
      echo "screenshots: no shot named '$shot' (menu, shallow, deep, landing, result, pause)" >&2
      exit 2 ;;
  esac
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit "$failed"
