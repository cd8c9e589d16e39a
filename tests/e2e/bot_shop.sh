# The skilled bot shops by its stated policy through the shop's own buttons: with gold in the
# store it opens the shop before its first round and buys the cheapest next level it can afford
# (the upper row on a tie), again until it can afford none. The purchases it logs must be that
# sequence, and the store afterwards must hold what the buttons bought and the gold left over.
# The careless bot shops the same way. With five-digit gold the shop shows shortened numbers
# ("14.5K"), which the bot reads as the shop means them. From an empty store, the first round's
# gold buys the cheapest level. Usage: bash bot_shop.sh BINARY SOURCE_DIR
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for start_gold in 700 60000; do
# The policy, from the table the game reads: "NAME LEVEL PRICE" per purchase, in order.
python3 - "$src/assets/data/upgrades.json" "$start_gold" >"$work/expected-$start_gold" <<'PY'
import json, sys
table = json.load(open(sys.argv[1]))["upgrades"]
gold, levels = int(sys.argv[2]), [0] * len(table)
while True:
    offers = [(u["prices"][levels[i]], i) for i, u in enumerate(table) if levels[i] < len(u["prices"])]
    if not offers or min(offers)[0] > gold:
        break
    price, i = min(offers)
    gold -= price
    levels[i] += 1
    print(table[i]["name"], levels[i], price)
PY
[ -s "$work/expected-$start_gold" ] || { echo "FAIL: $start_gold gold buys nothing in this table; raise start_gold"; exit 1; }

for bot in skilled careless; do
    mkdir -p "$work/$bot-$start_gold"
    echo "{\"PlayerGoldTotal\": $start_gold}" >"$work/$bot-$start_gold/settings.json"
    "$bin" --headless --autoplay 1 --bot "$bot" --seed 3 --data-dir "$work/$bot-$start_gold" --log-file "$work/$bot-$start_gold.log" \
        2>"$work/err" || {
        echo "FAIL: the $bot bot's run exited $?"
        cat "$work/err"
        exit 1
    }
    # The purchases before the first dive are the ones paid from the stored gold.
    sed -n '/bot: round 1 of 1: diving/q; s/^INFO bot: bought \([^ ]*\) level \([0-9]*\) for \([0-9]*\) gold at .*/\1 \2 \3/p' \
        "$work/$bot-$start_gold.log" >"$work/$bot-$start_gold.first"
    diff -u "$work/expected-$start_gold" "$work/$bot-$start_gold.first" || { echo "FAIL: the $bot bot's first purchases differ from the policy"; exit 1; }

    python3 - "$work/$bot-$start_gold/settings.json" "$work/$bot-$start_gold.log" "$start_gold" <<'PY' || exit 1
import json, re, sys
store = json.load(open(sys.argv[1]))
log = open(sys.argv[2], encoding="utf-8").read()
bought = re.findall(r"^INFO bot: bought (\S+) level (\d+) for (\d+) gold", log, re.M)
paid = [int(g) for g in re.findall(r"^INFO \[GameManager\] 鱼钩到达水面，本轮金币: (-?\d+)$", log, re.M)]
levels = {}
for name, level, _ in bought:
    levels[name] = int(level)
for name, level in levels.items():
    if store.get("Upgrade." + name) != level:
        sys.exit("FAIL: the store holds %s at %s, the bot bought level %d" % (name, store.get("Upgrade." + name), level))
left = int(sys.argv[3]) + sum(paid) - sum(int(p) for _, _, p in bought)
if store.get("PlayerGoldTotal") != left:
    sys.exit("FAIL: the store holds %s gold, wanted %d" % (store.get("PlayerGoldTotal"), left))
PY
done
echo "ok: $(wc -l <"$work/expected-$start_gold") levels bought from $start_gold gold by the policy, through the shop's buttons"
done

# From an empty store the bot reads the prices it cannot pay yet and shops after the first round.
mkdir -p "$work/empty"
"$bin" --headless --autoplay 2 --bot skilled --seed 3 --data-dir "$work/empty" --log-file "$work/empty.log" 2>"$work/err" || {
    echo "FAIL: the run from an empty store exited $?"
    cat "$work/err"
    exit 1
}
grep -q "^INFO bot: bought .* at " "$work/empty.log" || { echo "FAIL: from an empty store the bot bought nothing in 2 rounds"; exit 1; }
echo "ok: from an empty store the first round's gold is spent"
