#!/usr/bin/env bash
# Screenshots of the deep, under Xvfb. The light (the default set): the sea at 150 m (bright), at
# 350 m (dimming) and at 1,100 m (dark, the spotlight on, its panel shown), with the fish left out,
# so no hooked fish turns the hook back, grows it or crowds the light. The zones ("zones"): the
# hook in the middle of each of the four, sunlit 100 m, twilight 350 m, midnight 700 m and abyss
# 1,100 m, among the zone's fish.
# Each shot plays a copy of the assets in which the line ends at that depth, the hook dives fast
# and waits there, and the spotlight uses no power, so the picture does not depend on how fast the
# machine draws (script times are real time; software GL may run the game behind the clock).
# The shots of a set are taken side by side, each on its own virtual display.
# Usage: tools/light_screenshots.sh BINARY OUTDIR [SECONDS [light|zones]]   (SECONDS: when to shoot, default 60)
set -euo pipefail
bin="$1"
out="$2"
at="${3:-60}"
set_name="${4:-light}"
case "$set_name" in
  light) shots=(light-150m:150 light-350m:350 light-deep:1100); keep_fish=0 ;;
  zones) shots=(zone-sunlit:100 zone-twilight:350 zone-midnight:700 zone-abyss:1100); keep_fish=1 ;;
  *) echo "light_screenshots: no set named '$set_name' (light, zones)" >&2; exit 2 ;;
esac
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
pids=()
printf 'at 3.0 tap-button Start\nat 4.0 press 270 500\nat 4.4 move 250 500\n' >"$work/dive.txt"
for shot in "${shots[@]}"; do
  name="${shot%%:*}"
  depth="${shot##*:}"
  assets="$work/assets-$name"
  cp -r "$here/assets" "$assets"
  python3 - "$assets/scenes/GamePlay.json" "$depth" "$keep_fish" <<'PY'
import json, sys
path, depth, keep_fish = sys.argv[1], float(sys.argv[2]), sys.argv[3] == "1"
scene = json.load(open(path, encoding="utf-8"))
if not keep_fish:
    scene["objects"] = [o for o in scene["objects"]
                        if not any(b["type"] == "FishManager" for b in o.get("behaviours", []))]
hook = next(o for o in scene["objects"] if o["name"] == "Hook")
for b in hook["behaviours"]:
    if b["type"] == "HookData":
        b.setdefault("fields", {}).update({"lineLength": depth, "diveSpeed": 120, "spotlightPowerConsumption": 0})
    if b["type"] == "HookController":
        b.setdefault("fields", {})["bottomHoldDuration"] = 100000
json.dump(scene, open(path, "w", encoding="utf-8"), ensure_ascii=False)
PY
  xvfb-run -a -s "-screen 0 1080x1920x24" "$bin" --assets "$assets" --script "$work/dive.txt" \
    --screenshot "$out/$name.png" --screenshot-at "$at" --data-dir "$work/data-$name" &
  pids+=($!)
  sleep 1  # xvfb-run -a picks a free display; let each claim its own
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit "$failed"
