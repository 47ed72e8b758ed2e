#!/usr/bin/env bash
# Installs what building, running and testing Vindrel needs on Debian 12.
# Safe to run again: apt-get runs only when a package is missing.
# `install-deps.sh fuzz` installs what `make fuzz` needs instead.
set -euo pipefail

if [ "${1:-}" = fuzz ]; then
  packages=(clang libclang-rt-14-dev)  # libFuzzer and clang's sanitizers
else
  packages=(
    cmake g++ make
    qt6-base-dev            # Qt 6 Widgets, Gui, Core and Test
    fonts-liberation2       # Liberation Sans, in the panel for the missing MS Sans Serif
    # The end-to-end suite: a real X server and window manager, driven and read back.
    python3 xvfb openbox xdotool wmctrl x11-utils imagemagick desktop-file-utils
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
