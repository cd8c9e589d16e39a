# Scripted input against the example scene: expectations that hold end the run with 0, one that
# fails ends it with 3 and an error naming the script line; quit ends the run early.
# Usage: bash script_run.sh BINARY SOURCE_DIR
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A copy of the assets that starts in the example scene, as a designer's edited copy would.
cp -r "$src/assets" "$work/assets"
cp "$src/assets/scenes/Example.json" "$work/assets/scenes/Boot.json"

run() { # script text, then expected exit code
    printf '%b' "$1" >"$work/script.txt"
    "$bin" --headless --assets "$work/assets" --data-dir "$work/data" --log-file "$work/log" \
        --script "$work/script.txt" --max-seconds 5 2>"$work/err"
    local got=$?
    [ "$got" -eq "$2" ] || { fail "script <$1> exited $got, wanted $2"; cat "$work/err"; }
}

run 'at 0.5 tap-button Start\nat 1 expect-text Gold Gold: 35\nat 1.5 quit\n' 0
grep -q "^INFO script $work/script.txt:2: Gold shows \"Gold: 35\"$" "$work/log" || fail "passed expectation not logged"

run '# line one\nat 1 expect-text Gold Gold: 36\n' 3
grep -q "^ERROR script $work/script.txt:2: expect-text Gold: shows \"Gold: 35\", expected \"Gold: 36\"$" "$work/log" ||
    fail "failed expectation not logged with its line"

run 'at 0.2 tap-button Quit\n' 3
grep -q "script.txt:1: tap-button Quit: no visible, interactable button named \"Quit\"" "$work/log" ||
    fail "missing button not logged"

# Quit at 0.5 s: a failing expectation later in the script never runs.
run 'at 0.5 quit\nat 2 expect-text Gold nothing\n' 0

exit $((failures > 0))
