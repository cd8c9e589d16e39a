# A scripted round through the real panels: Start, a 2 s hold, the return, the result panel and
# Continue, with the HUD and the result checked by expect-text along the way.
# Usage: bash flow_script.sh BINARY SOURCE_DIR
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
script="$src/tests/e2e/flow_round_script.txt"

# The game's assets with the hook's tuning pinned and no fish, so the expected texts do not follow
# the authored values.
cp -r "$src/assets" "$work/assets"
python3 - "$work/assets/scenes/GamePlay.json" <<'PY' || { echo "FAIL: could not pin the hook's tuning"; exit 1; }
import json, sys
path = sys.argv[1]
scene = json.load(open(path, encoding="utf-8"))
data = [b for o in scene["objects"] if o["name"] == "Hook" for b in o["behaviours"] if b["type"] == "HookData"]
assert len(data) == 1, "one HookData on the root object Hook"
data[0].setdefault("fields", {}).update({"diveSpeed": 10, "returnSpeed": 20, "lineLength": 15,
                                        "hookFishLimit": 5})
spawners = [b for o in scene["objects"] for b in o.get("behaviours", []) if b["type"] == "FishManager"]
assert len(spawners) == 1, "one FishManager"
spawners[0]["fields"]["fishTemplates"] = []  # an empty sea: the round is worth nothing
json.dump(scene, open(path, "w", encoding="utf-8"), ensure_ascii=False)
PY
mkdir -p "$work/data"
printf '{"PlayerGoldTotal": 35}' >"$work/data/settings.json"

"$bin" --headless --assets "$work/assets" --data-dir "$work/data" --log-file "$work/log" --script "$script" \
    --max-seconds 20 2>"$work/err"
code=$?
if [ "$code" -ne 0 ]; then
    echo "FAIL: the scripted round exited $code"
    cat "$work/err"
    exit 1
fi
wanted=$(grep -c 'expect-text' "$script")
passed=$(grep -c "^INFO script $script:[0-9]*: .* shows " "$work/log")
if [ "$passed" -ne "$wanted" ]; then
    echo "FAIL: $passed of $wanted expectations logged as passed"
    exit 1
fi
