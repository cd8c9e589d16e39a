# SIGINT, SIGTERM and SIGHUP end a headless run as its own quit does: the frame under way
# finishes, the store is saved, and the run exits 128 + the signal. Sent after a payout, the
# payouts the log shows are all in the stored total, and no temporary file is left; a recording
# under way is finished and replays.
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

# A recording is finished on a signal too, and replays to the payouts the run logged.
printf 'at 1.0 tap-button Start\nat 2.0 press 360 900\nat 4.0 release\n' >"$work/dive.txt"
"$bin" --headless --script "$work/dive.txt" --max-seconds 1000000 --seed 3 --data-dir "$work/data-rec" \
    --record "$work/run.rec" --log-file "$work/rec.log" 2>"$work/err" &
pid=$!
for _ in $(seq 200); do
    grep -q '本轮金币' "$work/rec.log" 2>/dev/null && break
    sleep 0.05
done
kill -TERM "$pid"
wait "$pid"
tail -n 1 "$work/run.rec" | grep -q '^end [0-9]' || fail "SIGTERM: the recording was not finished"
"$bin" --headless --replay "$work/run.rec" --log-file "$work/replay.log" 2>"$work/err" ||
    { fail "SIGTERM: the recording does not replay"; cat "$work/err"; }
[ "$(grep '本轮金币' "$work/rec.log")" = "$(grep '本轮金币' "$work/replay.log")" ] &&
    grep -q '本轮金币' "$work/replay.log" || fail "SIGTERM: the replay's payouts differ from the run's"

[ "$failures" -eq 0 ] && echo "quit signals: all passed"
[ "$failures" -eq 0 ]
