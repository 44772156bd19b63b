#!/usr/bin/env bash
# The Windows installer as a user meets it, under Wine in a fresh prefix: a silent install puts
# exactly the program's files into Program Files, a Start-menu entry and an uninstaller registered
# with Windows; the program started from the Start-menu entry on an X server saves a weapon into
# Documents\VSK-Utilities; a silent uninstall removes everything it installed and keeps the report.
# Then the portable zip: the same files, and its program, unpacked and started, saves into its folder.
#   usage: packaging/windows/check-installer.sh <out-dir>
# <out-dir> is make-downloads.sh's: it holds vsk-utilities-<version>-setup.exe and
# installed-files.txt. Every wait is bounded; a failure ends the script with a message and status 1.
# VSK_INSTALLER_EVIDENCE names a folder that gets the logs of a failed check.
# VSK_INSTALLER_GUI=0 leaves the program's windows out (only when there is no X server to be had).
set -euo pipefail

fail() {
  echo "check-installer: FAILED: $*" >&2
  exit 1
}
note() { echo "check-installer: $*"; }

[ $# -eq 1 ] || { echo "usage: $0 <out-dir>" >&2; exit 2; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=$(cd "$1" && pwd)
shopt -s nullglob
setups=("$out"/vsk-utilities-*-setup.exe)
shopt -u nullglob
[ ${#setups[@]} -eq 1 ] || fail "expected one vsk-utilities-*-setup.exe in $out, found ${#setups[@]}"
setup=${setups[0]}
[ -f "$out/installed-files.txt" ] || fail "$out/installed-files.txt is missing (make-downloads.sh writes it)"
# The driver takes the windows' places from the layout file the Windows build writes.
export VSK_LAYOUT_FILE="${VSK_LAYOUT_FILE:-$out/tests/e2e/layout.json}"
[ -f "$VSK_LAYOUT_FILE" ] || fail "$VSK_LAYOUT_FILE is missing (the Windows build writes it; set VSK_LAYOUT_FILE for another)"

wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
[ -x "$wine" ] || fail "Wine is missing (scripts/setup.sh test installs wine64)"

work=$(mktemp -d "${TMPDIR:-/tmp}/vsk-installer.XXXXXX")
export WINEPREFIX="$work/prefix" HOME="$work/home" WINEDEBUG=-all
# No Mono or Gecko set-up dialogs, no desktop menu entries of Wine's own.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
mkdir -p "$HOME"
xvfb_pid=""
cleanup() {
  local status=$?
  # What the failing step wrote (the installer's, Wine's and the lists compared), kept where the
  # caller asked for the evidence.
  if [ "$status" -ne 0 ] && [ -n "${VSK_INSTALLER_EVIDENCE:-}" ]; then
    mkdir -p "$VSK_INSTALLER_EVIDENCE"
    find "$work" -maxdepth 1 -type f \( -name '*.log' -o -name '*.txt' \) -exec cp -t "$VSK_INSTALLER_EVIDENCE" {} + 2>/dev/null || true
  fi
  timeout 60 "$wineserver" -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
# Wine's shell waits minutes for a display that is not there: the installer and the uninstaller
# get an X server of their own (the program's windows get another, with a window manager).
command -v Xvfb >/dev/null || fail "Xvfb is missing (scripts/setup.sh test installs it)"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not report a display within 10 seconds"
display=":$(tr -d '[:space:]' <"$work/display")"
in_wine() { env -u WAYLAND_DISPLAY DISPLAY="$display" timeout 300 "$wine" "$@"; }
settle() { timeout 300 "$wineserver" -w || fail "Wine's processes did not end within 5 minutes"; }

# The portable zip: the same files as the installation, without the uninstaller and the starter.
zips=("$out"/vsk-utilities-*-windows.zip)
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || fail "expected one vsk-utilities-*-windows.zip in $out"
mkdir -p "$work/zip"
(cd "$work/zip" && cmake -E tar xf "${zips[0]}") || fail "the zip cannot be unpacked"
top=$(ls "$work/zip")
[ "$(wc -l <<<"$top")" -eq 1 ] || fail "the zip does not hold one folder but: $top"
(cd "$work/zip/$top" && find . -type f -printf '%P\n' | LC_ALL=C sort) >"$work/zip.txt"
grep -vx -e uninstall.exe -e vsk-utilities-start.exe "$out/installed-files.txt" >"$work/zip-want.txt"
if ! diff -u "$work/zip-want.txt" "$work/zip.txt" >"$work/diff.txt"; then
  cat "$work/diff.txt" >&2
  fail "the zip does not hold exactly the program's files"
fi
note "the zip holds the $(wc -l <"$work/zip.txt") files of the program in the folder $top"

note "a fresh Wine prefix"
in_wine wineboot --init >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; fail "wineboot failed"; }
settle

drive_c="$WINEPREFIX/drive_c"
# The faces a Windows machine has (Debian's fonts-wine), where Windows keeps them: without them
# the program would draw in the only face it finds, its own blackletter one.
[ -d /usr/share/wine/fonts ] || fail "the faces of a Windows machine are missing (Debian package fonts-wine)"
cp /usr/share/wine/fonts/* "$drive_c/windows/Fonts/"
user=$(ls "$drive_c/users" | grep -vx Public | head -n 1)
[ -n "$user" ] || fail "the Wine prefix has no user folder"
installed="$drive_c/Program Files/VSK-Utilities"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Brannholt's VSK-Utilities.lnk"
reports="$drive_c/users/$user/Documents/VSK-Utilities"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\VSK-Utilities'

note "silent install of $(basename "$setup")"
status=0
in_wine "$setup" /S >"$work/install.log" 2>&1 || status=$?
settle
[ "$status" -eq 0 ] || { cat "$work/install.log" >&2; fail "the installer ended with status $status"; }

# Exactly the files it lists, nothing missing and nothing more.
[ -d "$installed" ] || fail "nothing in Program Files\\VSK-Utilities"
(cd "$installed" && find . -type f -printf '%P\n' | LC_ALL=C sort) >"$work/have.txt"
if ! diff -u "$out/installed-files.txt" "$work/have.txt" >"$work/diff.txt"; then
  cat "$work/diff.txt" >&2
  fail "Program Files\\VSK-Utilities does not hold exactly the program's files"
fi
note "Program Files\\VSK-Utilities holds the $(wc -l <"$work/have.txt") files of the program"
for f in "$installed/vsk-utilities.exe" "$installed/VSKUtils.doc" "$installed/LICENSE.txt"; do
  cmp -s "$f" "$out/stage/"*/"$(basename "$f")" || fail "$(basename "$f") differs from the one packed"
done

# Installed once more over itself: the earlier installation's uninstaller runs first, and the
# result is the same.
status=0
in_wine "$setup" /S >"$work/install2.log" 2>&1 || status=$?
settle
[ "$status" -eq 0 ] || { cat "$work/install2.log" >&2; fail "the second installation ended with status $status"; }
(cd "$installed" && find . -type f -printf '%P\n' | LC_ALL=C sort) >"$work/have2.txt"
cmp -s "$work/have.txt" "$work/have2.txt" || fail "installing over an installation leaves other files: $(diff "$work/have.txt" "$work/have2.txt")"

# The uninstaller, registered as Windows lists installed programs.
in_wine reg query "$key" >"$work/reg.txt" 2>&1 || { cat "$work/reg.txt" >&2; fail "no uninstall key $key"; }
tr -d '\r' <"$work/reg.txt" >"$work/reg-lf.txt"
for value in "DisplayName REG_SZ Brannholt's VSK-Utilities" \
             "UninstallString REG_SZ \"C:\\Program Files\\VSK-Utilities\\uninstall.exe\"" \
             "QuietUninstallString REG_SZ \"C:\\Program Files\\VSK-Utilities\\uninstall.exe\" /S" \
             "DisplayIcon REG_SZ C:\\Program Files\\VSK-Utilities\\vsk-utilities.exe,0" \
             "InstallLocation REG_SZ C:\\Program Files\\VSK-Utilities"; do
  # reg prints "    Name    REG_SZ    Value"
  grep -qxF -- "$value" <<<"$(sed 's/^ *//; s/    / /g' "$work/reg-lf.txt")" || { cat "$work/reg-lf.txt" >&2; fail "the uninstall key lacks: $value"; }
done
grep -q 'DisplayVersion' "$work/reg-lf.txt" || fail "the uninstall key has no DisplayVersion"
note "the uninstaller is registered under $key"

# The Start-menu entry: the starter, with the program's icon; the starter runs the program in the
# user's report folder.
[ -f "$shortcut" ] || fail "no Start-menu entry (looked for $shortcut)"
/usr/bin/python3 "$here/read_lnk.py" "$shortcut" >"$work/lnk.txt" || fail "the Start-menu entry is no readable shortcut"
sed 's/^/  /' "$work/lnk.txt"
grep -qixF 'target=C:\Program Files\VSK-Utilities\vsk-utilities-start.exe' "$work/lnk.txt" \
  || fail "the Start-menu entry does not start vsk-utilities-start.exe"
grep -qixF 'icon=C:\Program Files\VSK-Utilities\vsk-utilities.exe' "$work/lnk.txt" \
  || fail "the Start-menu entry does not show the program's icon"
[ ! -e "$reports" ] || fail "the report folder exists before the program was ever started"
manual_shortcut="$(dirname "$shortcut")/Brannholt's VSK-Utilities - Handbuch.lnk"
[ -f "$manual_shortcut" ] || fail "no Start-menu entry for the manual"
# Read whole before it is searched: a search that stops at its match would end the reader's pipe
# while it still writes, and the check would fail by chance.
/usr/bin/python3 "$here/read_lnk.py" "$manual_shortcut" >"$work/manual-lnk.txt" || fail "the manual's Start-menu entry is no readable shortcut"
grep -qixF 'target=C:\Program Files\VSK-Utilities\VSKUtils.doc' "$work/manual-lnk.txt" \
  || fail "the manual's Start-menu entry does not open VSKUtils.doc"

# The program started from the entry saves a weapon into the report folder.
if [ "${VSK_INSTALLER_GUI:-1}" = 1 ]; then
  note "the program from the Start-menu entry, under Xvfb"
  /usr/bin/python3 "$here/drive_installed.py" "$wine" "$WINEPREFIX" "$shortcut" "$reports" "$out/installer-failure" \
    || fail "the program started from the Start-menu entry did not save its weapon (evidence in $out/installer-failure)"
  settle
  [ -f "$reports/dolch.txt" ] || fail "no report dolch.txt in Documents\\VSK-Utilities"
else
  note "VSK_INSTALLER_GUI=0: the program's windows are left out; a report stands in for the user's"
  mkdir -p "$reports"
  printf 'Ein Bericht\r\n' >"$reports/dolch.txt"
fi
cp "$reports/dolch.txt" "$work/report-before.txt"

note "silent uninstall"
status=0
in_wine "C:\\Program Files\\VSK-Utilities\\uninstall.exe" /S >"$work/uninstall.log" 2>&1 || status=$?
# The uninstaller runs on from a copy of itself in the temporary folder: wait for it.
settle
[ "$status" -eq 0 ] || { cat "$work/uninstall.log" >&2; fail "the uninstaller ended with status $status"; }
[ ! -e "$installed" ] || fail "Program Files\\VSK-Utilities is still there: $(cd "$installed" && find . | head)"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
[ ! -e "$manual_shortcut" ] || fail "the manual's Start-menu entry is still there"
if in_wine reg query "$key" >/dev/null 2>&1; then
  fail "the uninstall key $key is still there"
fi
cmp -s "$reports/dolch.txt" "$work/report-before.txt" || fail "the user's report did not survive the uninstall unchanged"
note "uninstalled: the program's folder, the Start-menu entry and the uninstall key are gone, the report stays"

# The portable program, unpacked onto the desktop and started as a double click starts it, saves
# into its own folder; nothing of it needs the installation.
if [ "${VSK_INSTALLER_GUI:-1}" = 1 ]; then
  desktop="$drive_c/users/$user/Desktop"
  mkdir -p "$desktop"
  cp -R "$work/zip/$top" "$desktop/"
  note "the program from the unpacked zip, under Xvfb"
  /usr/bin/python3 "$here/drive_installed.py" "$wine" "$WINEPREFIX" "$desktop/$top/vsk-utilities.exe" \
    "$desktop/$top" "$out/portable-failure" \
    || fail "the program from the unpacked zip did not save its weapon into its folder (evidence in $out/portable-failure)"
  settle
  [ -f "$desktop/$top/dolch.txt" ] || fail "no report dolch.txt beside the unpacked program"
  note "the unpacked program saved its report into its own folder"
fi
note "installer check passed"
