# The HUD's pause button through the real panels: Start, Pause (which must not throw the hook),
# the pause panel shown, Resume, the button back, then a dive that starts only on the later press.
# Usage: bash pause_panel.sh BINARY SOURCE_DIR
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
script="$work/script.txt"
cat >"$script" <<'TXT'
at 0.5 tap-button Start
at 1.0 tap-button Pause
at 1.3 expect-text PauseTitle Paused
at 2.5 tap-button Resume
at 2.8 expect-text RodLength 0M
at 3.0 tap-button Pause
at 3.2 expect-text PauseTitle Paused
at 3.4 tap-button Resume
at 3.6 press 360 700
at 4.2 release
at 4.5 quit
TXT
mkdir -p "$work/data"
"$bin" --headless --assets "$src/assets" --data-dir "$work/data" --log-file "$work/log" --script "$script" \
    --max-seconds 10 2>"$work/err" || { echo "FAIL: the scripted pause exited $?"; cat "$work/err"; exit 1; }
shown=$(grep -c "^INFO script $script:[0-9]*: .* shows " "$work/log")
[ "$shown" -eq 3 ] || { echo "FAIL: $shown of 3 expectations logged as passed"; exit 1; }
# The dive begins after the last pause, on the press, never on a tap of the buttons.
last_pause=$(grep -n "script $script:7: PauseTitle shows" "$work/log" | cut -d: -f1)
dives=$(grep -n "开始下潜" "$work/log" | cut -d: -f1)
[ "$(echo "$dives" | grep -c .)" -eq 1 ] || { echo "FAIL: wanted one dive, got: $dives"; exit 1; }
[ "$dives" -gt "$last_pause" ] || { echo "FAIL: the hook was thrown by a button tap"; exit 1; }
