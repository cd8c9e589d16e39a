#!/usr/bin/env python3
"""Checks that the folders of platform/ and of the game depend on each other one way only.

Reads every `#include "..."` line under platform/, Script/ and app/ and fails (exit 1, one line per
fault naming file, line and include) when:
  - a platform folder includes a folder of a higher tier, or one named after it on its own tier;
  - platform/ includes anything of Script/ or app/;
  - a game subsystem (a folder of Script/) includes one of a higher tier, or one named after it on
    its own tier (where two must talk both ways, the lower one declares an interface or an event
    that the higher one implements or subscribes to);
  - Script/ includes app/ or a backend (the game uses the platform API only);
  - app/ includes the game anywhere but in main.cpp, which hands the game's wiring to the app.
A folder missing from its order is a fault too, so a new folder gets a place before it is used.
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
    """Includes from one folder of `top` into another, as (where, source, used); an include
    starting with one of the `forbidden` prefixes goes to `found` as a fault saying `why` instead."""
    for file, number, target in includes(root, top):
        where = f"{file}:{number}: includes \"{target}\""
        if target.startswith(forbidden):
            found.append(f"{where}: {why}")
            continue
        source, used = folder_under(top, file), folder_under(top, target)
        if source is not None and used is not None and source != used:
            yield where, source, used


def tier_faults(root, top, tiers, table, forbidden, why):
    """Includes between the folders of `top` against the order `tiers` (named `table` in this
    script), and includes of the `forbidden` prefixes, which fail saying `why`."""
    order = ranks(tiers)
    found = []
    for where, source, used in crossings(root, top, forbidden, why, found):
        fault = layer_fault(where, source, used, order, tiers, table)
        if fault:
            found.append(fault)
    return found


def app_faults(root):
    found = []
    for file, number, target in includes(root, "app"):
        if target.startswith("Script/") and file != "app/main.cpp":
            found.append(f"{file}:{number}: includes \"{target}\": only app/main.cpp knows the game "
                         "(it hands the game's wiring to the app)")
    return found


def faults(root):
    return (tier_faults(root, "platform", TIERS, "TIERS", ("Script/", "app/"),
                        "platform/ never includes the game or the app")
            + tier_faults(root, "Script", GAME_TIERS, "GAME_TIERS", ("app/", "platform/backend/"),
                          "the game uses the platform API only")
            + app_faults(root))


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
