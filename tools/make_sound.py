#!/usr/bin/env python3
"""Makes one of the game's sounds from its recipe: sox synthesises each layer, the layers are
mixed, the result is normalised just under full scale (so no sound clips) and encoded as Ogg
Vorbis. A recipe is a text file, one directive a line, '#' starts a comment:

    layer ARGS...    a layer: sox synthesises it from nothing with these effects
                     (e.g. "synth 0.1 sine 880 fade h 0.004 0.1 0.08")
    mix ARGS...      effects applied to the mixed layers (e.g. "reverb 30 lowpass 4000")
    loop SECONDS     a seamless loop: the last SECONDS are cross-faded into the start
    rate HZ          the stored sample rate (default 22050, which keeps everything below
                     11 kHz: enough for tones and thuds; a bright noise wants 44100)

Usage: make_sound.py RECIPE OUTPUT.ogg. Any fault (unreadable recipe, an unknown directive, sox
refusing an effect) names the recipe and its line and exits 1; no output file is left behind.
Arguments go to sox as a list, never through a shell.
"""
import array
import os
import shutil
import shlex
import subprocess
import sys
import tempfile
import wave

RATE = 22050  # the stored rate unless a recipe says otherwise
RATES = (22050, 32000, 44100)
PEAK_DB = "-1"  # normalised peak, in dB below full scale


class RecipeError(Exception):
    pass


def read_recipe(path):
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        raise RecipeError(f"cannot read it: {e.strerror}")
    layers, mix, loop, rate = [], [], None, RATE
    for number, line in enumerate(text.splitlines(), 1):
        words = shlex.split(line, comments=True)
        if not words:
            continue
        directive, args = words[0], words[1:]
        if directive == "layer" and args:
            layers.append((number, args))
        elif directive == "mix" and args:
            mix.append((number, args))
        elif directive == "loop" and len(args) == 1:
            try:
                loop = (number, float(args[0]))
            except ValueError:
                raise RecipeError(f"line {number}: 'loop' wants seconds, not '{args[0]}'")
            if loop[1] <= 0:
                raise RecipeError(f"line {number}: 'loop' wants a positive length")
        elif directive == "rate" and len(args) == 1:
            if args[0] not in [str(r) for r in RATES]:
                raise RecipeError(f"line {number}: 'rate' wants one of {', '.join(map(str, RATES))}, not '{args[0]}'")
            rate = int(args[0])
        else:
            raise RecipeError(f"line {number}: '{line.strip()}' is not 'layer EFFECTS', 'mix EFFECTS', 'loop SECONDS' "
                              "or 'rate HZ'")
    if not layers:
        raise RecipeError("it has no 'layer' line")
    return layers, mix, loop, rate


def sox(args, line):
    result = subprocess.run(["sox", "-V1", *args], capture_output=True, text=True)
    if result.returncode != 0:
        said = result.stderr.strip().replace("\n", " ") or f"exit code {result.returncode}"
        where = f"line {line}: " if line else ""
        raise RecipeError(f"{where}sox refused it: {said}")


def cross_fade_loop(path, seconds, line):
    with wave.open(path, "rb") as w:
        params = w.getparams()
        samples = array.array("h", w.readframes(w.getnframes()))
    n = int(seconds * params.framerate)
    if n * 2 > len(samples):
        raise RecipeError(f"line {line}: the loop's cross-fade ({seconds} s) is longer than half the sound")
    head, body, tail = samples[:n], samples[n:len(samples) - n], samples[len(samples) - n:]
    # The tail fades out over the head fading in; the loop then starts where the body begins.
    faded = array.array("h", (int(tail[i] * (1 - i / n) + head[i] * (i / n)) for i in range(n)))
    with wave.open(path, "wb") as w:
        w.setparams(params)
        w.writeframes((body + faded).tobytes())


def make(recipe, output):
    layers, mix, loop, rate = read_recipe(recipe)
    with tempfile.TemporaryDirectory() as work:
        parts = []
        for i, (line, args) in enumerate(layers):
            part = os.path.join(work, f"layer{i}.wav")
            sox(["-n", "-r", str(rate), "-c", "1", "-b", "16", part, *args], line)
            parts.append(part)
        mixed = os.path.join(work, "mixed.wav")
        inputs = ["-m", *parts] if len(parts) > 1 else parts
        effects = [word for _, args in mix for word in args]
        sox([*inputs, mixed, *effects, "channels", "1", "rate", str(rate)], mix[0][0] if mix else None)
        if loop:
            cross_fade_loop(mixed, loop[1], loop[0])
        encoded = os.path.join(work, "out.ogg")
        sox([mixed, "-C", "3", encoded, "gain", "-n", PEAK_DB], None)
        os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
        shutil.move(encoded, output)


def main():
    if len(sys.argv) != 3:
        print("usage: make_sound.py RECIPE OUTPUT.ogg", file=sys.stderr)
        return 2
    recipe, output = sys.argv[1], sys.argv[2]
    try:
        make(recipe, output)
    except RecipeError as e:
        print(f"sound recipe {recipe}: {e}", file=sys.stderr)
        return 1
    except FileNotFoundError as e:
        print(f"sound recipe {recipe}: cannot run {e.filename}: install the Debian package sox", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
