#!/usr/bin/env bash
# Builds the Debian package from a built tree and checks it as a user meets it: valid menu entry and
# AppStream metainfo, the runtime dependencies declared, every file in place, and the packaged program
# starting and showing its launcher under Xvfb.
#   usage: packaging/check-package.sh <build-dir>
# Every wait is bounded; any failure ends the script with a message and a non-zero status.
set -euo pipefail

app_id=org.example.brannholt.vskutilities
caption="Brannholt's VSK-Utilities"
version=1.1.0
start_timeout=30

fail() {
  echo "check-package: FAILED: $*" >&2
  exit 1
}
note() { echo "check-package: $*"; }

[ $# -eq 1 ] || { echo "usage: $0 <build-dir>" >&2; exit 2; }
[ -f "$1/CMakeCache.txt" ] || fail "'$1' is not a configured build folder (no CMakeCache.txt)"
build=$(cd "$1" && pwd)

for tool in cmake cpack dpkg-deb dpkg-shlibdeps file desktop-file-validate appstreamcli Xvfb xdotool timeout; do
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
if ! timeout 900 cmake --build "$build" --target vsk-utilities vsk_icons >"$work/build.log" 2>&1; then
  tail -n 30 "$work/build.log" >&2
  fail "building the program and the icons in $build failed"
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

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vsk-utilities ] || fail "package name is '$(field Package)', expected vsk-utilities"
[ "$(field Version)" = "$version" ] || fail "package version is '$(field Version)', expected $version"
[ "$(field Section)" = games ] || fail "package section is '$(field Section)', expected games"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "maintainer '$(field Maintainer)' is not 'Name <address>'"
depends=$(field Depends)
dep_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//' | sort -u)
for dep in libqt6core6 libqt6gui6 libqt6widgets6 fonts-blankenburg fonts-liberation2; do
  grep -qx "$dep" <<<"$dep_names" || fail "Depends lacks $dep: '$depends'"
done
note "depends on: $depends"

# Contents: exactly where a desktop expects them, nothing outside /usr.
listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
expected=(./usr/bin/vsk-utilities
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
program="$root/usr/bin/vsk-utilities"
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

desktop="$root/usr/share/applications/$app_id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $app_id.desktop"
grep -qx "Icon=$app_id" "$desktop" || fail "the menu entry does not name the icon $app_id"
grep -qx "Exec=vsk-utilities" "$desktop" || fail "the menu entry does not start vsk-utilities"
categories=$(sed -n 's/^Categories=//p' "$desktop")
for category in Game RolePlaying; do
  tr ';' '\n' <<<"$categories" | grep -qx "$category" || fail "the menu entry's categories lack $category: $categories"
done
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $app_id.metainfo.xml"
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
  || fail "the metainfo does not name the menu entry $app_id.desktop"

# The dependencies must be installable here (a simulation: nothing is changed).
if command -v apt-get >/dev/null; then
  if ! timeout 120 apt-get -s -o Debug::NoLocking=1 install "$deb" >"$work/apt.log" 2>&1; then
    cat "$work/apt.log" >&2
    fail "apt-get cannot satisfy the package's dependencies"
  fi
fi

# The packaged program starts on a real X display and shows its launcher.
note "starting the packaged program under Xvfb"
mkdir -p "$work/cwd" "$work/runtime"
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
