#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# make-msi.sh FOLDER VERSION ICON WXS MSI: makes the installer MSI with wixl, from the
# product's description WXS (Vindrel.wxs, as configured) and the folder the program is
# installed in, every file of which it installs, at VERSION (its first three parts are what
# Windows compares), with ICON for its entry among the installed programs.
set -euo pipefail
folder=$(realpath "$1")
version=$2
icon=$(realpath "$3")
wxs=$(realpath "$4")
msi=$(realpath -m "$5")
mkdir -p "$(dirname "$msi")"

# wixl takes the files it packs by paths relative to where it runs: it runs in a folder of
# its own, where they are linked.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$folder" "$work/folder"
ln -s "$icon" "$work/vindrel.ico"
cd "$work"
# Every file of the folder, a component each, in Program Files\Vindrel.
(cd folder && find . -type f | LC_ALL=C sort |
  wixl-heat --prefix ./ --directory-ref INSTALLDIR --component-group ProgramFiles \
            --var var.SourceDir --win64) >files.wxs
wixl --arch x64 -D Win64=yes -D SourceDir=folder -D Version="$version" -D Icon=vindrel.ico \
  -o "$msi" "$wxs" files.wxs
