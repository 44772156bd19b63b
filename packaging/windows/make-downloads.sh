#!/usr/bin/env bash
# Makes what a Windows user downloads from the program's deploy folder (the .exe with the Qt and
# MinGW DLLs and the Qt plugins beside it, as the cross build leaves it):
#   <out-dir>/vsk-utilities-<version>-windows.zip   the portable program, unpacked and started as it is
#   <out-dir>/vsk-utilities-<version>-setup.exe     the installer (NSIS)
# Both carry the program, the DLLs and plugins it needs and nothing more, the manual VSKUtils.doc
# and the licence texts of the program, of Qt (with where its source comes from), of the MinGW
# runtime and, when the blackletter face ships as a file, of the face.
#   usage: packaging/windows/make-downloads.sh <deploy-dir> <out-dir>
# The version, the release date and the contact address come from CMake: from the build the deploy
# folder belongs to (<deploy-dir>/../packaging/release.sh), else from a configure of the project
# that makes nothing else.
# VSK_CONTACT_ADDRESS   the contact address the manual names when the deploy folder has no
#                       VSKUtils.doc of its own (default: the build's)
# VSK_WINDOWS_ICON      the program's icon for the installer and the starter (default: the cross
#                       build's, <deploy-dir>/../src/app/vsk-utilities.ico)
# The Qt source version comes from <deploy-dir>/../qt-source-version (the cross build writes it),
# else from the record of the Qt prefix (VSK_WINDOWS_QT_PREFIX, default: what
# cross/windows/build-qt.sh --prefix reports), else from the host's qt6-base-dev-tools.
set -euo pipefail

fail() {
  echo "make-downloads: FAILED: $*" >&2
  exit 1
}
note() { echo "make-downloads: $*"; }

[ $# -eq 2 ] || { echo "usage: $0 <deploy-dir> <out-dir>" >&2; exit 2; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)

for tool in x86_64-w64-mingw32-objdump makensis cmake; do
  command -v "$tool" >/dev/null || fail "the tool '$tool' is missing (scripts/setup.sh windows installs it)"
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vsk-downloads.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

release="$1/../packaging/release.sh"
if [ ! -f "$release" ]; then
  cmake -S "$root" -B "$scratch/release" -DVSK_RELEASE_VALUES_ONLY=ON >"$scratch/release.log" 2>&1 \
    || { cat "$scratch/release.log" >&2; fail "CMake could not tell the release's version"; }
  release="$scratch/release/packaging/release.sh"
fi
version="" version4="" release_date="" contact=""
. "$release"
[ -n "$version" ] && [ -n "$version4" ] && [ -n "$release_date" ] || fail "$release lacks the version or the release date"
name="vsk-utilities-$version"
# What an earlier run made goes first: a refused folder leaves no download that could be taken for its own.
rm -rf "$out/$name-windows.zip" "$out/$name-setup.exe" "$out/installed-files.txt" "$out/stage" "$out/nsis"
[ -d "$1" ] || fail "no deploy folder '$1' (the cross build of the program makes it)"
deploy=$(cd "$1" && pwd)

[ -f "$deploy/vsk-utilities.exe" ] || fail "$deploy holds no vsk-utilities.exe"

# --- what the program needs ----------------------------------------------------------------
# Every DLL the .exe and the plugins load must be in the folder or a part of Windows: CMake's
# runtime dependency walk finds them.
lower() { tr '[:upper:]' '[:lower:]'; }

# The plugins Qt loads by name at run time: the platform and the style the program needs.
plugins=(platforms/qwindows.dll styles/qwindowsvistastyle.dll)
for p in "${plugins[@]}"; do
  [ -f "$deploy/$p" ] || fail "$deploy lacks the Qt plugin $p"
done

if ! cmake -DDEPLOY="$deploy" "-DPLUGINS=$(IFS=';'; echo "${plugins[*]}")" -DOBJDUMP="$(command -v x86_64-w64-mingw32-objdump)" \
      -DSCRATCH="$scratch/view" -DLIST="$scratch/needed" -DREFUSAL="$scratch/refusal" -P "$here/needed_dlls.cmake" \
      >"$scratch/walk.log" 2>&1; then
  [ -f "$scratch/refusal" ] || { cat "$scratch/walk.log" >&2; fail "CMake's runtime dependency walk failed in $deploy"; }
  fail "$(cat "$scratch/refusal")"
fi
declare -A needed=()
while IFS= read -r dll; do
  needed[$(lower <<<"$dll")]=$dll
done <"$scratch/needed"

# Nothing more: every file of the deploy folder is the program, a DLL it needs, one of its plugins,
# the manual or the font (qt.conf, which only sets Qt's paths, may stay as well).
fonts=()
while IFS= read -r rel; do
  rel=${rel#./}
  base=$(basename "$rel")
  key=$(lower <<<"$base")
  case "$rel" in
    vsk-utilities.exe|VSKUtils.doc|qt.conf|qtbase_de.qm) continue ;;
    *.ttf|*.otf) fonts+=("$rel"); continue ;;
  esac
  # A font's licence beside it, as the program's build puts it there.
  if [[ "$rel" == *-copyright.txt ]] && [ -f "$deploy/${rel%-copyright.txt}.ttf" -o -f "$deploy/${rel%-copyright.txt}.otf" ]; then
    continue
  fi
  for p in "${plugins[@]}"; do
    [ "$rel" = "$p" ] && continue 2
  done
  if [ "$rel" = "$base" ] && [ -n "${needed[$key]:-}" ]; then
    continue
  fi
  fail "$deploy holds $rel, which the program does not need"
