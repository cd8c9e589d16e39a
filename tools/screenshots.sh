#!/usr/bin/env bash
# The README's screenshots, taken under Xvfb with software GL: each shot plays its own copy of the
# assets, tuned so the moment it shows comes at a known time, and writes OUTDIR/NAME.png.
#   menu     the main menu
#   shallow  a shallow dive: several kinds of fish about the hook, some already hooked
#   deep     a deep dive in the dark, the spotlight on (the line ends at 2,100 m, no power used)
#   landing  the hooked fish landing at the boat, their prices rising
#   result   the result panel after a round
#   pause    the pause panel (skipped while the HUD has no "Pause" button)
# Script times are real time and software GL may run the game behind the clock, so each shot
# waits where its scene holds still (the hook at the end of its line, a panel open).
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

pids=()
shoot() {  # NAME SECONDS ASSETS SCRIPT-TEXT
  local name="$1" at="$2" assets="$3"
  printf '%b' "$4" >"$work/$name.txt"
  xvfb-run -a -s "-screen 0 1080x1920x24" "$bin" --assets "$assets" --script "$work/$name.txt" --window 720x1280 \
    --screenshot "$out/$name.png" --screenshot-at "$at" --data-dir "$work/data-$name" --seed 7 &
  pids+=($!)
  sleep 1  # xvfb-run -a picks a free display; let each claim its own
}

for shot in "${shots[@]}"; do
  case "$shot" in
    menu)
      shoot menu 4 "$here/assets" '' ;;
    shallow)
      # A 60 m line: the hook waits at its end among the fish; then it turns back and hooks some.
      shoot shallow 30 "$(assets_for shallow 'hook.update({"lineLength": 60, "returnSpeed": 4}); controller["bottomHoldDuration"] = 100000')" \
        'at 3.0 tap-button Start\nat 4.0 press 360 700\nat 4.6 move 300 700\nat 22 release\n' ;;
    deep)
      shoot deep 150 "$(assets_for deep 'hook.update({"lineLength": 2100, "spotlightPowerConsumption": 0}); controller["bottomHoldDuration"] = 100000')" \
        'at 3.0 tap-button Start\nat 4.0 press 270 700\nat 4.4 move 250 700\n' ;;
    landing)
      shoot landing 26 "$(assets_for landing 'hook.update({"lineLength": 40})')" \
        'at 3.0 tap-button Start\nat 4.0 press 360 700\nat 4.6 move 320 700\nat 10 release\n' ;;
    result)
      shoot result 40 "$(assets_for result 'hook.update({"lineLength": 40})')" \
        'at 3.0 tap-button Start\nat 4.0 press 360 700\nat 4.6 move 320 700\nat 10 release\n' ;;
    pause)
      if ! grep -rqs '"name": "Pause"' "$here/assets/templates/panels" "$here/assets/scenes"; then
        echo "screenshots: no pause button yet; the pause shot is skipped" >&2
        continue
      fi
      shoot pause 12 "$(assets_for pause 'hook.update({"lineLength": 40})')" \
        'at 3.0 tap-button Start\nat 4.0 press 360 700\nat 7 release\nat 8 tap-button Pause\n' ;;
    *)
      echo "screenshots: no shot named '$shot' (menu, shallow, deep, landing, result, pause)" >&2
      exit 2 ;;
  esac
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit "$failed"
