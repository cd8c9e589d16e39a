#!/usr/bin/env bash
# Installs the Debian packages a build needs, skipping those already present.
# Usage: tools/ensure-packages.sh PACKAGE...
set -euo pipefail
missing=()
for pkg in "$@"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "deepline: missing Debian packages: ${missing[*]}" >&2
  echo "deepline: run as root, or install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "deepline: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
