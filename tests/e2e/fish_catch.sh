# Fish in the real gameplay scene: five autoplayed rounds catch fish in most rounds, each round's
# gold is the sum of the prices of the fish landed in it, and the rounds add up to the stored
# total. A scripted dive sees the hook panel's count rise from 0/5.
# Usage: bash fish_catch.sh BINARY SOURCE_DIR
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$bin" --headless --autoplay 5 --seed 2 --assets "$src/assets" --data-dir "$work/data" --log-file "$work/log" \
    2>"$work/err"
code=$?
[ "$code" -eq 0 ] || { fail "--autoplay 5 exited $code"; cat "$work/err"; }

# A round runs from one dive to the next. The gold line is logged before the carrier lands the
# fish, so each round's catch lines follow its gold line.
python3 - "$work/log" "$work/data/settings.json" <<'PY' || failures=$((failures + 1))
import json, re, sys
dive = "INFO [HookController] 检测到按住输入，开始下潜 (Idle -> Diving)"
gold_line = re.compile(r"^INFO \[GameManager\] 鱼钩到达水面，本轮金币: (-?\d+)$")
catch_line = re.compile(r"^INFO \[HookFish\] 成功捕获鱼 '([^']*)' 价格=(-?\d+)$")
rounds = []
for line in open(sys.argv[1], encoding="utf-8").read().splitlines():
    if line == dive:
        rounds.append({"gold": None, "prices": []})
    elif rounds and (m := gold_line.match(line)):
        rounds[-1]["gold"] = int(m.group(1))
    elif rounds and (m := catch_line.match(line)):
        rounds[-1]["prices"].append(int(m.group(2)))
ok = True
def fail(message):
    global ok
    print("FAIL: " + message)
    ok = False
if len(rounds) != 5:
    fail(f"{len(rounds)} dives logged, wanted 5")
for i, r in enumerate(rounds, 1):
    if r["gold"] is None:
        fail(f"round {i} logged no gold")
    elif r["gold"] != sum(r["prices"]):
        fail(f"round {i} paid {r['gold']} gold for fish priced {r['prices']}")
caught = sum(1 for r in rounds if r["prices"])
if caught * 2 <= len(rounds):
    fail(f"only {caught} of {len(rounds)} rounds caught fish")
total = json.load(open(sys.argv[2], encoding="utf-8")).get("PlayerGoldTotal")
earned = sum(r["gold"] or 0 for r in rounds)
if total != earned:
    fail(f"PlayerGoldTotal is {total}, the rounds earned {earned}")
print(f"rounds: {[(r['gold'], r['prices']) for r in rounds]}")
sys.exit(0 if ok else 1)
PY

# A scripted dive: the hook panel starts at 0/5 and counts the fish as they bite. Its times are for
# a crowded sea: the copy of the assets it plays keeps 50 free fish about at every depth, on a hook
# that holds 5. Its
# pointer moves are screen positions, so the camera follows the hook as it did when they were set.
cp -r "$src/assets" "$work/crowded"
python3 - "$work/crowded/scenes/GamePlay.json" <<'PY' || fail "could not crowd the sea"
import json, sys
path = sys.argv[1]
scene = json.load(open(path, encoding="utf-8"))
for o in scene["objects"]:
    for b in o.get("behaviours", []):
        if b["type"] == "FishManager":
            b["fields"]["depthCaps"] = []
        if b["type"] == "HookData":
            b["fields"]["hookFishLimit"] = 5
        if b["type"] == "CamFollow":
            b["fields"]["smoothTime"] = 0.12
json.dump(scene, open(path, "w", encoding="utf-8"), ensure_ascii=False)
PY
cat >"$work/dive.txt" <<'SCRIPT'
at 0.5 tap-button Start
at 1.0 expect-text FishCount 0/5
at 1.5 press 360 700
at 2.0 move 200 700
at 2.6 move 520 700
at 3.2 move 200 700
at 3.6 expect-text FishCount 2/5
at 3.7 release
at 8.0 quit
SCRIPT
"$bin" --headless --seed 6 --assets "$work/crowded" --data-dir "$work/data2" --log-file "$work/dive.log" \
    --script "$work/dive.txt" --max-seconds 12 2>"$work/err"
code=$?
[ "$code" -eq 0 ] || { fail "the scripted dive exited $code"; cat "$work/err"; }

exit $((failures > 0))
