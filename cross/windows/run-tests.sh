#!/usr/bin/env bash
# The Windows build: Qt for Windows (built once, then taken from the cache), the program and its
# tests cross-built with MinGW-w64 into the build folder, the program's deploy folder, and every
# test program run under Wine in a Wine prefix made afresh for this run, then the end-to-end
# scenarios under Wine. A failing test fails the script.
#   run-tests.sh [--build-only | --build | --cases | --scenarios] [build folder] [-- ctest options]
# --build-only  the program without its tests (the downloads' build)
# --build       the program and its tests, nothing run
# --cases       the test programs under Wine only; --scenarios the scenarios under Wine only
# ctest options after "--" pick cases (-R NAME); VSK_WINE_EVIDENCE names a folder for the Wine
# log of each failing case (default: BUILD/wine-evidence).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
mode=all
case "${1:-}" in
  --build-only) mode=build-only; shift ;;
  --build) mode=build; shift ;;
  --cases) mode=cases; shift ;;
  --scenarios) mode=scenarios; shift ;;
esac
build="$root/build-windows"
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
  build=$1
  shift
fi
[ "${1:-}" != "--" ] || shift
ctest_options=("$@")
jobs="${VSK_JOBS:-$(nproc)}"

qt=$(VSK_WINDOWS_QT_JOBS="${VSK_WINDOWS_QT_JOBS:-$jobs}" bash "$here/build-qt.sh" | tail -n 1)

tests=ON
[ "$mode" != build-only ] || tests=OFF
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$here/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DVSK_BUILD_TESTS="$tests" -DVSK_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$jobs"
echo "Windows program: $build/deploy"
case "$mode" in build-only | build) exit 0 ;; esac

wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
for tool in "$wine" "$wineserver"; do
  [ -x "$tool" ] || { echo "run-tests.sh: Wine is missing ($tool; scripts/setup.sh test installs wine64)" >&2; exit 1; }
done
[ -d /usr/share/wine/fonts ] || { echo "run-tests.sh: the faces of a Windows machine are missing (Debian package fonts-wine)" >&2; exit 1; }

# Wine leaves the rights on files to the system, and root passes them all: as on Linux, the
# tests of read-only files run as "nobody", in a folder of their own that holds the Wine prefix
# and the Qt DLLs and plugins the test programs load. Wine needs no display for them.
run=$(mktemp -d /tmp/vsk-windows-tests-XXXXXX)
trap 'rm -rf "$run"' EXIT
mkdir -p "$run/qt/bin" "$run/prefix"
cp "$qt"/bin/Qt6{Core,Gui,Widgets,Test}.dll "$run/qt/bin/"
for dll in libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll; do
  cp "$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll)" "$run/qt/bin/"
