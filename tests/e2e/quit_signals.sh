# SIGINT, SIGTERM and SIGHUP end a headless run as its own quit does: the frame under way
# finishes, the store is saved, and the run exits 128 + the signal. Sent after a payout, the
# payouts the log shows are all in the stored total, and no temporary file is left.
# Usage: bash quit_signals.sh BINARY SOURCE_DIR
set -u
set -m  # background runs in their own group, so SIGINT is not ignored in them
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for pair in INT:130 TERM:143 HUP:129; do
    signal="${pair%%:*}"
    expected="${pair##*:}"
    data="$work/data-$signal"
    log="$work/$signal.log"
    "$bin" --headless --autoplay 1000 --seed 3 --data-dir "$data" --log-file "$log" 2>"$work/err" &
    pid=$!
    for _ in $(seq 200); do
        grep -q '本轮金币' "$log" 2>/dev/null && break
        sleep 0.05
    done
    kill -"$signal" "$pid"
    wait "$pid"
    code=$?
    [ "$code" -eq "$expected" ] || { fail "SIG$signal: exit $code, not $expected"; cat "$work/err"; }
    paid="$(sed -n 's/.*本轮金币: \([0-9]*\).*/\1/p' "$log" | awk '{ s += $1 } END { print s + 0 }')"
    [ "$paid" -gt 0 ] || fail "SIG$signal: no payout before the signal"
    stored="$(sed -n 's/.*"PlayerGoldTotal": \([0-9]*\).*/\1/p' "$data/settings.json")"
    [ "$stored" = "$paid" ] || fail "SIG$signal: stored total ${stored:-none}, logged payouts $paid"
    grep -q "quit on signal" "$log" || fail "SIG$signal: the log does not say why the run ended"
    [ ! -e "$data/settings.json.tmp" ] || fail "SIG$signal: a temporary file was left"
done

[ "$failures" -eq 0 ] && echo "quit signals: all passed"
[ "$failures" -eq 0 ]
