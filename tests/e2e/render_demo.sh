#!/usr/bin/env bash
# The drawing demo scene: it loads, its button counts a tap, and (where a display can be had with
# xvfb-run) a screenshot of it is written.
# Usage: render_demo.sh BINARY SOURCE_DIR
set -u
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'at 0.3 tap-button Button\nat 0.6 expect-text Clicks 点击了 1 次\nat 0.8 quit\n' > "$work/click.txt"

if ! DEEPLINE_START_SCENE=Demo "$binary" --headless --data-dir "$work/data" --script "$work/click.txt"; then
    echo "FAIL: the demo scene did not count the tap on its button"
    exit 1
fi

# A build without the desktop backend has no window to take a picture of.
if "$binary" --screenshot "$work/probe.png" --screenshot-at 0 --data-dir "$work/data" 2>&1 | grep -q "built without a window"; then
    echo "ok (no window in this build: screenshot skipped)"
    exit 0
fi

if command -v xvfb-run > /dev/null; then
    # The system's GL and display libraries leave allocations behind at exit, which a sanitizer
    # build would report as ours; leaks of our own code are checked by the headless runs.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" DEEPLINE_START_SCENE=Demo xvfb-run -a -s "-screen 0 1080x1920x24" \
        "$binary" --data-dir "$work/data" --screenshot "$work/shot.png" --screenshot-at 0.5
    code=$?
    if [ $code -ne 0 ] || [ ! -s "$work/shot.png" ]; then
        echo "FAIL: no screenshot of the demo (exit code $code)"
        exit 1
    fi
    # A PNG of 540x960: the width and height stand at bytes 16..23.
    size=$(od -An -tu1 -j16 -N8 "$work/shot.png" | tr -s ' ')
    if [ "$size" != " 0 0 2 28 0 0 3 192" ]; then
        echo "FAIL: the screenshot is not 540x960 (header bytes:$size)"
        exit 1
    fi
fi
echo "ok"
