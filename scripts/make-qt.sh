#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# make-qt.sh DEBIAN-VERSION PATCH CMAKE-FLAG... FOLDER: fetches Debian's qt6-base source at
# DEBIAN-VERSION, applies PATCH to it, builds it with the CMake flags (a toolchain file among
# them) and installs it in FOLDER. Run by scripts/build-qt-wasm.sh, which chooses the patch
# and the flags and keeps the result.
set -euo pipefail
debian_version=$1
patch_file=$(realpath "$2")
shift 2
prefix=${*: -1}
flags=("${@:1:$#-1}")

# Source and build tree beside the folder, removed once it is made. After a failed or
# interrupted build they stay: the next run goes on from there (the key of the folder names
# the flags, so the tree was configured with the same ones).
work=$prefix.work
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/sources.list.d"

# apt with a source list and index of its own, so that the machine's apt state stays as it
# is: one deb-src line, from the mirror the machine's own bookworm main comes from.
# shellcheck disable=SC2016 # $(REPO_URI) is apt's field, not the shell's
mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Release: bookworm' 'Component: main' \
  'Created-By: Packages' | head -n 1)
[ -n "$mirror" ] || { echo "No bookworm main in the machine's apt sources." >&2; exit 1; }
echo "deb-src $mirror bookworm main" >"$work/apt/sources.list"
apt_private=(
  -o "Dir::Etc::sourcelist=$work/apt/sources.list"
  -o "Dir::Etc::sourceparts=$work/apt/sources.list.d"
  -o "Dir::State::Lists=$work/apt/lists"
  -o "Dir::Cache=$work/apt/cache"
  # The folder is root's; apt's download user could not write there.
  -o APT::Sandbox::User=root
)
# Unpacked beside its place and renamed, so that an unpacked source is a whole one.
if [ ! -d "$work/src" ]; then
  apt-get "${apt_private[@]}" update -q
  (cd "$work" && apt-get "${apt_private[@]}" source --download-only -q "qt6-base=$debian_version")
  rm -rf --one-file-system "$work/src.new"
  dpkg-source -x "$work/qt6-base_${debian_version#*:}.dsc" "$work/src.new"
  patch -d "$work/src.new" -p1 --forward --quiet <"$patch_file"
  mv -T "$work/src.new" "$work/src"
fi

cmake -S "$work/src" -B "$work/build" -DCMAKE_INSTALL_PREFIX="$prefix" "${flags[@]}"
cmake --build "$work/build"
cmake --install "$work/build"
rm -rf --one-file-system "$work"
