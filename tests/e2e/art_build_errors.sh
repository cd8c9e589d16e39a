#!/usr/bin/env bash
# The art build step refuses art it cannot draw, naming the file: a template naming an SVG that
# is not there, and an SVG that is not an image. A good folder packs.
# Usage: art_build_errors.sh BINARY SOURCE_DIR
set -u
source_dir=$2
tool="$source_dir/tools/build_atlas.py"
# Debian's python3 carries Pillow (python3-pil); one of its own earlier on PATH may not.
python=$( [ -x /usr/bin/python3 ] && echo /usr/bin/python3 || command -v python3 )
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/assets/art/fish" "$work/assets/templates"
cp "$source_dir/assets/art/fish/sardine.svg" "$work/assets/art/fish/"
echo '{"root": {"name": "F", "behaviours": [{"type": "SpriteRenderer", "fields": {"sprite": "art/fish/sardine.svg"}}]}}' \
    > "$work/assets/templates/F.json"

if ! "$python" "$tool" "$work/assets" "$work/out/atlas.png" "$work/out/atlas.json" 2> "$work/err"; then
    echo "FAIL: a good folder did not pack: $(cat "$work/err")"
    exit 1
fi
grep -q '"art/fish/sardine.svg"' "$work/out/atlas.json" || { echo "FAIL: the index lacks the art"; exit 1; }

expect_refusal() {  # what, text the message must hold
    if "$python" "$tool" "$work/assets" "$work/out/atlas.png" "$work/out/atlas.json" 2> "$work/err"; then
        echo "FAIL: $1 was packed"
        exit 1
    fi
    if ! grep -qF "$2" "$work/err"; then
        echo "FAIL: $1: the message does not name it: $(cat "$work/err")"
        exit 1
    fi
}

echo '{"root": {"name": "G", "behaviours": [{"type": "SpriteRenderer", "fields": {"sprite": "art/fish/gone.svg"}}]}}' \
    > "$work/assets/templates/G.json"
expect_refusal "a missing SVG" "'templates/G.json' names art 'art/fish/gone.svg', which is missing"
rm "$work/assets/templates/G.json"

echo 'this is not an image' > "$work/assets/art/fish/broken.svg"
expect_refusal "an unreadable SVG" "cannot read '$work/assets/art/fish/broken.svg'"
echo "ok"
