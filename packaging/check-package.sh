#!/usr/bin/env bash
# Builds the Debian package from a built tree and checks it as a user meets it: lintian finds no
# error and no warning, valid menu entry and AppStream metainfo, the runtime dependencies declared,
# every file in place, the changelog agreeing with the metainfo, the packaged program answering
# --help and --version with no display, and starting and showing its launcher under Xvfb.
#   usage: packaging/check-package.sh <build-dir>
# Every wait is bounded; any failure ends the script with a message and a non-zero status.
set -euo pipefail

app_id=org.example.brannholt.vskutilities
caption="Brannholt's VSK-Utilities"
start_timeout=30

fail() {
  echo "check-package: FAILED: $*" >&2
  exit 1
}
note() { echo "check-package: $*"; }

[ $# -eq 1 ] || { echo "usage: $0 <build-dir>" >&2; exit 2; }
[ -f "$1/CMakeCache.txt" ] || fail "'$1' is not a configured build folder (no CMakeCache.txt)"
build=$(cd "$1" && pwd)
# The version, as CMake has it for the packaging scripts.
[ -f "$build/packaging/release.sh" ] || fail "'$build' has no packaging/release.sh (CMake writes it when it configures)"
version=""
. "$build/packaging/release.sh"
[ -n "$version" ] || fail "$build/packaging/release.sh names no version"

for tool in cmake cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog file gzip lintian desktop-file-validate \
            appstreamcli Xvfb xdotool timeout; do
  command -v "$tool" >/dev/null || fail "the tool '$tool' is missing (scripts/setup.sh installs it)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vsk-package.XXXXXX")
