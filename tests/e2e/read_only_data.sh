# A data folder that cannot be written still lets the player play: the game starts, reads the
# total, says once that progress will not be kept, and never writes there. The folder is made
# read-only by a read-only mount in a private mount namespace (or by its mode, when not root).
# Usage: bash read_only_data.sh BINARY SOURCE_DIR
set -u
bin="$1"
work="$(mktemp -d)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
printf 'at 0.5 tap-button Start\nat 1.0 expect-text ALLGold Gold: 35\nat 1.5 quit\n' >"$work/script.txt"

# run_read_only DIR ARGS...: runs the game with DIR read-only.
run_read_only() {
    local dir="$1"
    shift
    if [ "$(id -u)" -ne 0 ]; then
        chmod a-w "$dir"
        "$bin" "$@"
        local code=$?
        chmod u+w "$dir"
        return $code
    fi
    unshare -rm sh -c 'mount --bind -o ro "$0" "$0" && exec "$@"' "$dir" "$bin" "$@"
}
if [ "$(id -u)" -eq 0 ] && ! unshare -rm true 2>/dev/null; then
    echo "no private mount namespace here; nothing to check"
    exit 0
fi

# With and without a lock file left by an earlier run.
for lock in with without; do
    data="$work/data-$lock"
    mkdir -p "$data"
    printf '{"PlayerGoldTotal": 35}\n' >"$data/settings.json"
    [ "$lock" = with ] && : >"$data/.lock"
    before="$(ls -A "$data" | tr '\n' ' ')"
    run_read_only "$data" --headless --script "$work/script.txt" --data-dir "$data" --log-file "$work/$lock.log" \
        2>"$work/err"
    code=$?
    [ "$code" -eq 0 ] || { fail "$lock a lock file: a read-only data folder exited $code"; cat "$work/err"; }
    [ "$(grep -c "progress will not be kept" "$work/err")" -eq 1 ] ||
        { fail "$lock a lock file: the read-only folder is not said exactly once"; cat "$work/err"; }
    grep -q "^ERROR" "$work/err" && { fail "$lock a lock file: errors on the console"; cat "$work/err"; }
    grep -q "ALLGold shows \"Gold: 35\"" "$work/$lock.log" || fail "$lock a lock file: the total was not read"
    [ "$(cat "$data/settings.json")" = '{"PlayerGoldTotal": 35}' ] || fail "$lock a lock file: settings.json changed"
    [ "$(ls -A "$data" | tr '\n' ' ')" = "$before" ] || fail "$lock a lock file: files appeared: $(ls -A "$data")"
done

# A broken file in such a folder is left as it is, and the game starts from defaults.
data="$work/data-broken"
mkdir -p "$data"
printf 'not json' >"$data/settings.json"
run_read_only "$data" --headless --max-seconds 1 --data-dir "$data" 2>"$work/err" ||
    { fail "a broken file in a read-only folder exited $?"; cat "$work/err"; }
grep -q "is left as it is" "$work/err" || { fail "the broken file in a read-only folder is not reported"; cat "$work/err"; }
[ "$(ls -A "$data")" = settings.json ] && [ "$(cat "$data/settings.json")" = 'not json' ] ||
    fail "the broken file in a read-only folder was touched"

exit $((failures > 0))
