#!/usr/bin/env python3
"""Lists the characters the game can show, for subsetting its font.

Usage: font_chars.py OUTPUT SOURCE_DIR

Scans the assets' JSON files and assets/fonts/*.txt, the string literals of the game's sources
(Script/), of the platform's UI and drawing sources and of the app; writes every character found,
plus printable ASCII and a few typographic marks, as UTF-8 text to OUTPUT (written only when it
changes, so the font is rebuilt only when needed).
"""
import pathlib
import re
import sys

# A C++ string literal, with escapes; raw strings are rare enough to ignore.
LITERAL = re.compile(r'u8?"((?:[^"\\\n]|\\.)*)"|"((?:[^"\\\n]|\\.)*)"')
EXTRA = "…—–“”‘’·•×÷°±←→↑↓　、。，！？：；（）《》【】％"


def source_chars(text):
    found = set()
    for match in LITERAL.finditer(text):
        found.update(match.group(1) or match.group(2) or "")
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: font_chars.py OUTPUT SOURCE_DIR")
    out = pathlib.Path(sys.argv[1])
    root = pathlib.Path(sys.argv[2])
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars.update(EXTRA)
    for pattern in ("*.json", "fonts/*.txt"):
        for path in (root / "assets").rglob(pattern):
            chars.update(path.read_text(encoding="utf-8", errors="replace"))
    for folder in ("Script", "platform/ui", "platform/render", "app"):
        for path in (root / folder).rglob("*"):
            if path.suffix in (".h", ".cpp"):
                chars.update(source_chars(path.read_text(encoding="utf-8", errors="replace")))
    keep = sorted(c for c in chars if c >= " " and c != "\x7f" and c != "\ufffd")
    text = "".join(keep)
    if not out.exists() or out.read_text(encoding="utf-8") != text:
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
