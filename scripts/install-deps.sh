#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building, running and testing Vindrel needs on Debian 12.
# Safe to run again: apt-get runs only when a package is missing, so a plain user can run it
# once the packages are there. `install-deps.sh fuzz` installs what `make fuzz` needs instead,
# `install-deps.sh arm64` what `make test-arm64` needs beside the usual packages.
set -euo pipefail

if [ "${1:-}" = fuzz ]; then
  packages=(clang libclang-rt-dev)  # libFuzzer and clang's sanitizers, for the default clang
elif [ "${1:-}" = arm64 ]; then
  # An arm64 Debian root, the cross compiler, and qemu to run arm64 programs.
  packages=(mmdebstrap arch-test qemu-user-static binfmt-support g++-aarch64-linux-gnu)
else
  packages=(
    cmake g++ make
    qt6-base-dev            # Qt 6 Widgets, Gui, Core and Test
    libxcb1-dev pkg-config  # the benchmarks watch the X server map the windows
    fonts-liberation2       # Liberation Sans, in the panel for the missing MS Sans Serif
    fonts-dejavu-core       # the fallback font the panel is tested with
    # The end-to-end suite: a real X server and window manager, driven and read back.
    python3 xvfb openbox xdotool wmctrl x11-utils x11-xserver-utils xclip imagemagick desktop-file-utils
    mutter dbus             # GNOME's window manager, which wants a session bus
    # A Wayland session with XWayland beside it, and Qt's Wayland platform.
    weston xwayland qt6-wayland
    # Icons made from the SVG, and the Debian package: built by CPack, checked by the tests.
    librsvg2-bin file dpkg-dev lintian appstream man-db
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# Only builtins here: this must reach the user whatever else the machine lacks.
cannot_install() {
  {
    printf '\nThese packages are missing: %s\n' "${missing[*]}"
    printf 'This account cannot install them. Run this as root, then try again:\n\n'
    printf '    apt-get install %s\n\n' "${missing[*]}"
  } >&2
  exit 1
}

install() {
  "$@" apt-get update -q &&
    "$@" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  install
elif command -v sudo >/dev/null 2>&1; then
  install sudo || cannot_install
else
  cannot_install
fi
