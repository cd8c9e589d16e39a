# The same seeded round in English and in Chinese: the texts follow the language (from --lang, the
# system's locale, or the menu's switch, which is kept in the store) and the log does not change.
# Usage: bash language.sh BINARY SOURCE_DIR
set -u
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

round() {  # NAME GOLD-TEXT MENU-GOLD-TEXT EXTRA-ARGS...
    local name="$1" gold="$2" menu="$3"
    shift 3
    mkdir -p "$work/$name"
    printf '{"PlayerGoldTotal": 12345}' >"$work/$name/settings.json"
    printf '%b' "at 0.3 expect-text MenuGold $menu\nat 0.5 tap-button Start\nat 1.0 expect-text ALLGold $gold\nat 1.5 press 360 700\nat 3.0 release\nat 9.0 quit\n" >"$work/$name.txt"
    "$@" --headless --seed 5 --data-dir "$work/$name" --log-file "$work/$name.log" --script "$work/$name.txt" \
        --max-seconds 12 2>"$work/$name.err" || { cat "$work/$name.err"; fail "the $name round exited $?"; }
    # The log without the script's own lines, which quote the texts expected.
    grep -v ' script ' "$work/$name.log" >"$work/$name.game.log"
}

round en 'Gold: 12.3K' 'Gold: 12.3K' "$bin" --lang en
round zh '金币: 1.2万' '金币: 1.2万' "$bin" --lang zh
round system '金币: 1.2万' '金币: 1.2万' env LANG=zh_CN.UTF-8 "$bin"
cmp -s "$work/en.game.log" "$work/zh.game.log" || { diff "$work/en.game.log" "$work/zh.game.log" | head; fail "the log changed with the language"; }
grep -q '鱼钩到达水面' "$work/en.game.log" || fail "the round did not come back to the surface"

# The menu's switch: English to Chinese, kept for the next run without a flag.
mkdir -p "$work/switch"
printf 'at 0.3 expect-text StartLabel Start\nat 0.5 tap-button Language\nat 0.7 expect-text StartLabel 开始\nat 0.8 quit\n' >"$work/switch.txt"
"$bin" --headless --lang en --data-dir "$work/switch" --script "$work/switch.txt" --max-seconds 3 2>"$work/switch.err" ||
    { cat "$work/switch.err"; fail "the switch run exited $?"; }
grep -q '"Language": 1' "$work/switch/settings.json" || fail "the choice was not stored: $(cat "$work/switch/settings.json")"
printf 'at 0.3 expect-text StartLabel 开始\nat 0.5 quit\n' >"$work/again.txt"
"$bin" --headless --data-dir "$work/switch" --script "$work/again.txt" --max-seconds 3 2>"$work/again.err" ||
    { cat "$work/again.err"; fail "the stored choice was not used"; }

out=$("$bin" --headless --lang fr 2>&1)
[ $? -eq 2 ] || fail "--lang fr did not exit 2"
echo "$out" | grep -q "^.*--lang: 'fr' is not a language the game has (en, zh)" || fail "unexpected message: $out"
echo "PASS"
