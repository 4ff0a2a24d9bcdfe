#!/usr/bin/env bash
# Installs the Debian packages the project needs (only the missing ones).
#   tools/install-deps.sh         everything: build, run, tests, Windows build, packaging
#   tools/install-deps.sh --run   only what building and running the program needs
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=("$here/packages-run.txt")
case "${1:-}" in
    --run) ;;
    "") lists+=("$here/packages-test.txt") ;;
    *) echo "usage: install-deps.sh [--run]" >&2; exit 2 ;;
esac
mapfile -t wanted < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "${lists[@]}")
missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    echo "All Debian packages are installed."
    exit 0
fi
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