app_pid=""
xvfb_pid=""
stop() {  # stop <pid>: TERM, a bounded wait, then KILL
  local pid=$1 i
  kill -0 "$pid" 2>/dev/null || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for i in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
cleanup() {
  [ -z "$app_pid" ] || stop "$app_pid"
  [ -z "$xvfb_pid" ] || stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

# What the package holds must be built and up to date.
if ! timeout 900 cmake --build "$build" --target vsk-utilities vsk_icons vsk_docs vsk_manual >"$work/build.log" 2>&1; then
  tail -n 30 "$work/build.log" >&2
  fail "building the program, the icons and the documents in $build failed"
fi

note "building the package"
if ! (cd "$build" && timeout 600 cpack -G DEB -B "$work/cpack") >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack could not build the package"
fi
shopt -s nullglob
debs=("$work"/cpack/vsk-utilities_*.deb)
shopt -u nullglob
[ ${#debs[@]} -eq 1 ] || fail "expected one vsk-utilities_*.deb from cpack, found ${#debs[@]}"
deb=${debs[0]}
note "package $(basename "$deb")"

# Debian's own checker: no error and no warning. Informational and pedantic tags are shown, not
# fatal. A tag may only be overridden with the reason on the comment line above it.
note "lintian"
status=0
timeout 600 lintian --fail-on error,warning --display-info --pedantic --display-experimental --show-overrides \
  --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$work/lintian.log" | sed 's/^/  /' || true
grep -q '^[A-Z]: ' "$work/lintian.log" || note "lintian: no tags at all, pedantic and informational ones included"
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings (status $status)"
if grep -q '^[EW]: ' "$work/lintian.log"; then
  fail "lintian reports errors or warnings"
fi

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vsk-utilities ] || fail "package name is '$(field Package)', expected vsk-utilities"
[ "$(field Version)" = "$version" ] || fail "package version is '$(field Version)', expected $version"
[ "$(field Section)" = games ] || fail "package section is '$(field Section)', expected games"
description=$(field Description)
while IFS= read -r line; do
  [ "$(wc -m <<<"$line")" -le 81 ] || fail "a description line is longer than 80 columns: '$line'"
done <<<"$description"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "maintainer '$(field Maintainer)' is not 'Name <address>'"
depends=$(field Depends)
dep_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//' | sort -u)
for dep in libqt6core6 libqt6gui6 libqt6widgets6 fonts-blankenburg fonts-liberation2 qt6-translations-l10n; do
  grep -qx "$dep" <<<"$dep_names" || fail "Depends lacks $dep: '$depends'"
done
note "depends on: $depends"

# Contents: exactly where a desktop expects them, nothing outside /usr.
listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
expected=(./usr/games/vsk-utilities
          ./usr/share/man/man6/vsk-utilities.6.gz
          ./usr/share/man/de/man6/vsk-utilities.6.gz
          ./usr/share/doc/vsk-utilities/VSKUtils.doc
          ./usr/share/doc/vsk-utilities/copyright
          ./usr/share/doc/vsk-utilities/changelog.gz
          "./usr/share/applications/$app_id.desktop"
          "./usr/share/metainfo/$app_id.metainfo.xml")
for size in 16 32; do
  for suffix in "" -weapon -creature -city -house; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$app_id$suffix.png")
  done
done
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$listing" || fail "the package lacks $path"
done
outside=$(grep -v '^\./usr/' <<<"$listing" | grep -vx '\./' || true)
[ -z "$outside" ] || fail "the package puts files outside /usr: $outside"

# Unpacked into a fresh root, the files must be what they claim to be.
root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb could not unpack the package"
program="$root/usr/games/vsk-utilities"
[ -x "$program" ] || fail "the packaged program is not executable"
file -b "$program" | grep -q '^ELF .*executable' || fail "the packaged program is not an ELF executable: $(file -b "$program")"
if missing=$(ldd "$program" 2>&1 | grep 'not found'); then
  fail "the packaged program needs libraries that are not installed: $missing"
fi
for size in 16 32; do
  for suffix in "" -weapon -creature -city -house; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id$suffix.png"
    file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$(basename "$png") (${size}x$size) is $(file -b "$png")"
  done
done

# The documents: compressed the reproducible way, the copyright machine-readable, the changelog's
# newest entry this version.
doc="$root/usr/share/doc/vsk-utilities"
for gz in "$doc/changelog.gz" "$root/usr/share/man/man6/vsk-utilities.6.gz" "$root/usr/share/man/de/man6/vsk-utilities.6.gz"; do
  kind=$(file -b "$gz")
  [[ "$kind" == *"max compression"* ]] || fail "$(basename "$gz") is not compressed with gzip -9: $kind"
  [[ "$kind" != *"was \""* && "$kind" != *"last modified"* ]] \
    || fail "$(basename "$gz") carries a file name or a time stamp: $kind"
done
head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "the copyright file is not in the machine-readable format"
grep -qx 'License: GPL-3+' "$doc/copyright" || fail "the copyright file does not name the licence GPL-3+"
gzip -dc "$doc/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Source)" = vsk-utilities ] \
  || fail "the changelog is not the changelog of vsk-utilities"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] \
  || fail "the changelog's newest entry is $(dpkg-parsechangelog -l "$work/changelog" -S Version), expected $version"
changelog_date=$(date -u -d "$(dpkg-parsechangelog -l "$work/changelog" -S Date)" +%Y-%m-%d)
manual=$(gzip -dc "$root/usr/share/man/man6/vsk-utilities.6.gz")
for option in '\-\-help' '\-\-version' 'EXIT STATUS' 'FILES'; do
  grep -qF -- "$option" <<<"$manual" || fail "the manual page lacks $option"
done
manual_de=$(gzip -dc "$root/usr/share/man/de/man6/vsk-utilities.6.gz")
for word in '\-\-help' '\-\-version' 'RÜCKGABEWERT' 'DATEIEN' 'VSKUtils.doc'; do
  grep -qF -- "$word" <<<"$manual_de" || fail "the German manual page lacks $word"
done
# The manual the help message names: RTF in Windows-1252, which Word and LibreOffice open as .doc.
kind=$(file -b "$doc/VSKUtils.doc")
[[ "$kind" == "Rich Text Format data"*"code page 1252"* ]] || fail "VSKUtils.doc is $kind"
LC_ALL=C grep -q '[^[:print:][:space:]]' "$doc/VSKUtils.doc" && fail "VSKUtils.doc holds bytes that are not plain ASCII"
for word in 'VSK-Armory' 'VSK-House' 'Strg+Q' 'Arbeitsordner'; do
  grep -qF -- "$word" "$doc/VSKUtils.doc" || fail "VSKUtils.doc does not speak of $word"
done
overrides="$root/usr/share/lintian/overrides/vsk-utilities"
if [ -f "$overrides" ]; then
  if awk '/^[^#[:space:]]/ && prev !~ /^#/ {bad=1} {prev=$0} END {exit !bad}' "$overrides"; then
    fail "a lintian override in the package gives no reason on the line above it"
  fi
fi

desktop="$root/usr/share/applications/$app_id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $app_id.desktop"
grep -qx "Icon=$app_id" "$desktop" || fail "the menu entry does not name the icon $app_id"
grep -qx "Exec=vsk-utilities %F" "$desktop" || fail "the menu entry does not start vsk-utilities with the files it is given"
categories=$(sed -n 's/^Categories=//p' "$desktop")
for category in Game RolePlaying; do
  tr ';' '\n' <<<"$categories" | grep -qx "$category" || fail "the menu entry's categories lack $category: $categories"
done
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $app_id.metainfo.xml"
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
  || fail "the metainfo does not name the menu entry $app_id.desktop"
grep -qF "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" \
  || fail "the metainfo does not name the licence GPL-3.0-or-later"
release=$(grep -m 1 -o '<release [^>]*>' "$metainfo" || true)
[[ "$release" == *"version=\"$version\""* && "$release" == *"date=\"$changelog_date\""* ]] \
  || fail "the metainfo's newest release '$release' disagrees with the changelog ($version, $changelog_date)"

# The packaged program answers on the terminal where there is no display at all.
nodisplay() { (cd "$work/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$program" "$@"); }
mkdir -p "$work/cwd"
status=0
out=$(nodisplay --version 2>"$work/err") || status=$?
[ "$status" -eq 0 ] || fail "vsk-utilities --version ended with status $status: $(cat "$work/err")"
[ "$out" = "$caption $version" ] || fail "vsk-utilities --version printed '$out', expected '$caption $version'"
status=0
out=$(nodisplay --help 2>"$work/err") || status=$?
[ "$status" -eq 0 ] || fail "vsk-utilities --help ended with status $status: $(cat "$work/err")"
[[ "$out" == "Aufruf: vsk-utilities "* && "$out" == *"--version"* ]] || fail "vsk-utilities --help printed: $out"
status=0
out=$(nodisplay --keine-option 2>"$work/err") || status=$?
[ "$status" -eq 2 ] || fail "vsk-utilities --keine-option ended with status $status, expected 2"
grep -q 'Unbekannte Option' "$work/err" || fail "vsk-utilities --keine-option said: $(cat "$work/err")"
[ -z "$(ls -A "$work/cwd")" ] || fail "the command line answers left files behind: $(ls -A "$work/cwd")"
note "--help, --version and an unknown option are answered without a display"

# The dependencies must be installable here (a simulation: nothing is changed).
if command -v apt-get >/dev/null; then
  if ! timeout 120 apt-get -s -o Debug::NoLocking=1 install "$deb" >"$work/apt.log" 2>&1; then
    cat "$work/apt.log" >&2
    fail "apt-get cannot satisfy the package's dependencies"
  fi
fi

# The packaged program starts on a real X display and shows its launcher.
note "starting the packaged program under Xvfb"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not report a display within 10 seconds"
display=":$(tr -d '[:space:]' <"$work/display")"

(cd "$work/cwd" && exec env DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" "$program") \
  >"$work/program.log" 2>&1 &
app_pid=$!

screenshot() {
  if command -v import >/dev/null; then
    timeout 10 import -display "$display" -window root "$build/package-check-failure.png" 2>/dev/null \
      && echo "check-package: screen at the failure: $build/package-check-failure.png" >&2
  fi
  return 0
}
found=""
deadline=$((SECONDS + start_timeout))
while [ $SECONDS -lt $deadline ]; do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    status=0
    wait "$app_pid" || status=$?
    app_pid=""
    cat "$work/program.log" >&2
    fail "the packaged program ended by itself (status $status) before showing its launcher"
  fi
  if found=$(DISPLAY="$display" timeout 5 xdotool search --all --onlyvisible --pid "$app_pid" --name "^${caption}\$" 2>/dev/null); then
    [ -n "$found" ] && break
  fi
  found=""
  sleep 0.25
done
if [ -z "$found" ]; then
  screenshot
  cat "$work/program.log" >&2
  fail "no visible window '$caption' of the packaged program within $start_timeout seconds"
fi
note "the launcher '$caption' is shown (window $(head -n 1 <<<"$found"))"
stop "$app_pid"
app_pid=""
note "package check passed"