done
# The plugins in folders beside the programs, as in the deploy folder.
cp -r "$qt/plugins/platforms" "$qt/plugins/styles" "$run/qt/bin/"
# Qt's German texts, beside the programs as beside the program in the deploy folder.
cp /usr/share/qt6/translations/qtbase_de.qm "$run/qt/bin/"
# The offscreen platform takes its fonts from one folder: the faces the Linux tests have, one
# file for each style the forms ask for, as fontconfig chooses it for them there, so both builds
# lay the forms out alike. Every file of a family name would be wrong: a machine may hold two
# versions of a face (Debian's fonts-liberation beside fonts-liberation2), whose files share names.
mkdir -p "$run/fonts"
for pattern in "Liberation Sans" "Liberation Sans:bold" "Blankenburg_UNZ1A" "Blankenburg_UNZ1A:bold"; do
  family=${pattern%%:*}
  chosen=$(fc-match -f '%{family[0]}\t%{file}' "$pattern" 2>/dev/null || true)
  if [ "${chosen%%$'\t'*}" != "$family" ]; then
    echo "run-tests.sh: the font \"$family\" is not installed (scripts/setup.sh installs it: fonts-liberation2, fonts-blankenburg)" >&2
    exit 1
  fi
  file=${chosen#*$'\t'}
  # A style the face has no file for (the blackletter face's bold) is drawn from the regular one.
  [ -e "$run/fonts/$(basename "$file")" ] || cp "$file" "$run/fonts/"
done
as=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$run"
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

# As Windows names it (drive Z: is the root of the Unix side): the tests change the current drive.
fonts_windows="Z:${run//\//\\}\\fonts"
export VSK_WINE_RUN="$run" VSK_WINE="$wine" QT_QPA_FONTDIR="$fonts_windows"
wine_env=(HOME="$run" WINEPREFIX="$run/prefix" WINEDEBUG=-all LC_ALL=C.UTF-8 WINEDLLOVERRIDES="mscoree,mshtml=")
in_prefix() { (cd "$run" && env -u DISPLAY -u WAYLAND_DISPLAY "${wine_env[@]}" "${as[@]}" "$@"); }
# The prefix is made first, by a server that ends when wineboot is done: wineboot starts Wine's
# system processes anew once the prefix is set up, and a server kept alive would keep both sets
# (two service managers; the desktop then waits 10 s for an RPC service that never answers, and
# every case with it).
trap 'in_prefix "$wineserver" -k 2>/dev/null || true; rm -rf "$run"' EXIT
if ! in_prefix "$wine" wineboot --init </dev/null >"$run/wineboot.log" 2>&1; then
  cat "$run/wineboot.log" >&2
  echo "run-tests.sh: wineboot could not make the Wine prefix in $run/prefix" >&2
  exit 1
fi
in_prefix "$wineserver" -w
# The faces a Windows machine has, where Windows keeps them (Debian's fonts-wine): what the
# windows platform finds there is what a Windows user's program finds.
in_prefix cp -R /usr/share/wine/fonts/. "$run/prefix/drive_c/windows/Fonts/"
# Then one server for the whole run, and the system processes started in it before any case:
# each case's Wine then only connects (a tenth of a second) instead of starting a server and
# services of its own (two seconds), and no case meets a server on its way out ("recvmsg:
# Connection reset by peer"). What they were started with stays open in them: /dev/null, not a
# case's output, which CTest would wait for.
in_prefix "$wineserver" -p </dev/null >/dev/null 2>&1
in_prefix "$wine" wineboot </dev/null >/dev/null 2>&1
# A failing case leaves Wine's own messages of a second run of it here (wine-run.sh).
export VSK_WINE_EVIDENCE="${VSK_WINE_EVIDENCE:-$build/wine-evidence}"
rm -rf "$VSK_WINE_EVIDENCE"
mkdir -p "$VSK_WINE_EVIDENCE"
status=0
if [ "$mode" != scenarios ]; then
  # Wine's console programs need no display; several at once share the one prefix.
  ctest --test-dir "$build" --output-on-failure --no-tests=error --parallel "$jobs" -L windows "${ctest_options[@]}" || status=$?
fi
in_prefix "$wineserver" -k || true

# Ordinary text never falls back to the decorative face: the captions-and-fonts case under
# Windows' own font look-up (not the offscreen one), with the FreeType engine the program asks for
# and with Windows' own, in the run's prefix (the faces the rules name for each form's face), and
# in a prefix that holds Wine's faces and none the forms ask for, nor the host's (every ordinary
# text in the default sans face, Tahoma).
faces_case() {
  local prefix="$1" expected="$2" platform
  for platform in windows:fontengine=freetype windows; do
    echo "run-tests.sh: the faces each control gets ($platform), in $(basename "$prefix")${expected:+, all ordinary text in $expected}"
    (cd "$run" && env -u DISPLAY -u WAYLAND_DISPLAY "${wine_env[@]}" WINEPREFIX="$prefix" \
      ${no_host_faces:+FONTCONFIG_FILE="$no_host_faces"} VSK_EXPECTED_FACE="$expected" WINEQT_QPA_PLATFORM="$platform" \
      "${as[@]}" "$wine" "$run/qt/bin/vsk_platform_forms_test.exe" --gtest_filter=Captions.EveryControlGetsItsFace) \
      || { echo "run-tests.sh: ordinary text took a wrong face in $(basename "$prefix") ($platform)" >&2; status=1; }
  done
  (cd "$run" && env "${wine_env[@]}" WINEPREFIX="$prefix" "${as[@]}" "$wineserver" -k 2>/dev/null) || true
}
if [ "$mode" != scenarios ] && [ ${#ctest_options[@]} -eq 0 ] && [ -e "$build/tests/platform/vsk_platform_forms_test.exe" ]; then
  cp "$build/tests/platform/vsk_platform_forms_test.exe" "$build/tests/platform/Blankenburg_UNZ1A.ttf" "$run/qt/bin/"
  no_host_faces=""
  faces_case "$run/prefix" ""
  no_host_faces="$run/no-host-faces.conf"
  printf '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig></fontconfig>\n' >"$no_host_faces"
  # Wine's faces where Windows keeps them, registered as a Windows installation registers its
  # own (Qt's FreeType engine finds a face's file by that entry).
  faces_reg="$run/wine-faces.reg"
  {
    printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]\n'
    for file in /usr/share/wine/fonts/*.ttf; do
      printf '"%s (TrueType)"="%s"\n' "$(fc-scan --format '%{fullname[0]}\n' "$file" | head -n 1)" "$(basename "$file")"
    done
  } >"$faces_reg"
  mkdir -p "$run/prefix-wine-faces"
  [ ${#as[@]} -eq 0 ] || chown -R 65534:65534 "$run/qt/bin" "$no_host_faces" "$faces_reg" "$run/prefix-wine-faces"
  (cd "$run" && env -u DISPLAY -u WAYLAND_DISPLAY "${wine_env[@]}" WINEPREFIX="$run/prefix-wine-faces" \
    FONTCONFIG_FILE="$no_host_faces" "${as[@]}" sh -c '"$1" wineboot --init && "$2" -w' - "$wine" "$wineserver" \
    </dev/null >/dev/null 2>&1)
  "${as[@]}" cp /usr/share/wine/fonts/* "$run/prefix-wine-faces/drive_c/windows/Fonts/"
  (cd "$run" && env -u DISPLAY -u WAYLAND_DISPLAY "${wine_env[@]}" WINEPREFIX="$run/prefix-wine-faces" \
    FONTCONFIG_FILE="$no_host_faces" "${as[@]}" sh -c '"$1" regedit /S "$3" && "$2" -w' - "$wine" "$wineserver" "$faces_reg" \
    </dev/null >/dev/null 2>&1)
  faces_case "$run/prefix-wine-faces" Tahoma
fi

if [ "$mode" != cases ]; then
  # The end-to-end scenarios against the deployed program, where the build has them: on a
  # display of their own, in prefixes of their own (tests/e2e/wine.py). CTest lists the test
  # programs' cases first, here too: under Wine, in this run's prefix, with its server.
  in_prefix "$wineserver" -p </dev/null >/dev/null 2>&1
  in_prefix "$wine" wineboot </dev/null >/dev/null 2>&1
  ctest --test-dir "$build" --output-on-failure --parallel "$jobs" -L wine-e2e "${ctest_options[@]}" || status=$?
  in_prefix "$wineserver" -k || true
fi
exit "$status"
