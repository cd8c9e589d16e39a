#!/usr/bin/env python3
"""Checks that the folders of platform/ and of the game depend on each other one way only.

Reads every `#include "..."` line under platform/, Script/ and app/ and fails (exit 1, one line per
fault naming file, line and include) when:
  - a platform folder includes a folder of a higher tier, or one named after it on its own tier;
  - platform/ includes anything of Script/ or app/;
  - a game subsystem (a folder of Script/) includes one of a higher tier, or one named after it on
    its own tier, unless the pair is in GAME_CROSSINGS;
  - Script/ includes app/ or a backend (the game uses the platform API only);
  - app/ includes the game anywhere but in main.cpp, which hands the game's wiring to the app.
A folder missing from its order is a fault too, so a new folder gets a place before it is used, and
so is a GAME_CROSSINGS entry that no longer happens, so the list only shrinks.
TIERS and GAME_TIERS list the tiers lowest first; the same orders stand in README.md.
Usage: tools/check_layers.py [SOURCE_ROOT]   (default: the tree this script sits in)
"""
import pathlib
import re
import sys

TIERS = [
    ["base"],
    ["math"],
    ["core"],
    ["time", "tween", "physics", "input", "audio"],
    ["render", "ui", "io"],
    ["backend"],
]
GAME_TIERS = [
    ["Hub"],
    ["UI", "Env", "Cam"],
    ["Hook"],
    ["Lighting"],
    ["Fish"],
    ["Progress"],
    ["GamePlay"],
    ["Audio", "Feedback"],
]
# Includes against GAME_TIERS still to be cut, each with what it is used for.
GAME_CROSSINGS = {
    ("Script/Hook/HookFish.cpp", "Fish"): "the carrier tells hooked fish and the spawner what happens to them",
    ("Script/Hook/HookController.cpp", "Fish"): "the spawner's multipliers are dropped when the hook is back",
    ("Script/Hook/HookTypes.cpp", "Fish"): "the hook controller's fields name the spawner",
}
# Files directly under Script/ (the list of every game type) may include any subsystem.
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".inl"}


def ranks(tiers):
    """Folder -> (tier, place on its tier)."""
    return {folder: (tier, place) for tier, folders in enumerate(tiers) for place, folder in enumerate(folders)}


def order_text(tiers):
    return " <- ".join(", ".join(t) for t in tiers)


def includes(root, top):
    for path in sorted((root / top).rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if match:
                yield path.relative_to(root).as_posix(), number, match.group(1)


def folder_under(top, path):
    """The first folder below `top` on the path, or None for a file directly in it or elsewhere."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == top else None


def layer_fault(where, source, used, order, tiers, table):
    """A message when `source` may not include `used` under `order`, else None."""
    for folder in (source, used):
        if folder not in order:
            return f"{where}: {folder} has no tier; add it to {table} in tools/check_layers.py"
    if order[used] > order[source]:
        return f"{where}: {source} may not use {used}, which sits above it (order: {order_text(tiers)})"
    return None


def crossings(root, top, forbidden, why, found):
    """Includes from one folder of `top` into another, as (file, where, source, used); an include
    starting with one of the `forbidden` prefixes goes to `found` as a fault saying `why` instead."""
    for file, number, target in includes(root, top):
        where = f"{file}:{number}: includes \"{target}\""
        if target.startswith(forbidden):
            found.append(f"{where}: {why}")
            continue
        source, used = folder_under(top, file), folder_under(top, target)
        if source is not None and used is not None and source != used:
            yield file, where, source, used


def platform_faults(root):
    order = ranks(TIERS)
    found = []
    for _, where, source, used in crossings(root, "platform", ("Script/", "app/"),
                                            "platform/ never includes the game or the app", found):
        fault = layer_fault(where, source, used, order, TIERS, "TIERS")
        if fault:
            found.append(fault)
    return found


def game_faults(root):
    order = ranks(GAME_TIERS)
    found = []
    crossed = set()
    for file, where, source, used in crossings(root, "Script", ("app/", "platform/backend/"),
                                               "the game uses the platform API only", found):
        fault = layer_fault(where, source, used, order, GAME_TIERS, "GAME_TIERS")
        if fault and (file, used) in GAME_CROSSINGS:
            crossed.add((file, used))
        elif fault:
            found.append(fault)
    for file, used in sorted(set(GAME_CROSSINGS) - crossed):
        found.append(f"{file}: no longer includes {used}; take it out of GAME_CROSSINGS in tools/check_layers.py")
    return found


def app_faults(root):
    found = []
    for file, number, target in includes(root, "app"):
        if target.startswith("Script/") and file != "app/main.cpp":
            found.append(f"{file}:{number}: includes \"{target}\": only app/main.cpp knows the game "
                         "(it hands the game's wiring to the app)")
    return found


def faults(root):
    return platform_faults(root) + game_faults(root) + app_faults(root)


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    found = faults(root)
    for line in found:
        print(line, file=sys.stderr)
    if found:
        print(f"check_layers: {len(found)} include(s) against the layer order", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
