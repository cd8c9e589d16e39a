#!/usr/bin/env bash
# Recorded runs replay to the same log: a scripted run in a window (under xvfb-run, where it can be
# had) recorded and replayed headless; a headless run by touch recorded and replayed headless and
# in a window. A replay starts from the settings the recorded run found and writes no data folder. A
# recording made with other assets or another version, or with a malformed line, is refused.
# Usage: recording_replay.sh BINARY SOURCE_DIR
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# The system's GL libraries leave allocations behind at exit (see window_without_display.sh).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# Replays must not touch the player's own data folder.
export XDG_DATA_HOME="$work/home-data"
# Lines about the machine a run played on, not about the game: a window's run may have no sound device.
game_lines() { grep -v ' no sound: ' "$1"; }
same_log() { # recorded replayed what [script exit code]
    diff <(game_lines "$1") <(game_lines "$2") >"$work/diff" || { head -20 "$work/diff"; fail "$3: the replay's log differs"; }
    [ "${4:-0}" -ne 0 ] || [ "$(grep -c 鱼钩到达水面 "$1")" -ge 1 ] || fail "$3: the recorded run paid no round, so its log shows little"
}
mkdir -p "$work/data"
printf '{"PlayerGoldTotal": 35, "Upgrade.HookFishLimit": 1}\n' >"$work/data/settings.json"

# --- a headless run by touch, replayed headless ---
cat >"$work/touch.txt" <<'TXT'
at 0.5 tap-button Start
at 1.0 touch-down 4 360 800
at 1.3 touch-move 4 250 820
at 1.7 touch-down 9 500 700
at 2.0 touch-up 9
at 2.6 touch-move 4 480 760
at 3.4 touch-up 4
at 9.0 tap-button Continue
at 9.5 touch-down 1 360 800
at 10.5 touch-cancel 1
at 16.0 quit
TXT
"$bin" --headless --assets "$src/assets" --data-dir "$work/data" --seed 11 --script "$work/touch.txt" \
    --log-file "$work/auto.log" --record "$work/auto.rec" 2>"$work/err" || { cat "$work/err"; fail "the recorded run exited $?"; }
grep -q '^setting PlayerGoldTotal 35$' "$work/auto.rec" || fail "the recording does not hold the settings it started from"
before=$(cat "$work/data/settings.json")
"$bin" --headless --assets "$src/assets" --replay "$work/auto.rec" --log-file "$work/auto-replay.log" 2>"$work/err" ||
    { cat "$work/err"; fail "the replay exited $?"; }
same_log "$work/auto.log" "$work/auto-replay.log" "headless run"
[ "$(cat "$work/data/settings.json")" = "$before" ] || fail "the replay changed the recorded run's settings file"
[ ! -e "$XDG_DATA_HOME" ] || fail "a replay wrote a data folder: $(find "$XDG_DATA_HOME")"

# --- refusals, each naming what is wrong ---
refused() { # what, then the run's arguments; the message must hold $expect
    local what="$1"; shift
    "$bin" --headless "$@" >"$work/out" 2>"$work/err" && fail "$what: played"
    local code=$?
    [ "$code" -eq 2 ] || fail "$what: exit $code, not 2"
    grep -qF -- "$expect" "$work/err" || fail "$what: the message does not say \"$expect\": $(cat "$work/err")"
}
cp -r "$src/assets" "$work/other-assets"
printf '\n' >>"$work/other-assets/data/upgrades.json"
expect="data/upgrades.json differs" refused "other assets" --assets "$work/other-assets" --replay "$work/auto.rec"
sed 's/^version .*/version 0.0.1-old/' "$work/auto.rec" >"$work/old.rec"
expect="recorded by version 0.0.1-old" refused "another version" --assets "$src/assets" --replay "$work/old.rec"
sed '0,/^frame /s/^frame .*/frame 1 fast/' "$work/auto.rec" >"$work/bad.rec"
line=$(grep -n '^frame 1 fast' "$work/bad.rec" | cut -d: -f1)
expect="$work/bad.rec:$line: a frame's length" refused "a malformed line" --assets "$src/assets" --replay "$work/bad.rec"
expect="leave out --seed" refused "a replay with a seed" --replay "$work/auto.rec" --seed 3
before=$(cat "$work/data/settings.json")
expect="which this run keeps or reads" refused "recording over the gold total" --data-dir "$work/data" \
    --record "$work/data/settings.json" --max-seconds 1
[ "$(cat "$work/data/settings.json")" = "$before" ] || fail "a refused recording touched the settings file"
expect="--record: the autoplay bot" refused "recording the bot" --autoplay 1 --record "$work/bot.rec"

# --- a scripted run in a window, replayed headless; the headless recording replayed in a window ---
if ! command -v xvfb-run >/dev/null || "$bin" --help | grep -q 'built without a window'; then
    echo "ok (no window here: the windowed runs were skipped)"
    exit 0
fi
# Script times are real time, and software GL on a busy machine may miss a button's moment: a
# failed tap ends the run early (exit 3), whose recording must replay the same all the same.
cat >"$work/script.txt" <<'TXT'
at 1.0 tap-button Start
at 2.5 tap-button Pause
at 3.0 tap-button Resume
at 3.5 press 360 800
at 3.9 move 200 820
at 4.6 move 520 780
at 5.4 release
at 14.0 quit
TXT
xvfb-run -a -s "-screen 0 1080x1920x24" "$bin" --assets "$src/assets" --data-dir "$work/data" --window 720x1280 --seed 4 \
    --script "$work/script.txt" --log-file "$work/window.log" --record "$work/window.rec" 2>"$work/err"
code=$?
[ "$code" -eq 0 ] || [ "$code" -eq 3 ] || { cat "$work/err"; fail "the recorded windowed run exited $code"; }
grep -v '^ERROR script ' "$work/window.log" >"$work/window-game.log"
"$bin" --headless --assets "$src/assets" --replay "$work/window.rec" --log-file "$work/window-replay.log" 2>"$work/err" ||
    { cat "$work/err"; fail "the headless replay of the windowed run exited $?"; }
[ "$code" -eq 0 ] || echo "note: the windowed script missed a moment on this machine; its recording is checked as far as it went"
same_log "$work/window-game.log" "$work/window-replay.log" "windowed run replayed headless" "$code"
xvfb-run -a -s "-screen 0 1080x1920x24" "$bin" --assets "$src/assets" --replay "$work/auto.rec" \
    --log-file "$work/auto-window.log" 2>"$work/err" || { cat "$work/err"; fail "the windowed replay exited $?"; }
same_log "$work/auto.log" "$work/auto-window.log" "headless run replayed in a window"
echo "ok"
