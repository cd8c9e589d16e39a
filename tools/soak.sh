#!/usr/bin/env bash
# Soak: long autoplay runs, headless. The release build plays ROUNDS rounds (default 100, then
# 10,000) and its peak memory (max resident set, /usr/bin/time) and time per round are printed;
# the peak should be flat between the short and the long run. The sanitizer build (build-asan,
# made by ./test) then plays 500 rounds, which must end with exit 0 and nothing reported.
#
# Usage: tools/soak.sh [ROUNDS...]        e.g. tools/soak.sh 100 1000 10000
# Env: DEEPLINE_SOAK_SANITIZED=N rounds under the sanitizer (default 500; 0 skips it).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rounds=("$@")
[ ${#rounds[@]} -gt 0 ] || rounds=(100 10000)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDEEPLINE_TESTS=OFF -DDEEPLINE_BENCH=OFF >/dev/null
cmake --build "$here/build" --target deepline >/dev/null

# play BINARY ROUNDS: one run on a fresh data folder; prints rounds, peak memory and time per round.
play() {
    local bin="$1" n="$2"
    rm -rf "$work/data"
    /usr/bin/time -f '%M %e' -o "$work/time" "$bin" --headless --autoplay "$n" --seed 1 --data-dir "$work/data" \
        --log-level error 2>"$work/err" || { echo "soak: $n rounds exited $?"; cat "$work/err"; return 1; }
    read -r kb seconds <"$work/time"
    awk -v n="$n" -v kb="$kb" -v s="$seconds" \
        'BEGIN { printf "%6d rounds: peak %.1f MB, %.1f s, %.2f ms a round\n", n, kb / 1024, s, 1000 * s / n }'
}

echo "release ($here/build/bin/deepline):"
for n in "${rounds[@]}"; do play "$here/build/bin/deepline" "$n"; done

sanitized="${DEEPLINE_SOAK_SANITIZED:-500}"
if [ "$sanitized" -gt 0 ]; then
    [ -x "$here/build-asan/bin/deepline" ] || { echo "soak: no build-asan/bin/deepline; run ./test first"; exit 1; }
    echo "address + undefined sanitizers ($here/build-asan/bin/deepline):"
    play "$here/build-asan/bin/deepline" "$sanitized"
    if grep -E "ERROR: (Address|Leak)Sanitizer|runtime error" "$work/err"; then
        echo "soak: the sanitizers reported the above"
        exit 1
    fi
    echo "  nothing reported"
fi
