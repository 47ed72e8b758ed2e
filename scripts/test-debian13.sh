#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the committed project (HEAD) on Debian 13 from a Debian 12 machine, as root, with
# Debian's packages only. A fresh clone is built and tested in a Debian 13 root: `make test`
# as a packager builds, with CMake's Release type, the toolchain's fortify level 3 and
# warnings as errors (its end-to-end suite holds the pictures of Debian 13's program against
# the model of the drawing rules, as on Debian 12); and a short `make fuzz`.
#
# The root is made once with mmdebstrap (a few minutes) and kept for later runs in
# $VINDREL_ROOTS (default /var/cache/vindrel), as scripts/cached-folder.sh keeps it.
set -euo pipefail

project="$(cd "$(dirname "$0")/.." && pwd)"
roots="${VINDREL_ROOTS:-/var/cache/vindrel}"
root="$roots/debian13"
work="$roots/debian13-work"  # the clone, new for every run

if [ "$(id -u)" -ne 0 ]; then
  echo "make test-debian13 must run as root: it makes a Debian 13 root and enters it." >&2
  exit 1
fi

# What this machine needs: mmdebstrap.
command -v mmdebstrap >/dev/null || {
  apt-get update -q &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends mmdebstrap
}
# shellcheck source=scripts/cached-folder.sh
source "$project/scripts/cached-folder.sh"

mkdir -p "$roots"
exec 9>"$work.lock"
flock -n 9 || { echo "Waiting for another run of the Debian 13 check to end"; flock 9; }

commit="$(git -C "$project" rev-parse HEAD)"
echo "Checking $commit on Debian 13"
[ -z "$(git -C "$project" status --porcelain)" ] || echo "(Changes not committed are not part of it.)"
remove_folder "$work"
mkdir -p "$work"
git clone --quiet --no-checkout "$project" "$work/vindrel"
git -C "$work/vindrel" checkout --quiet --detach "$commit"
trap '[ $? -eq 0 ] || echo "The clone and its build trees stay in $work for a look." >&2' EXIT

# With the project's own install step, as a new user's `make test` and `make fuzz` run it.
cached_folder "$root" "trixie apt git util-linux" \
  mmdebstrap --variant=apt --include=git,util-linux \
    --customize-hook="upload $work/vindrel/scripts/install-deps.sh /root/install-deps.sh" \
    --customize-hook='chroot "$1" bash /root/install-deps.sh test' \
    --customize-hook='chroot "$1" bash /root/install-deps.sh fuzz' \
    --customize-hook='rm "$1/root/install-deps.sh" && mkdir "$1/vindrel"' \
    trixie

# Runs a command in the root as root, with its own /proc, this machine's /dev, an empty /tmp
# and the clone at /vindrel. Its own mount and process namespaces take everything it mounted
# or left running away with it, however it ends. With --offline first, a network namespace
# of its own as well: no network, and the X servers that tests start there (their abstract
# sockets belong to the network namespace) stay apart from this machine's.
in_root() {
  local offline=()
  if [ "$1" = --offline ]; then
    offline=(--net)
    shift
  fi
  unshare "${offline[@]}" --mount --propagation private --pid --fork --mount-proc="$root/proc" \
    bash -euc '
      dir="$1" clone="$2"
      shift 2
      # The root on itself, so that it is a mount point once entered: the tests there make
      # mount namespaces of their own, which needs a / whose propagation can change.
      mount --rbind "$dir" "$dir"
      mount --rbind /dev "$dir/dev"
      mount -t tmpfs -o mode=1777 tmpfs "$dir/tmp"
      mount --bind "$clone" "$dir/vindrel"
      chroot "$dir" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"
    ' in_root "$root" "$work/vindrel" "$@"
}

# A root kept from earlier runs gets what the install step has come to want since.
in_root bash -euc 'cd /vindrel && bash scripts/install-deps.sh test && bash scripts/install-deps.sh fuzz &&
  bash scripts/install-deps.sh ci'
# The compilers' output is kept in the root between runs, so that each new clone compiles only
# what has changed.
in_root --offline bash -euc 'cd /vindrel &&
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_DIR=/var/cache/ccache
  CI=true BUILD_TYPE=Release CXXFLAGS=-D_FORTIFY_SOURCE=3 make test && FUZZ_SECONDS=10 make fuzz'

remove_folder "$work"
echo "Debian 13: every test passed"
