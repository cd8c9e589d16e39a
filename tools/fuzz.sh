#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address + undefined sanitizers) in build-fuzz and runs
# each on its seeds: the regression cases kept in fuzz/corpus/TARGET, the scene and template files
# of assets/ (scene reader), a small font cut like the game's and a damaged copy (font loader), and the code examples of the READMEs (every target).
# New inputs go to build-fuzz/corpus/TARGET, never into the repository; a crash is written to
# build-fuzz/crash-* and ends the run with a failure.
#
# Usage: tools/fuzz.sh [--seconds S | --runs N] [--fresh] [TARGET...]
#   tools/fuzz.sh --seconds 5 --fresh      what ./test runs: each target for 5 s from its seeds only
#                                          (--fresh: a new, empty working corpus, removed after)
#   tools/fuzz.sh --runs 1000000           one million executions of each
#   tools/fuzz.sh --seconds 3600 scene_reader
# Targets: scene_reader script_parser settings_reader format_items font_loader.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
limit=(-max_total_time=5)
targets=()
fresh=0
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) limit=(-max_total_time="$2"); shift 2 ;;
        --runs) limit=(-runs="$2"); shift 2 ;;
        --fresh) fresh=1; shift ;;
        *) targets+=("$1"); shift ;;
    esac
done
[ ${#targets[@]} -gt 0 ] || targets=(scene_reader script_parser settings_reader format_items font_loader)
build="$here/build-fuzz"
jobs="${DEEPLINE_JOBS:-$(nproc)}"

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DDEEPLINE_FUZZ=ON -DCMAKE_UNITY_BUILD=ON \
    -DDEEPLINE_TESTS=OFF -DDEEPLINE_BENCH=OFF -DDEEPLINE_DESKTOP=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]/%/_fuzz}"

# The READMEs' code blocks, one seed file each.
examples="$build/seeds/examples"
rm -rf "$examples" && mkdir -p "$examples"
awk -v dir="$examples" '/^```/ { if (out) { close(out); out = "" } else { out = sprintf("%s/%d", dir, ++n) } next }
    out { print > out }' "$here/README.md" "$here/assets/README.md"

# The font loader starts from a font cut as the game's is, to a few characters so a run stays
# quick, and from that font cut short.
fonts="$build/seeds/fonts"
if [[ " ${targets[*]} " == *" font_loader "* ]] && [ ! -s "$fonts/small.ttf" ]; then
    mkdir -p "$fonts"
    printf 'A0g 金鱼' >"$build/seeds/font-chars.txt"
    font_source="$(sed -n 's/^DEEPLINE_FONT_SOURCE:FILEPATH=//p' "$build/CMakeCache.txt")"
    font_index="$(sed -n 's/^DEEPLINE_FONT_INDEX:STRING=//p' "$build/CMakeCache.txt")"
    /usr/bin/python3 "$here/tools/build_font.py" "$build/seeds/font-chars.txt" "$font_source" "$font_index" "$fonts/small.ttf"
    head -c 1500 "$fonts/small.ttf" >"$fonts/cut.ttf"
fi

corpus="$build/corpus"
if [ "$fresh" = 1 ]; then
    corpus="$(mktemp -d)"
    trap 'rm -rf "$corpus"' EXIT
fi
status=0
for target in "${targets[@]}"; do
    seeds=("$examples")
    # The fuzzer refuses to start on a seed folder that does not exist, so only existing ones go in.
    [ -d "$here/fuzz/corpus/$target" ] && seeds+=("$here/fuzz/corpus/$target")
    [ "$target" = scene_reader ] && seeds+=("$here/assets/scenes" "$here/assets/templates")
    [ "$target" = font_loader ] && seeds+=("$fonts")
    mkdir -p "$corpus/$target"
    echo "== $target"
    failed=0
    (cd "$build" && "$build/bin/${target}_fuzz" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        "$corpus/$target" "${seeds[@]}" >"$build/$target.log" 2>&1) || failed=1
    grep -E '^(#[0-9]+ +DONE|INFO: seed corpus|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' \
        "$build/$target.log" || true
    [ -z "$(ls "$build"/crash-* "$build"/timeout-* "$build"/oom-* 2>/dev/null)" ] || failed=1
    if [ "$failed" = 1 ]; then
        status=1
        echo "fuzz: $target failed; its output is in $build/$target.log" >&2
        tail -n 5 "$build/$target.log" >&2
    fi
done
[ "$status" -eq 0 ] || echo "fuzz: a target failed (above); a crashing input, if any, is in $build (crash-*, timeout-*, oom-*)" >&2
exit "$status"
