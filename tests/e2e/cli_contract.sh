# The command line's contract: a plain headless run exits 0; bad flags and unreadable files exit 2
# with a message naming what was wrong, before the run starts.
# Usage: bash cli_contract.sh BINARY SOURCE_DIR
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# expect CODE PATTERN ARGS...: the run exits CODE and its standard error matches PATTERN.
expect() {
    local code="$1" pattern="$2"
    shift 2
    "$bin" "$@" >"$work/out" 2>"$work/err"
    local got=$?
    if [ "$got" -ne "$code" ] || { [ -n "$pattern" ] && ! grep -q -e "$pattern" "$work/err"; }; then
        echo "FAIL: deepline $* exited $got (wanted $code); stderr:"
        cat "$work/err"
        failures=$((failures + 1))
    fi
}

expect 0 '' --headless --max-seconds 2 --log-file "$work/log" --data-dir "$work/data"
[ -f "$work/log" ] || { echo "FAIL: no log file written"; failures=$((failures + 1)); }
expect 0 '' --help
expect 2 "unknown flag '--bogus'" --bogus
expect 2 '^deepline: --seed' --headless --seed soon
expect 2 '^deepline: --max-seconds' --headless --max-seconds -1
expect 2 '^deepline: --log-level' --headless --log-level loud
expect 2 '^deepline: --window' --window 10by10
expect 2 '^deepline: --screenshot-at needs --screenshot' --headless --screenshot-at 1
expect 2 "^deepline: --assets: '$work/none' is not a folder" --headless --assets "$work/none"
expect 2 "^deepline: --script: $work/none.txt: cannot be read" --headless --script "$work/none.txt"

printf 'at 0 press 1 1\n\nat 1 jump\n' >"$work/bad.txt"
expect 2 "^deepline: --script: $work/bad.txt:3: unknown command \"jump\"" --headless --script "$work/bad.txt" \
    --data-dir "$work/data"

# A start scene that cannot be read stops the start with the file named.
cp -r "$src/assets" "$work/assets"
printf '{"objects": [' >"$work/assets/scenes/Boot.json"
expect 2 'scenes/Boot.json: not JSON' --headless --max-seconds 1 --assets "$work/assets" --data-dir "$work/data"

# The default data folder follows the XDG rules: a relative XDG_DATA_HOME is ignored, so the store
# lands under HOME, never under the current folder.
mkdir -p "$work/cwd" "$work/home"
absolute_bin="$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")"
(cd "$work/cwd" && HOME="$work/home" XDG_DATA_HOME=relative "$absolute_bin" --headless --max-seconds 0.5 >/dev/null 2>&1)
if [ ! -d "$work/home/.local/share/deepline" ] || [ -n "$(ls -A "$work/cwd")" ]; then
    echo "FAIL: a relative XDG_DATA_HOME was used: the store is not under HOME ($(ls -A "$work/cwd"))"
    failures=$((failures + 1))
fi

exit $((failures > 0))
