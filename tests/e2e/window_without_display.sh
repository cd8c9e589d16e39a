# A windowed run on a machine without a display falls back to an offscreen window, plays, and
# exits cleanly: the renderer lets go of its GL objects before the context and the video system go.
# Usage: bash window_without_display.sh BINARY SOURCE_DIR
set -u
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The system's GL libraries leave allocations behind at exit, which a sanitizer build would report
# as ours; leaks of our own code are checked by the headless runs.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --max-seconds 1 --data-dir "$work/data" >"$work/out" 2>"$work/err"
code=$?
# A machine where not even an offscreen window opens refuses the run with exit 2 and a hint.
if [ "$code" -eq 2 ] && grep -q 'try --headless' "$work/err"; then
    echo "no offscreen window here; nothing to check"
    exit 0
fi
if [ "$code" -ne 0 ]; then
    echo "FAIL: a windowed run without a display exited $code; stderr:"
    cat "$work/err"
    exit 1
fi
