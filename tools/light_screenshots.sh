#!/usr/bin/env bash
# Screenshots of the light on a deep dive, under Xvfb: the sea at 150 m (bright), at 350 m
# (dimming) and at 1,100 m (dark, the spotlight on, its panel shown).
# Each shot plays a copy of the assets in which the line ends at that depth, the hook dives fast
# and waits there, and the spotlight uses no power, so the picture does not depend on how fast the machine
# draws (script times are real time; software GL may run the game behind the clock). The fish are
# left out, so no hooked fish turns the hook back, grows it or crowds the light.
# The three are taken side by side, each on its own virtual display.
# Usage: tools/light_screenshots.sh BINARY OUTDIR [SECONDS]   (SECONDS: when to shoot, default 150)
set -euo pipefail
bin="$1"
out="$2"
at="${3:-150}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
pids=()
printf 'at 3.0 tap-button Start\nat 4.0 press 270 500\nat 4.4 move 250 500\n' >"$work/dive.txt"
for shot in light-150m:150 light-350m:350 light-deep:1100; do
  name="${shot%%:*}"
  depth="${shot##*:}"
  assets="$work/assets-$name"
  cp -r "$here/assets" "$assets"
  python3 - "$assets/scenes/GamePlay.json" "$depth" <<'PY'
import json, sys
path, depth = sys.argv[1], float(sys.argv[2])
scene = json.load(open(path, encoding="utf-8"))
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
