#!/usr/bin/env bash
# Builds the part of the program below Qt for Windows with MinGW-w64 and runs its tests under
# Wine, in a Wine prefix made afresh for this run. A failing test fails the script.
#   run-tests.sh [build folder]
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build="${1:-$here/../../build-windows}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake"
cmake --build "$build" --parallel

wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

# Wine leaves the rights on files to the system, and root passes them all: as on Linux, the
# tests of read-only files run as "nobody", in a folder of their own.
run=$(mktemp -d /tmp/vsk-windows-tests-XXXXXX)
trap 'rm -rf "$run"' EXIT
cp "$build/vsk_windows_tests.exe" "$run/"
as=()
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$run"
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

wine_env=(
  HOME="$run" WINEPREFIX="$run/prefix" WINEDEBUG=-all
  # Wine takes its ANSI code page from the locale: Windows-1252 here, as on a German Windows.
  LC_ALL=C.UTF-8
  # No Mono or Gecko installer is offered, so no dialog waits for an answer.
  WINEDLLOVERRIDES="mscoree,mshtml="
)
# Console programs need no display; with none, Wine opens no window either.
in_wine() {
  (cd "$run" && env -u DISPLAY -u WAYLAND_DISPLAY "${wine_env[@]}" "${as[@]}" "$@")
}

in_wine "$wine" wineboot --init >/dev/null 2>&1
status=0
in_wine "$wine" "$run/vsk_windows_tests.exe" || status=$?
in_wine "$wineserver" -k || true
exit "$status"
