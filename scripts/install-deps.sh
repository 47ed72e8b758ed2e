#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# install-deps.sh [program | build | test | fuzz | arm64 | windows | web | web-test | ci]: installs
# what a make target needs
# on Debian 12 and 13:
#   program (the default)  building and running the program: `make run`;
#   build                  the program with its icons at fixed sizes: `make build`;
#   test                   all that and the tests, the benchmarks and the package checks:
#                          `make test`, `make bench`;
#   fuzz                   libFuzzer for `make fuzz`; arm64: the cross check, `make test-arm64`;
#   windows                the Windows build and wine: `make test-windows`;
#   web                    the build for web browsers: `make web`;
#   web-test               the browser its test drives: `make test-web`;
#   ci                     what .ci/run uses besides: ccache.
# Safe to run again: apt-get runs only when a package is missing, so a plain user can run it
# once the packages are there.
# Where dpkg-query or apt-get cannot be found (another distribution, or a broken PATH), it
# says what to install in words any distribution's packages map to, and lets the build go on:
# CMake then says what it cannot find.
#
# Only bash builtins decide here, besides dpkg-query itself: a PATH that lacks grep or id
# must not make installed packages look missing, nor root look like a plain user.
set -euo pipefail

group="${1:-program}"
program=(
  cmake g++ make
  qt6-base-dev            # Qt 6 Widgets, Gui and Core, and the X11 platform plugin
  libxcb1-dev             # the program's own X calls (it comes along with qt6-base-dev)
  fonts-liberation2       # Liberation Sans, in the panel for the missing MS Sans Serif
)
program_needs="  To build and run the program:
    a C++20 compiler such as GCC 12 or later, CMake 3.25 or later, and make;
    the development files of Qt 6.4 or later: Core, Gui and Widgets, and of xcb;
    the font Liberation Sans."
icons=(librsvg2-bin)
icons_needs="  For its icons at fixed sizes: rsvg-convert."
case "$group" in
  program)
    packages=("${program[@]}")
    needs=$program_needs
    ;;
  build)
    packages=("${program[@]}" "${icons[@]}")
    needs="$program_needs
$icons_needs"
    ;;
  test)
    packages=(
      "${program[@]}" "${icons[@]}"
      # Qt Test comes with qt6-base-dev.
      fonts-dejavu-core       # the fallback font the panel is tested with
      fonttools               # Liberation Sans renamed, for the test of the program's font
      libmpfr-dev             # MPFR, the tests' oracle of the extended arithmetic
      # The end-to-end suite: a real X server and window manager, driven and read back.
      python3 xvfb openbox xdotool wmctrl x11-utils x11-xserver-utils xclip imagemagick desktop-file-utils
      mutter dbus             # GNOME's window manager, which wants a session bus
      # What screen readers ask the program, over AT-SPI on a session bus of the test's own.
      at-spi2-core python3-pyatspi
      # A Wayland session with XWayland beside it, and Qt's Wayland platform.
      weston xwayland qt6-wayland
      # The Debian package: built by CPack, checked by the tests.
      file dpkg-dev lintian appstream man-db
      valgrind                # callgrind counts the benchmarks' instructions
    )
    needs="$program_needs
