#!/usr/bin/env bash
# Screenshots of the shop and the catch log, under Xvfb. A seeded autoplay first plays a few
# rounds headless so there is gold to spend and fish in the log; each shot then opens its panel
# from the main menu (the shop after buying one level of the bigger hook) on a copy of that store.
# Usage: tools/shop_screenshots.sh BINARY OUTDIR [SECONDS]   (SECONDS: when to shoot, default 4)
set -euo pipefail
bin="$1"
out="$2"
at="${3:-4}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
"$bin" --headless --autoplay 12 --seed 2 --data-dir "$work/played" --log-file "$work/autoplay.log"
rm -f "$work/played/.lock"
printf 'at 1.0 tap-button Shop\nat 2.0 tap-button Buy_HookFishLimit\n' >"$work/shop.txt"
printf 'at 1.0 tap-button CatchLog\n' >"$work/catch-log.txt"
pids=()
for name in shop catch-log; do
  cp -r "$work/played" "$work/data-$name"
  xvfb-run -a -s "-screen 0 1080x1920x24" "$bin" --script "$work/$name.txt" --screenshot "$out/$name.png" \
    --screenshot-at "$at" --data-dir "$work/data-$name" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
