#!/usr/bin/env bash
# Screenshots of the sea's four zones with their fish, under Xvfb: the hook waits in the middle of
# each zone (sunlit 100 m, twilight 350 m, midnight 700 m, abyss 1,100 m) as the zone's fish swim by.
# Each shot plays a copy of the assets whose line ends at that depth, with a fast dive, a bottom
# hold that never ends and a spotlight that uses no power, so the picture does not depend on how
# fast the machine draws (script times are real time; software GL may run the game behind the
# clock). The four are taken side by side, each on its own virtual display.
# Usage: tools/zone_screenshots.sh BINARY OUTDIR [SECONDS]   (SECONDS: when to shoot, default 40)
set -euo pipefail
bin="$1"
out="$2"
at="${3:-40}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
pids=()
printf 'at 3.0 tap-button Start\nat 4.0 press 360 500\nat 4.4 move 340 500\n' >"$work/dive.txt"
for shot in zone-sunlit:100 zone-twilight:350 zone-midnight:700 zone-abyss:1100; do
  name="${shot%%:*}"
  depth="${shot##*:}"
  assets="$work/assets-$name"
  cp -r "$here/assets" "$assets"
  python3 - "$assets/scenes/GamePlay.json" "$depth" <<'PY'
import json, sys
path, depth = sys.argv[1], float(sys.argv[2])
scene = json.load(open(path, encoding="utf-8"))
hook = next(o for o in scene["objects"] if o["name"] == "Hook")
for b in hook["behaviours"]:
    if b["type"] == "HookData":
        b.setdefault("fields", {}).update({"lineLength": depth, "diveSpeed": 120, "spotlightPowerConsumption": 0})
    if b["type"] == "HookController":
        b.setdefault("fields", {})["bottomHoldDuration"] = 100000
json.dump(scene, open(path, "w", encoding="utf-8"), ensure_ascii=False)
PY
  xvfb-run -a -s "-screen 0 1080x1920x24" "$bin" --window 720x1280 --assets "$assets" --script "$work/dive.txt" \
    --screenshot "$out/$name.png" --screenshot-at "$at" --data-dir "$work/data-$name" &
  pids+=($!)
  sleep 1  # xvfb-run -a picks a free display; let each claim its own
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit "$failed"
