#!/usr/bin/env bash
# The browser build on a phone-sized headless browser, driven by touch (phone_test.py). Builds the
# site incrementally in build-web. Skipped, with a message, only where emscripten or the browser
# cannot be installed. Usage: tests/web/run.sh NATIVE_BINARY
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$here/tools/packages.sh"
if ! "$here/tools/ensure-packages.sh" "${WEB_PACKAGES[@]}"; then
  echo "web test: SKIPPED: emscripten or Chromium cannot be installed here (${WEB_PACKAGES[*]})" >&2
  exit 0
fi
# The build's own lines only where it fails: ninja prints the compiler's errors among them.
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
"$here/web/build" "$here/build-web" >"$log" 2>&1 || { cat "$log"; echo "web test: the browser build failed (above)" >&2; exit 1; }
python3 "$here/tests/web/phone_test.py" "$here/build-web/site" "$1" "$here/build-web/phone-test"
echo "web test: passed (screenshots and logs in build-web/phone-test)"