$icons_needs
  For make test, besides:
    Qt Test; the font DejaVu Sans, and fonttools; the development files of MPFR (with GMP);
    Python 3, Xvfb, openbox, xdotool, wmctrl, xprop, xwininfo, xrdb, xrandr, xclip, ImageMagick
    and desktop-file-utils; mutter and dbus; AT-SPI (at-spi2-core) and its Python bindings
    (pyatspi); weston with XWayland, and Qt's Wayland plugin;
    for the package test: file, man, dpkg-dev, lintian and appstream;
    for the benchmarks' counts of instructions: valgrind."
    ;;
  fuzz)
    packages=(clang libclang-rt-dev)  # libFuzzer and clang's sanitizers, for the default clang
    needs='  clang with libFuzzer and its AddressSanitizer and UndefinedBehaviorSanitizer runtimes'
    ;;
  arm64)
    # An arm64 Debian root, the cross compiler, and qemu to run arm64 programs.
    packages=(mmdebstrap arch-test qemu-user-static binfmt-support g++-aarch64-linux-gnu)
    ;;
  windows)
    # MinGW-w64 with POSIX threads, what fetches and unpacks Debian's Qt source, the Qt tools
    # that the Windows build runs here with the CMake files that describe them to a Qt built
    # for another platform (Qt6HostInfo, in qt6-base-dev), and 64-bit wine with its `wine` command, without
    # their recommendations (which would bring another Mesa); of those, only wine's own fonts,
    # the ones a Windows system has. The program's icon is made with rsvg-convert and icotool,
    # the installer with wixl; wrestool and msiinfo read them back in the tests.
    packages=(g++-mingw-w64-x86-64-posix dpkg-dev qt6-base-dev-tools qt6-base-dev wine64 wine fonts-wine
              librsvg2-bin icoutils wixl msitools)
    ;;
  web)
    # emscripten (with clang, binaryen and node), what fetches, unpacks and patches Debian's Qt
    # source, and the Qt tools that the build runs here with the CMake files that describe them
    # (qt6-base-dev); the font the page carries, and the compressors of the page's copies for
    # servers that send them (brotli, gzip).
    packages=(emscripten dpkg-dev patch qt6-base-dev-tools qt6-base-dev ninja-build fonts-liberation2
              brotli gzip)
    ;;
  web-test)
    # Headless chromium, driven through its DevTools protocol; its screenshots are read with
    # Pillow.
    packages=(chromium python3-websocket python3-pil)
    ;;
  ci)
    packages=(ccache)  # the compilers' output kept between CI's runs
    ;;
  *)
    printf 'install-deps.sh: no group %s; the groups are program, build, test, fuzz, arm64, windows, web, web-test and ci.\n' "$group" >&2
    exit 2
    ;;
esac

not_found=()
for tool in dpkg-query apt-get; do
  type -P "$tool" >/dev/null || not_found+=("$tool")
done
if [ ${#not_found[@]} -ne 0 ]; then
  names=${not_found[*]}
  where="${names/ / and } not found on PATH=${PATH-}"
  if [ "$group" = arm64 ]; then
    printf 'install-deps.sh arm64: %s; make test-arm64 runs on Debian only %s.\n' \
      "$where" '(mmdebstrap, qemu-user-static, g++ for aarch64)' >&2
    exit 1
  fi
  if [ "$group" = windows ]; then
    printf 'install-deps.sh windows: %s; make test-windows runs on Debian only %s.\n' \
      "$where" "(MinGW-w64, Debian's Qt source, wine)" >&2
    exit 1
  fi
  if [ "$group" = web ] || [ "$group" = web-test ]; then
    printf 'install-deps.sh %s: %s; make web and make test-web run on Debian only %s.\n' \
      "$group" "$where" "(Debian's emscripten, Qt source and chromium)" >&2
    exit 1
  fi
  {
    printf '\nNot a Debian system, or a broken PATH: %s.\n' "$where"
    printf "Install these with your distribution's packages, if they are not there yet:\n%s\n" "$needs"
    printf 'The build goes on; CMake says what it cannot find.\n\n'
  } >&2
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) || status=
  # "install ok installed", "hold ok installed" for a package kept at its version, and
  # either twice over for a package installed for two architectures.
  [[ $status == *' ok installed'* ]] || missing+=("$p")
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

echo "Installing: ${missing[*]}"
# Another apt at work (an automatic upgrade, a second make) holds dpkg's lock: wait for it.
wait_for_lock=(-o DPkg::Lock::Timeout=600)
if [ "$EUID" -eq 0 ]; then
  apt-get "${wait_for_lock[@]}" update -q
  DEBIAN_FRONTEND=noninteractive apt-get "${wait_for_lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
elif type -P sudo >/dev/null; then
  # sudo clears the environment; env carries DEBIAN_FRONTEND past it.
  {
    sudo apt-get "${wait_for_lock[@]}" update -q &&
      sudo env DEBIAN_FRONTEND=noninteractive apt-get "${wait_for_lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
  } || cannot_install
else
  printf 'sudo not found on PATH=%s\n' "${PATH-}" >&2
  cannot_install
fi
