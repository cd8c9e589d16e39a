# A bonus fish caught in the real gameplay scene shows on the HUD: a speed fish raises "HookSpeed"
# while it hangs on the hook, a limit fish raises the limit in "FishCount". Each kind plays on its
# own copy of the assets in which that fish is the only one to spawn: one fish, held still on the
# hook's line, deep enough that the dive reaches it before the end of the line.
# Usage: bash bonus_fish.sh BINARY SOURCE_DIR
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A copy of the assets where only TEMPLATE spawns, once per round, at x 1.9 (straight under the
# rod tip) and 10 below the top of a sea chunk, and does not swim; the hook dives at 45 m/s on a
# 90 m line, returns at 60 m/s and holds 5 fish.
make_assets() { # dir template
    cp -r "$src/assets" "$1"
    python3 - "$1" "$2" <<'PY' || return 1
import json, sys
root, template = sys.argv[1], sys.argv[2]
scene_path = root + "/scenes/GamePlay.json"
scene = json.load(open(scene_path, encoding="utf-8"))
def behaviours(kind):
    return [b for o in scene["objects"] for b in o.get("behaviours", []) if b["type"] == kind]
spawner, = behaviours("FishManager")
spawner["fields"].update({"fishTemplates": [template], "defaultPoolSize": 1, "spawnInterval": 100,
                          "maxActiveFishCount": 1, "spawnBounds": [1.9, 1.9, -10, -10],
                          "depthWindows": [], "depthCaps": []})  # the fish lives at every depth
data, = behaviours("HookData")
data.setdefault("fields", {}).update({"diveSpeed": 45, "returnSpeed": 60, "lineLength": 90, "hookFishLimit": 5})
json.dump(scene, open(scene_path, "w", encoding="utf-8"), ensure_ascii=False)
fish_path = root + "/" + template
fish = json.load(open(fish_path, encoding="utf-8"))
swim, = [b for b in fish["root"]["behaviours"] if b["type"] == "SimpleSwimModule"]
swim["fields"].update({"minForwardSpeed": 0, "maxForwardSpeed": 0, "swimAmplitude": 0})
json.dump(fish, open(fish_path, "w", encoding="utf-8"), ensure_ascii=False)
PY
}

# Start, hold at the rod tip's x until the hook waits at the end of the line (about 3.5 s), let go
# at 4.8 s; back at the rod by about 6.3 s.
play() { # name template expectations-while-waiting-at-the-bottom expectations-after-the-round
    local name="$1" assets="$work/$1-assets" script="$work/$1.txt"
    make_assets "$assets" "$2" || { fail "$name: could not edit the assets copy"; return; }
    {
        echo "at 0.5 tap-button Start"
        echo "at 1.0 expect-text HookSpeed Speed: 0.0"
        echo "at 1.0 expect-text FishCount 0/5"
        echo "at 1.5 press 512 700"
        echo "$3" | sed 's/^/at 4.5 expect-text /'
        echo "at 4.8 release"
        echo "$4" | sed 's/^/at 7.0 expect-text /'
        echo "at 7.2 quit"
    } >"$script"
    "$bin" --headless --seed 1 --assets "$assets" --data-dir "$work/$name-data" --log-file "$work/$name.log" \
        --script "$script" --max-seconds 10 2>"$work/$name.err"
    local code=$?
    if [ "$code" -ne 0 ]; then
        fail "$name: the scripted round exited $code"
        cat "$work/$name.err"
        return
    fi
    local wanted passed
    wanted=$(grep -c 'expect-text' "$script")
    passed=$(grep -c "^INFO script $script:[0-9]*: .* shows " "$work/$name.log")
    [ "$passed" -eq "$wanted" ] || fail "$name: $passed of $wanted expectations logged as passed"
}

# At the bottom the hook stands still, so its speed is the bonus alone; at the rod it is gone.
play speed templates/fish/Bonus_Swiftfin.json "HookSpeed Speed: 2.0
FishCount 1/5" "HookSpeed Speed: 0.0"
# The limit fish lets the hook hold one more while the round lasts.
play limit templates/fish/Bonus_Netkeeper.json "FishCount 1/6
HookSpeed Speed: 0.0" "FishCount 0/5"

[ "$failures" -eq 0 ] || exit 1
