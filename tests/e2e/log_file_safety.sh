# --log-file never costs the player anything: a log path that is the settings store's own file,
# lock or temporary file is refused before anything is written; a game refused because another
# holds the data folder leaves that game's log alone; what the store says while it is read (a
# broken file moved aside) still reaches the log; a log that cannot be written is said once on
# the console and the game plays on.
# Usage: bash log_file_safety.sh BINARY SOURCE_DIR
set -u
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
data="$work/data"
mkdir -p "$data"

# The store's own files, named directly or by a roundabout path.
for target in "$data/settings.json" "$data/../data/.lock" "$data/settings.json.tmp"; do
    printf '{"PlayerGoldTotal": 35}\n' >"$data/settings.json"
    "$bin" --headless --max-seconds 1 --data-dir "$data" --log-file "$target" 2>"$work/err"
    code=$?
    [ "$code" -eq 2 ] || fail "--log-file $target exited $code, wanted 2"
    grep -q "^deepline: --log-file: .* is the settings store's own file" "$work/err" ||
        { fail "--log-file $target: no message naming the clash"; cat "$work/err"; }
    [ "$(cat "$data/settings.json")" = '{"PlayerGoldTotal": 35}' ] || fail "--log-file $target changed settings.json"
done
[ ! -e "$data/settings.json.tmp" ] || fail "a refused run left settings.json.tmp behind"

# Another game (here this script) holds the folder: this one is refused, and the other's log is as it was.
printf 'INFO the running game\n' >"$work/running.log"
exec 9>"$data/.lock"
flock -n 9 || fail "cannot take the folder's lock for the test"
"$bin" --headless --max-seconds 1 --data-dir "$data" --log-file "$work/running.log" 2>"$work/err"
code=$?
exec 9>&-
[ "$code" -eq 2 ] || fail "a second game exited $code, wanted 2"
grep -q "in use by another running game" "$work/err" || { fail "the refusal does not say why"; cat "$work/err"; }
[ "$(cat "$work/running.log")" = 'INFO the running game' ] || fail "the refused game touched the running game's log"

# A broken store is moved aside while it is read, before the log opens; the log still has the line.
printf 'not json' >"$data/settings.json"
"$bin" --headless --max-seconds 1 --data-dir "$data" --log-file "$work/broken.log" 2>/dev/null ||
    fail "a run with a broken store exited $?"
grep -q "^ERROR the settings file .* is unreadable (not valid JSON.*moved it to" "$work/broken.log" ||
    fail "the log lacks the store's line about the broken file"

# A full device: the run goes on to its end and says once that the log is lost.
"$bin" --headless --max-seconds 1 --data-dir "$data" --autoplay 1 --seed 1 --log-file /dev/full 2>"$work/err" ||
    fail "a run logging to /dev/full exited $?"
[ "$(grep -c "log file /dev/full" "$work/err")" -eq 1 ] || { fail "the lost log is not said exactly once"; cat "$work/err"; }

exit $((failures > 0))
