# Gold earned by a seeded autoplay buys the fish-limit upgrade in the shop: a scripted run opens
# the shop from the main menu, buys one level, starts a round and checks the raised limit and the
# reduced total on the HUD; the store afterwards holds the new level and total.
# Usage: bash shop_upgrade.sh BINARY SOURCE_DIR
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
stored() { python3 -c 'import json, sys; print(json.load(open(sys.argv[1])).get(sys.argv[2], 0))' "$work/data/settings.json" "$1"; }
offer() { python3 -c 'import json, sys
print(eval(sys.argv[2], {"u": [u for u in json.load(open(sys.argv[1]))["upgrades"] if u["name"] == "HookFishLimit"][0]}))' \
    "$src/assets/data/upgrades.json" "$1"; }
price=$(offer 'u["prices"][0]')
top=$(offer 'len(u["prices"])')
own=$(python3 -c 'import json, sys
def find(node):
    if isinstance(node, dict):
        if node.get("type") == "HookData" and "fields" in node:
            yield node["fields"].get("hookFishLimit", 5)  # the code default when the scene sets none
        for value in node.values():
            yield from find(value)
    elif isinstance(node, list):
        for value in node:
            yield from find(value)
print(next(find(json.load(open(sys.argv[1], encoding="utf-8")))))' "$src/assets/scenes/GamePlay.json")
limit=$((own + $(offer 'int(u["step"])')))  # the hook's own limit and one level

# Autoplay keeps to the thin sunlit shallows: eight rounds earn the first level.
"$bin" --headless --autoplay 8 --seed 1 --data-dir "$work/data" --log-file "$work/autoplay.log" 2>"$work/err" || {
    echo "FAIL: the autoplay that earns the gold exited $?"
    cat "$work/err"
    exit 1
}
gold=$(stored PlayerGoldTotal)
if [ "$gold" -lt "$price" ]; then
    echo "FAIL: the autoplay earned $gold gold, less than the upgrade's price of $price"
    exit 1
fi
left=$((gold - price))

cat >"$work/script" <<SCRIPT
at 0.5 tap-button Shop
at 0.8 expect-text ShopGold Gold: $gold
at 0.8 expect-text Level_HookFishLimit Lv 0/$top
at 1.0 tap-button Buy_HookFishLimit
at 1.3 expect-text Level_HookFishLimit Lv 1/$top
at 1.3 expect-text ShopGold Gold: $left
at 1.5 tap-button 关闭
at 2.0 tap-button Start
at 3.0 expect-text FishCount 0/$limit
at 3.0 expect-text ALLGold Gold: $left
at 3.5 quit
SCRIPT
"$bin" --headless --data-dir "$work/data" --log-file "$work/log" --script "$work/script" --max-seconds 10 \
    2>"$work/err" || {
    echo "FAIL: the shopping run exited $?"
    cat "$work/err"
    exit 1
}
wanted=$(grep -c 'expect-text' "$work/script")
passed=$(grep -c "^INFO script $work/script:[0-9]*: .* shows " "$work/log")
[ "$passed" -eq "$wanted" ] || { echo "FAIL: $passed of $wanted expectations logged as passed"; exit 1; }
[ "$(stored PlayerGoldTotal)" -eq "$left" ] || { echo "FAIL: the store holds $(stored PlayerGoldTotal) gold, wanted $left"; exit 1; }
[ "$(stored Upgrade.HookFishLimit)" -eq 1 ] || { echo "FAIL: the store holds level $(stored Upgrade.HookFishLimit)"; exit 1; }
echo "ok: $gold gold earned, $price spent on the fish limit, $left left"
