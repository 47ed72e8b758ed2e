# SPDX-License-Identifier: MIT
# Sourced by the checks that keep what they make between runs in /var/cache/vindrel (a Debian
# root for arm64, one for Debian 13): the one way such a folder is made, replaced and removed.
# They run as root, so a removal must never reach through a mount into the machine.

# The mount points at or beneath the folder $1, deepest first, each ended by a NUL. The mount
# table writes a space, tab, newline and backslash in a path as \040, \011, \012 and \134.
mounts_under() {
  local top=$1 point
  while read -r _ _ _ _ point _; do
    point=${point//\\040/ }
    point=${point//\\011/$'\t'}
    point=${point//\\012/$'\n'}
    point=${point//\\134/\\}
    if [[ $point == "$top" || $point == "$top"/* ]]; then
      printf '%s\0' "$point"
    fi
  done </proc/self/mountinfo | sort -rz
}

# remove_folder FOLDER: removes it after unmounting what an interrupted run left mounted in
# it; where something stays mounted there, it removes nothing and fails.
remove_folder() {
  local folder point
  folder=$(realpath -m "$1")
  [ -e "$folder" ] || return 0
  while IFS= read -r -d '' point; do
    umount -l "$point"
  done < <(mounts_under "$folder")
  if [ -n "$(mounts_under "$folder" | tr -d '\0')" ]; then
    echo "Not removing $folder: something is still mounted in it." >&2
    return 1
  fi
  rm -rf --one-file-system "$folder"
}

# cached_folder FOLDER RECIPE MAKER [ARGUMENT...]: makes FOLDER by running
# `MAKER ARGUMENT... FOLDER.new`, unless it was made from the same RECIPE (a line of text
# that names what goes into it) already.
# - One run makes it at a time; a run that waited for another finds it made.
# - It is made beside its place and renamed into it only when complete, so an interrupted
#   run leaves no half-made folder under its name.
# - The maker runs in a mount namespace of its own: whatever it mounts is gone with it.
cached_folder() {
  local folder recipe
  folder=$(realpath -m "$1")
  recipe=$2
  shift 2
  mkdir -p "$(dirname "$folder")"
  (
    flock -n 9 || {
      echo "Waiting for another run that makes $folder"
      flock 9
    }
    [ "$(cat "$folder/.vindrel-recipe" 2>/dev/null)" != "$recipe" ] || exit 0
    echo "Making $folder"
    remove_folder "$folder.new"
    unshare --mount --propagation private "$@" "$folder.new"
    printf '%s\n' "$recipe" >"$folder.new/.vindrel-recipe"
    remove_folder "$folder.old"
    if [ -e "$folder" ]; then mv -T "$folder" "$folder.old"; fi
    mv -T "$folder.new" "$folder"
    remove_folder "$folder.old"
  ) 9>"$folder.lock"
}
