# The spotlight in the real gameplay scene: a dive held past 2,000 m switches it on, held on it runs
# out of power once, and after "Continue" the next round starts with full power and lights again.
# Usage: bash light_dive.sh BINARY SOURCE_DIR
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
script="$src/tests/e2e/light_dive_script.txt"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The game's assets without the fish spawner: a hooked fish could turn the hook back or feed the
# light, and this run is about the light alone. The script's times are for a line without an end
# (as with every level of the longer line bought), a return at 20 m/s, the dark from 1,000 m to
# 1,500 m and the spotlight from 2,000 m.
cp -r "$src/assets" "$work/assets"
python3 - "$work/assets/scenes/GamePlay.json" <<'PY' || { echo "FAIL: could not leave the fish out"; exit 1; }
import json, sys
path = sys.argv[1]
scene = json.load(open(path, encoding="utf-8"))
scene["objects"] = [o for o in scene["objects"]
                    if not any(b["type"] == "FishManager" for b in o.get("behaviours", []))]
for o in scene["objects"]:
    for b in o.get("behaviours", []):
        if b["type"] == "HookData":
            b["fields"] = {"lineLength": -1, "returnSpeed": 20, "spotlightActivateDepth": 2000}
        if b["type"] == "DarknessManager":
            b["fields"].update({"darkStartDepth": 1000, "darkFullDepth": 1500})
json.dump(scene, open(path, "w", encoding="utf-8"), ensure_ascii=False)
PY

"$bin" --headless --seed 1 --assets "$work/assets" --data-dir "$work/data" --log-file "$work/log" \
    --script "$script" --max-seconds 420 2>"$work/err"
code=$?
[ "$code" -eq 0 ] || { fail "the scripted dives exited $code"; cat "$work/err"; }

count() { grep -c -x -F "INFO $1" "$work/log"; }
on="[SpotlightSystem] 探照灯 激活"
spent="[SpotlightSystem] 电量耗尽，探照灯关闭"
[ "$(count "$on")" -eq 2 ] || fail "the spotlight came on $(count "$on") times, wanted once a round"
[ "$(count "$spent")" -eq 1 ] || fail "the power ran out $(count "$spent") times, wanted once"
# In order: on, spent (round one), on (round two).
order=$(grep -x -F -e "INFO $on" -e "INFO $spent" "$work/log" | sed -e "s/.*激活/on/" -e "s/.*耗尽.*/spent/" | tr '\n' ' ')
[ "$order" = "on spent on " ] || fail "the light's lines ran <$order>, wanted <on spent on >"
wanted=$(grep -c 'expect-text' "$script")
passed=$(grep -c "^INFO script $script:[0-9]*: .* shows " "$work/log")
[ "$passed" -eq "$wanted" ] || fail "$passed of $wanted expectations logged as passed"

[ "$failures" -eq 0 ] || exit 1
