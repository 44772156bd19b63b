#!/usr/bin/env bash
# A small exFAT image (how USB sticks come formatted) mounted through FUSE, for the tests of a
# folder that ignores case and has no anonymous files. As root on a loop device, before the tests
# drop to "nobody", who gets the files; as a normal user the image itself, through fusermount,
# wherever that user may open /dev/fuse.
#   fat_folder.sh mount DIR    mounts at DIR/mnt, or writes the reason it cannot to DIR/why-not
#   fat_folder.sh unmount DIR
set -uo pipefail

action=$1
dir=$2

if [ "$action" = unmount ]; then
  # Also a mount whose FUSE driver is gone ("not connected"), which mountpoint would not see.
  if grep -qs " $dir/mnt " /proc/mounts; then
    if [ "$(id -u)" -eq 0 ]; then
      umount "$dir/mnt" 2>/dev/null || umount -l "$dir/mnt"
    else
      fusermount -u "$dir/mnt" 2>/dev/null || fusermount -u -z "$dir/mnt"
    fi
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
command -v mkfs.exfat >/dev/null || why_not "mkfs.exfat missing (Debian package exfatprogs)"
command -v mount.exfat-fuse >/dev/null || why_not "mount.exfat-fuse missing (Debian package exfat-fuse)"
[ -c /dev/fuse ] || why_not "no /dev/fuse on this machine"
truncate -s 16M "$dir/fat.img" && mkfs.exfat "$dir/fat.img" >/dev/null 2>&1 || why_not "mkfs.exfat failed"
if [ "$(id -u)" -ne 0 ]; then
  # A normal user mounts the image file through FUSE's set-uid helper; the files are that user's.
  [ -r /dev/fuse ] && [ -w /dev/fuse ] ||
    why_not "this user may not open /dev/fuse ($(stat -c '%A %U:%G' /dev/fuse)); Debian leaves it open to all (crw-rw-rw-)"
  command -v fusermount >/dev/null || why_not "fusermount missing (Debian package fuse)"
  if ! mount.exfat-fuse -o hard_remove "$dir/fat.img" "$dir/mnt" >"$dir/mount.log" 2>&1; then
    # exfat-fuse always mounts for every user; fusermount lets a normal user do that only where
    # the machine allows it.
    grep -q user_allow_other "$dir/mount.log" &&
      why_not "exfat-fuse mounts for all users, which fusermount allows a normal user only with the line user_allow_other in /etc/fuse.conf"
    grep -q "unknown option 'user=" "$dir/mount.log" &&
      why_not "exfat-fuse names its user to fusermount (user=$(id -un)), an option this fusermount refuses: $(tr '\n' ' ' <"$dir/mount.log")"
    why_not "exfat-fuse could not mount the image as $(id -un): $(tr '\n' ' ' <"$dir/mount.log")"
  fi
  echo "FAT folder (exFAT, mounted by $(id -un)) at $dir/mnt"
  exit 0
fi
loop=$(losetup -f --show "$dir/fat.img" 2>/dev/null) || why_not "no free loop device"
echo "$loop" >"$dir/loop"
# Everyone may write, as on a stick; the tests run as "nobody". hard_remove: a file replaced
# while open is gone at once, not hidden under another name until it is closed.
mount.exfat-fuse -o allow_other,hard_remove,uid=65534,gid=65534,umask=000 "$loop" "$dir/mnt" >/dev/null 2>&1 ||
  why_not "exfat-fuse could not mount the image"
chmod 755 "$dir"
echo "FAT folder (exFAT) at $dir/mnt"