done < <(cd "$deploy" && find . -type f | LC_ALL=C sort)
note "the program needs: ${needed[*]} and ${plugins[*]}"

# --- the folder as the user gets it ----------------------------------------------------------
stage="$out/stage/$name"
rm -rf "$out/stage"
mkdir -p "$stage/Lizenzen"
cp -R "$deploy/." "$stage/"
# Text for Windows' own editor: CR LF line ends.
crlf() { sed 's/\r$//; s/$/\r/' "$1" >"$2"; }

# The manual: the deploy folder's or the cross build's own (made with its contact address), else
# made here.
if [ ! -f "$stage/VSKUtils.doc" ] && [ -f "$deploy/../packaging/VSKUtils.doc" ]; then
  cp "$deploy/../packaging/VSKUtils.doc" "$stage/VSKUtils.doc"
fi
if [ ! -f "$stage/VSKUtils.doc" ]; then
  contact=${VSK_CONTACT_ADDRESS:-$contact}
  [[ "$contact" =~ ^[^[:space:]]+@[^[:space:]]+$ ]] || fail "no contact address for the manual (found '$contact')"
  cmake -DIN="$root/docs/manual.de.md" -DOUT="$stage/VSKUtils.doc" -DVERSION="$version" \
        -DCONTACT="$contact" -P "$root/packaging/manual-rtf.cmake"
fi

# Licences. The program:
crlf "$root/LICENSE" "$stage/LICENSE.txt"
# Qt: the LGPL 3 (which adds to the GPL 3 in LICENSE.txt), Debian's record of every part of the
# qt6-base source and its licence (the copies of FreeType, HarfBuzz, PCRE2 and the others it builds
# in included), and where that source is.
qt_prefix=${VSK_WINDOWS_QT_PREFIX:-}
if [ -z "$qt_prefix" ] && [ -f "$root/cross/windows/build-qt.sh" ]; then
  qt_prefix=$(bash "$root/cross/windows/build-qt.sh" --prefix 2>/dev/null || true)
fi
qt_version=""
if [ -f "$deploy/../qt-source-version" ]; then
  qt_version=$(head -n 1 "$deploy/../qt-source-version")
elif [ -n "$qt_prefix" ] && [ -f "$qt_prefix/.complete" ]; then
  qt_version=$(sed -n '1s/^qt6-base //p' "$qt_prefix/.complete")
