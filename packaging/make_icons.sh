#!/usr/bin/env bash
# Renders the program icon from packaging/icons/tovaro-ultimate-tool.svg: the PNG sizes of
# the freedesktop hicolor theme and the multi-size .ico of the Windows build. The outputs are
# committed, so a build needs neither tool. Needs rsvg-convert (librsvg2-bin) and
# ImageMagick's convert (imagemagick).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
svg=$here/icons/tovaro-ultimate-tool.svg
sizes=(16 22 24 32 48 64 128 256)

for n in "${sizes[@]}"; do
    rsvg-convert -w "$n" -h "$n" "$svg" -o "$here/icons/tovaro-ultimate-tool-$n.png"
done

# Windows shows 16 to 256 px; the .ico carries the sizes Explorer and the taskbar ask for.
ico_sizes=(16 24 32 48 64 128 256)
inputs=()
for n in "${ico_sizes[@]}"; do inputs+=("$here/icons/tovaro-ultimate-tool-$n.png"); done
convert "${inputs[@]}" "$here/windows/tovaro-ultimate-tool.ico"
