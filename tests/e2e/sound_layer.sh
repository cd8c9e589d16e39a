#!/usr/bin/env bash
# The sound layer: a seeded headless run writes the same log with and without the game's sounds;
# a windowed run on a machine without an audio device starts, plays in silence and says so once;
# a sound recipe that sox refuses fails the build naming the recipe and its line.
# Usage: bash sound_layer.sh BINARY SOURCE_DIR
set -u
bin="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# --- headless: the sounds leave the log as it was ---
cp -r "$src/assets" "$work/quiet-assets"
python3 - "$work/quiet-assets" <<'PY'
import json, sys
root = sys.argv[1]
boot = f"{root}/scenes/Boot.json"
scene = json.load(open(boot))
scene["objects"] = [o for o in scene["objects"] if o["name"] != "Sounds"]
json.dump(scene, open(boot, "w"), indent=1)
menu = f"{root}/templates/panels/MainMenu.json"
panel = json.load(open(menu))
def strip(node):
    node["behaviours"] = [b for b in node.get("behaviours", []) if b["type"] != "SoundToggle"]
    for child in node.get("children", []):
        strip(child)
strip(panel["root"])
json.dump(panel, open(menu, "w"), indent=1)
PY
play() { # name assets
    "$bin" --headless --assets "$2" --data-dir "$work/data-$1" --log-file "$work/$1.log" --log-level error \
        --seed 42 --autoplay 3 --max-seconds 400 2>"$work/$1.err"
    echo $?
}
with=$(play with "$src/assets")
without=$(play without "$work/quiet-assets")
[ "$with" = 0 ] && [ "$without" = 0 ] || fail "the runs exited $with (with sounds) and $without (without); $(cat "$work/with.err")"
if ! cmp -s "$work/with.log" "$work/without.log"; then
    echo "FAIL: the game's sounds changed the seeded log:"
    diff "$work/without.log" "$work/with.log" | head -20
    exit 1
fi
grep -q "本轮金币" "$work/with.log" || fail "the autoplay run landed no round"
grep -qi "sound" "$work/with.log" && fail "a headless run wrote about sound: $(grep -i sound "$work/with.log" | head -3)"

# --- a window without an audio device: silence and one warning ---
if "$bin" --screenshot "$work/probe.png" --screenshot-at 0 --data-dir "$work/data-probe" 2>&1 | grep -q "built without a window"; then
    echo "no window in this build: the no-device start is not checked"
else
    # A driver list naming no real driver leaves OpenAL Soft with no device, as on a machine
    # without sound. The system's GL libraries leave allocations behind at exit (see
    # window_without_display.sh).
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ALSOFT_DRIVERS=no-such-driver \
        env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --max-seconds 1 --data-dir "$work/data-window" \
        --log-file "$work/window.log" >"$work/window.out" 2>"$work/window.err"
    code=$?
    if [ "$code" -eq 2 ] && grep -q 'try --headless' "$work/window.err"; then
        echo "no offscreen window here: the no-device start is not checked"
    else
        [ "$code" = 0 ] || fail "a windowed run without an audio device exited $code: $(cat "$work/window.err")"
        warnings=$(grep -c "WARNING no sound: " "$work/window.log")
        [ "$warnings" = 1 ] || fail "expected one 'no sound' warning, found $warnings: $(cat "$work/window.log")"
        grep -q "ALSA lib\|AL lib" "$work/window.err" && fail "the audio libraries' own errors reached the console"
    fi
fi

# --- a recipe sox refuses names itself and its line, and leaves no sound behind ---
printf '# a tone\nlayer synth 0.1 sine 440 fade q 0.01 0.1 0.05\nmix lowpass nonsense\n' > "$work/broken.sound"
if python3 "$src/tools/make_sound.py" "$work/broken.sound" "$work/out/broken.ogg" 2>"$work/recipe.err"; then
    fail "a recipe with a bad effect was made"
fi
grep -q "sound recipe $work/broken.sound: line 3: sox refused it" "$work/recipe.err" ||
    fail "the recipe error does not name the recipe and line: $(cat "$work/recipe.err")"
[ -e "$work/out/broken.ogg" ] && fail "a refused recipe left a sound file"
printf 'layer synth 0.1 sine 440\nloudly 3\n' > "$work/typo.sound"
python3 "$src/tools/make_sound.py" "$work/typo.sound" "$work/out/typo.ogg" 2>"$work/typo.err" && fail "a recipe with an unknown directive was made"
grep -q "sound recipe $work/typo.sound: line 2: 'loudly 3'" "$work/typo.err" ||
    fail "the unknown directive is not named: $(cat "$work/typo.err")"
echo "ok"