fi
if [ -z "$qt_version" ]; then
  # build-qt.sh builds exactly the source version of the host's Qt tools.
  qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools 2>/dev/null || true)
fi
[ -n "$qt_version" ] || fail "cannot tell the Qt source version (no Qt prefix record, no qt6-base-dev-tools)"
upstream=${qt_version#*:}
upstream=${upstream%-*}
upstream=${upstream%%+*}
for f in /usr/share/common-licenses/LGPL-3 /usr/share/doc/libqt6core6/copyright \
         /usr/share/doc/gcc-mingw-w64-base/copyright /usr/share/doc/mingw-w64-x86-64-dev/copyright; do
  [ -f "$f" ] || fail "the licence text $f is missing (its Debian package is not installed)"
done
crlf /usr/share/common-licenses/LGPL-3 "$stage/Lizenzen/Qt-LGPL-3.0.txt"
crlf /usr/share/doc/libqt6core6/copyright "$stage/Lizenzen/Qt-copyright.txt"
qt_files=$(printf '%s\n' "${needed[@]}" | grep -i '^qt6' | LC_ALL=C sort | tr '\n' ' ')
cat >"$out/qt-source.txt" <<EOF
Qt for Windows in Brannholt's VSK-Utilities $version
=================================================

The Qt libraries of this program (${qt_files}and the plugins
${plugins[*]})
are Qt $upstream, built unchanged with MinGW-w64 from Debian's source package qt6-base,
version $qt_version, as the Debian archive publishes it:

  https://deb.debian.org/debian/pool/main/q/qt6-base/
  (on Debian: apt-get source qt6-base=$qt_version)

The project's script cross/windows/build-qt.sh fetches that source with apt, configures it
with the options it lists and builds it; with it the libraries can be rebuilt and replaced.

Qt is licensed under the GNU Lesser General Public License, version 3 (Qt-LGPL-3.0.txt,
which adds to the GNU General Public License, version 3, in ../LICENSE.txt). Qt-copyright.txt
is Debian's record of the copyright holders and licences of every part of that source,
including the third-party code built into the libraries.

Die Qt-Bibliotheken dieses Programms sind Qt $upstream aus dem Debian-Quellpaket qt6-base,
Version $qt_version, unverändert mit MinGW-w64 übersetzt; Lizenz: LGPL 3 (Qt-LGPL-3.0.txt).
EOF
crlf "$out/qt-source.txt" "$stage/Lizenzen/Qt-Quelle.txt"
iconv -f UTF-8 -t WINDOWS-1252 "$stage/Lizenzen/Qt-Quelle.txt" >"$out/qt-source.1252"
mv "$out/qt-source.1252" "$stage/Lizenzen/Qt-Quelle.txt"
rm -f "$out/qt-source.txt"
# The MinGW runtime: libgcc and libstdc++ under the GPL 3 with the GCC Runtime Library Exception,
# winpthreads under its own licence.
crlf /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/Lizenzen/MinGW-GCC-Laufzeit.txt"
crlf /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/Lizenzen/MinGW-w64-winpthreads.txt"
grep -q 'GCC RUNTIME LIBRARY EXCEPTION' "$stage/Lizenzen/MinGW-GCC-Laufzeit.txt" \
  || fail "gcc-mingw-w64-base's copyright file lacks the GCC Runtime Library Exception"
# Qt's German texts, which the dialogs need: from Debian's qt6-translations-l10n.
[ -f "$deploy/qtbase_de.qm" ] || fail "$deploy lacks qtbase_de.qm, Qt's German texts"
crlf /usr/share/doc/qt6-translations-l10n/copyright "$stage/Lizenzen/Qt-Uebersetzungen.txt"
# The blackletter face, when it ships as a file: its licence.
for f in "${fonts[@]}"; do
  licence="$stage/${f%.*}-copyright.txt"
  if [ -f "$licence" ]; then
    crlf "$deploy/${f%.*}-copyright.txt" "$licence"
  else
    [ -f /usr/share/doc/fonts-blankenburg/copyright ] || fail "fonts-blankenburg's copyright file is missing"
    crlf /usr/share/doc/fonts-blankenburg/copyright "$stage/Lizenzen/Schrift-Blankenburg.txt"
  fi
done

# --- the portable zip -------------------------------------------------------------------------
zip="$out/$name-windows.zip"
rm -f "$zip"
# Every entry with the release's date, so the same files give the same archive.
(cd "$out/stage" && find "$name" -type f | LC_ALL=C sort >"$out/zip-list" \
  && cmake -E tar cf "$zip" --format=zip --mtime="$release_date 12:00:00 UTC" --files-from="$out/zip-list")
rm -f "$out/zip-list"
note "$(basename "$zip") ($(du -k "$zip" | cut -f1) KB)"

# --- the installer ----------------------------------------------------------------------------
work="$out/nsis"
rm -rf "$work"
mkdir -p "$work"
# The program's icon, as the cross build made it for the .exe, for the installer and the starter.
icon_option=()
icon=${VSK_WINDOWS_ICON:-$deploy/../src/app/vsk-utilities.ico}
if [ -f "$icon" ]; then
  icon_option=(-DICON="$(cd "$(dirname "$icon")" && pwd)/$(basename "$icon")")
else
  note "no program icon at $icon: the installer and the starter show NSIS's own"
fi
# The starter the Start-menu entry runs; it is installed beside the program.
makensis -V2 -INPUTCHARSET UTF8 -DOUTFILE="$stage/vsk-utilities-start.exe" -DVERSION="$version4" "${icon_option[@]}" \
  "$here/start.nsi" >"$work/start.log" || { cat "$work/start.log" >&2; fail "makensis could not build the starter"; }
# What is installed and removed again: the stage's files and folders, listed for NSIS.
: >"$work/install.nsh"
: >"$work/uninstall.nsh"
winpath() { tr '/' '\\' <<<"$1"; }
while IFS= read -r dir; do
  dir=${dir#./}
  if [ "$dir" = "." ]; then sub=""; from="$stage"; else sub="\\$(winpath "$dir")"; from="$stage/$dir"; fi
  echo "SetOutPath \"\$INSTDIR$sub\"" >>"$work/install.nsh"
  while IFS= read -r file; do
    echo "File \"$from/$file\"" >>"$work/install.nsh"
    echo "Delete \"\$INSTDIR$sub\\$file\"" >>"$work/uninstall.nsh"
  done < <(cd "$stage/$dir" && find . -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort)
done < <(cd "$stage" && find . -type d | LC_ALL=C sort)
# The folders, deepest first; RMDir leaves a folder that still holds anything.
while IFS= read -r dir; do
  dir=${dir#./}
  echo "RMDir \"\$INSTDIR\\$(winpath "$dir")\"" >>"$work/uninstall.nsh"
done < <(cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort -r)
if grep -q '\$[^I]' "$work/install.nsh" "$work/uninstall.nsh"; then
  fail "a file name holds a \$, which NSIS would read as a variable"
fi
size_kb=$(du -sk "$stage" | cut -f1)
setup="$out/$name-setup.exe"
rm -f "$setup"
makensis -V2 -INPUTCHARSET UTF8 -DOUTFILE="$setup" -DVERSION="$version" -DVERSION4="$version4" \
  -DFILES="$work/install.nsh" -DUNFILES="$work/uninstall.nsh" -DSIZE_KB="$size_kb" \
  -DLICENSE="$stage/LICENSE.txt" "${icon_option[@]}" "$here/installer.nsi" >"$work/installer.log" \
  || { cat "$work/installer.log" >&2; fail "makensis could not build the installer"; }
# What the installer puts into Program Files, for its check.
(cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort) >"$out/installed-files.txt"
echo "uninstall.exe" >>"$out/installed-files.txt"
LC_ALL=C sort -o "$out/installed-files.txt" "$out/installed-files.txt"
note "$(basename "$setup") ($(du -k "$setup" | cut -f1) KB)"
