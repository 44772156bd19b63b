#!/usr/bin/env bash
# A small exFAT image (how USB sticks come formatted) on a loop device, mounted through FUSE, for
# the tests of a folder that ignores case and has no anonymous files. Runs as root before the
# tests drop to "nobody", who gets the files.
#   fat_folder.sh mount DIR    mounts at DIR/mnt, or writes the reason it cannot to DIR/why-not
#   fat_folder.sh unmount DIR
set -uo pipefail

action=$1
dir=$2

if [ "$action" = unmount ]; then
  # Also a mount whose FUSE driver is gone ("not connected"), which mountpoint would not see.
  if grep -qs " $dir/mnt " /proc/mounts; then
    umount "$dir/mnt" 2>/dev/null || umount -l "$dir/mnt"
  fi
  if [ -f "$dir/loop" ]; then
    losetup -d "$(cat "$dir/loop")" 2>/dev/null
  fi
  rm -rf "$dir"
  exit 0
fi

# What an interrupted run left behind goes first.
bash "${BASH_SOURCE[0]}" unmount "$dir"
mkdir -p "$dir/mnt"
why_not() {
  echo "$*" >"$dir/why-not"
  echo "no FAT folder for the tests: $*"
  exit 0
}
[ "$(id -u)" -eq 0 ] || why_not "mounting an image needs root"
command -v mkfs.exfat >/dev/null || why_not "mkfs.exfat missing (Debian package exfatprogs)"
command -v mount.exfat-fuse >/dev/null || why_not "mount.exfat-fuse missing (Debian package exfat-fuse)"
[ -c /dev/fuse ] || why_not "no /dev/fuse on this machine"
truncate -s 16M "$dir/fat.img" && mkfs.exfat "$dir/fat.img" >/dev/null 2>&1 || why_not "mkfs.exfat failed"
loop=$(losetup -f --show "$dir/fat.img" 2>/dev/null) || why_not "no free loop device"
echo "$loop" >"$dir/loop"
# Everyone may write, as on a stick; the tests run as "nobody". hard_remove: a file replaced
# while open is gone at once, not hidden under another name until it is closed.
mount.exfat-fuse -o allow_other,hard_remove,uid=65534,gid=65534,umask=000 "$loop" "$dir/mnt" >/dev/null 2>&1 ||
  why_not "exfat-fuse could not mount the image"
chmod 755 "$dir"
echo "FAT folder (exFAT) at $dir/mnt"
