#!/usr/bin/env python3
"""Checks that the folders of platform/ depend on each other one way only.

Reads every `#include "..."` line under platform/ and Script/ and fails (exit 1, one line per
fault naming file, line and include) when:
  - a platform folder includes a folder of a higher tier, or one named after it on its own tier;
  - platform/ includes anything of Script/ or app/;
  - Script/ includes app/ or a backend (the game uses the platform API only).
A platform folder missing from TIERS is a fault too, so a new folder gets a place before it is used.
TIERS lists the tiers lowest first; the same order opens the platform section of README.md.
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
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".inl"}


def ranks():
    """Folder -> (tier, place on its tier)."""
    return {folder: (tier, place) for tier, folders in enumerate(TIERS) for place, folder in enumerate(folders)}


def includes(root, top):
    for path in sorted((root / top).rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if match:
                yield path.relative_to(root).as_posix(), number, match.group(1)


def platform_folder(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "platform" else None


def faults(root):
    order = ranks()
    found = []
    for file, number, target in includes(root, "platform"):
        where = f"{file}:{number}: includes \"{target}\""
        if target.startswith(("Script/", "app/")):
            found.append(f"{where}: platform/ never includes the game or the app")
            continue
        source, used = platform_folder(file), platform_folder(target)
        if used is None or source == used:
            continue
        for folder in (source, used):
            if folder not in order:
                found.append(f"{where}: platform/{folder} has no tier; add it to TIERS in tools/check_layers.py")
        if source not in order or used not in order:
            continue
        if order[used] > order[source]:
            found.append(f"{where}: {source} may not use {used}, which sits above it "
                         f"(order: {' <- '.join(', '.join(t) for t in TIERS)})")
    for file, number, target in includes(root, "Script"):
        if target.startswith("app/") or target.startswith("platform/backend/"):
            found.append(f"{file}:{number}: includes \"{target}\": the game uses the platform API only")
    return found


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
