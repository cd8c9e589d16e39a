# --autoplay plays whole rounds through the real input path: three dives, returns and result
# panels in order, back to the main menu and exit 0. A step that cannot be done fails the run with
# exit 3 and names the step.
# Usage: bash flow_autoplay.sh BINARY SOURCE_DIR
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$bin" --headless --autoplay 3 --seed 1 --data-dir "$work/data" --log-file "$work/log" 2>"$work/err"
code=$?
[ "$code" -eq 0 ] || { fail "--autoplay 3 exited $code"; cat "$work/err"; }

# Each round's lines, reduced to one word each, in the order they were logged.
sed -n \
    -e 's/^INFO \[HookController\] 检测到按住输入，开始下潜 (Idle -> Diving)$/dive/p' \
    -e 's/^INFO \[HookController\] StartReturn 开始返回，来自状态=[A-Za-z]* depth=[0-9.]*m$/return/p' \
    -e 's/^INFO \[HookController\] 返回完成，触发 OnHookReachSurface \/ OnHookReachTop$/top/p' \
    -e 's/^INFO \[GameManager\] 鱼钩到达水面，本轮金币: [0-9]*$/gold/p' \
    -e 's/^INFO autoplay: round [1-3] of 3: the result panel shows "Gold: [0-9]*"$/result/p' \
    -e 's/^INFO autoplay: 3 rounds played, back at the main menu$/menu/p' \
    "$work/log" | tr '\n' ' ' >"$work/steps"
round="dive return top gold result "
wanted="$round$round${round}menu "
[ "$(cat "$work/steps")" = "$wanted" ] || fail "the rounds ran as <$(cat "$work/steps")>, wanted <$wanted>"

# Without the main menu's template there is nothing to tap: the run gives up and says on what.
cp -r "$src/assets" "$work/assets"
grep -v '"templates/panels/MainMenu.json"' "$src/assets/scenes/Boot.json" >"$work/assets/scenes/Boot.json"
"$bin" --headless --autoplay 3 --seed 1 --assets "$work/assets" --data-dir "$work/data" --log-file "$work/bad.log" \
    2>"$work/err"
code=$?
[ "$code" -eq 3 ] || fail "--autoplay without a main menu exited $code, wanted 3"
grep -q "^ERROR autoplay: round 1 of 3: gave up after 30 s waiting for the main menu's \"Start\" button$" \
    "$work/bad.log" || fail "the failed step is not named in the log"
grep -q "autoplay: round 1 of 3: gave up" "$work/err" || fail "the failed step is not shown on the console"

exit $((failures > 0))
