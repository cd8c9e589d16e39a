# The skilled bot manages the light: once on, the spotlight shines until the round ends, so the bot
# never dives deeper than the power lasts for the way back up, and never switches on a light too
# weak for the way up from where it comes on. In a copy of the sea whose light drains so fast that
# it cannot last from its own depth, the skilled bot turns back just above that depth and its light
# never runs dry; the careless bot dives on and runs dry. Usage: bash bot_light.sh BINARY SOURCE_DIR
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cp -r "$src/assets" "$work/assets"
python3 - "$work/assets" <<'PY' || exit 1
import json, sys
root = sys.argv[1]
def hook_data(node):
    if isinstance(node, dict):
        if node.get("type") == "HookData" and "fields" in node:
            yield node
        for value in node.values():
            yield from hook_data(value)
    elif isinstance(node, list):
        for value in node:
            yield from hook_data(value)
scene_path = root + "/scenes/GamePlay.json"
scene = json.load(open(scene_path, encoding="utf-8"))
found = list(hook_data(scene))
if len(found) != 1:
    sys.exit("FAIL: the gameplay scene has %d HookData, wanted 1" % len(found))
# A 300 m light draining 40 a second: 100 power lasts 2.5 s, the way up from 300 m takes 10 s.
found[0]["fields"].update({"lineLength": 600, "spotlightActivateDepth": 300, "spotlightPowerConsumption": 40})
json.dump(scene, open(scene_path, "w", encoding="utf-8"))
# Nothing in the shop is affordable, so both bots dive with the same gear every round.
table_path = root + "/data/upgrades.json"
table = json.load(open(table_path, encoding="utf-8"))
for offer in table["upgrades"]:
    offer["prices"] = [2000000000] * len(offer["prices"])
json.dump(table, open(table_path, "w", encoding="utf-8"))
PY

for bot in skilled careless; do
    "$bin" --headless --autoplay 2 --bot "$bot" --seed 5 --assets "$work/assets" --data-dir "$work/$bot" \
        --log-file "$work/$bot.log" 2>"$work/err" || {
        echo "FAIL: the $bot bot's run exited $?"
        cat "$work/err"
        exit 1
    }
done

python3 - "$work/skilled.log" "$work/careless.log" <<'PY' || exit 1
import re, sys
ROUND = re.compile(r"^INFO bot: round (\d+): -?\d+ gold, [\d.]+ s from the hold to the surface, deepest (\d+) m, "
                   r"light ran dry ([01])", re.M)
def rounds(path):
    found = [(int(deepest), dry == "1") for _, deepest, dry in ROUND.findall(open(path, encoding="utf-8").read())]
    if len(found) != 2:
        sys.exit("FAIL: %s has %d round lines, wanted 2" % (path, len(found)))
    return found
skilled, careless = rounds(sys.argv[1]), rounds(sys.argv[2])
for deepest, dry in skilled:
    if dry or not 290 <= deepest < 300:
        sys.exit("FAIL: the skilled bot went to %d m (light ran dry %d); it should turn back just above 300 m"
                 % (deepest, dry))
if not all(dry for _, dry in careless) or min(d for d, _ in careless) < 300:
    sys.exit("FAIL: the careless bot's rounds %s should dive past 300 m and run dry" % careless)
print("ok: skilled %s, careless %s (deepest m, ran dry)" % (skilled, careless))
PY
