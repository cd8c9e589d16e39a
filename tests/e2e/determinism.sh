# With the same seed and script, two headless runs write byte-identical log files.
# Usage: bash determinism.sh BINARY SOURCE_DIR
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat >"$work/script.txt" <<'SCRIPT'
at 1.5 press 360 700
at 2.0 move 200 800
at 3.0 move 500 900
at 6.0 release
at 9.0 touch-down 0 360 700
at 12.0 touch-up 0
SCRIPT

play() { # run name
    "$bin" --headless --assets "$src/assets" --data-dir "$work/data-$1" --log-file "$work/$1.log" \
        --log-level error --seed 12345 --script "$work/script.txt" --max-seconds 20 2>/dev/null
    echo $?
}
first=$(play one)
second=$(play two)
if [ "$first" != 0 ] || [ "$second" != 0 ]; then
    echo "FAIL: the runs exited $first and $second"
    exit 1
fi
if ! cmp "$work/one.log" "$work/two.log"; then
    echo "FAIL: the two logs differ:"
    diff "$work/one.log" "$work/two.log" | head -20
    exit 1
fi
