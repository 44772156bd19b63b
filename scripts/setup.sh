#!/usr/bin/env bash
# Set-up for a fresh Debian 12 machine: installs what is missing for the chosen action, builds, then
#   run      starts the program (installs and builds only what the program needs),
#   build    builds the program with its tests and benchmarks (no Windows part),
#   windows  makes the Windows downloads: the portable zip and the installer,
#   test     builds and runs every test, the Windows part and the Debian package check included,
#            stage by stage; "test --only STAGE" (several allowed) runs those stages and the builds
#            they need. A failing stage leaves its evidence in build/test-evidence/STAGE/.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VSK_BUILD_DIR:-$here/build}"
action="${1:-build}"
[ $# -eq 0 ] || shift
jobs="${VSK_JOBS:-$(nproc)}"

# The stages of the test command, in the order they run.
stages=(linux sanitize robust qt-windows windows wine-e2e downloads package)
declare -A stage_title=(
  [linux]="the normal build and its tests (unit, widget, end-to-end under Xvfb)"
  [sanitize]="the sanitizer build and its tests"
  [robust]="the random suite (sanitizer build)"
  [qt-windows]="Qt for Windows (built once, then taken from the cache)"
  [windows]="the Windows build and its tests under Wine"
  [wine-e2e]="the scenarios under Wine"
  [downloads]="the downloads and the installer check"
  [package]="the Debian package check"
)
usage() {
  echo "usage: $0 [build|run|windows|test [--only STAGE]...]" >&2
  echo "  stages: ${stages[*]}" >&2
  exit 2
}
declare -A chosen=()
if [ "$action" = test ]; then
  while [ $# -gt 0 ]; do
    case "$1" in
      --only)
        [ $# -ge 2 ] || usage
        for name in ${2//,/ }; do
          [ -n "${stage_title[$name]+set}" ] || { echo "$0: no stage \"$name\"" >&2; usage; }
          chosen[$name]=1
        done
        shift 2
        ;;
      *) usage ;;
    esac
  done
  if [ ${#chosen[@]} -eq 0 ]; then
    for name in "${stages[@]}"; do chosen[$name]=1; done
  fi
elif [ $# -gt 0 ]; then
  usage
fi

# --- packages -----------------------------------------------------------------------------------
# What the program needs to build and run.
program_packages=(
  # pkg-config: Qt's own CMake files look for it
  cmake ninja-build g++ pkg-config
  qt6-base-dev
  # Qt's own texts (the file dialog, the standard buttons) in German
  qt6-translations-l10n
  # the face that stands in for the forms' decorative font, and the sans faces the forms name
  fonts-blankenburg fonts-liberation2
)
# The tests, the benchmarks and the Debian package check.
test_packages=(
  libgtest-dev libbenchmark-dev
  desktop-file-utils appstream dpkg-dev file
  # the package check: Debian's own package checker
  lintian
  # the end-to-end and random suites: X server, window manager, keyboard layouts, window tools,
  # screenshots, the clipboard, and Debian's Python with its X library for the one driver
  xvfb openbox xdotool x11-utils x11-xkb-utils xkb-data imagemagick qt6-qpa-plugins
  xclip python3 python3-xlib
  # the screen-reading check: OCR with its German model
  tesseract-ocr tesseract-ocr-deu
  # a folder that ignores case, as on a USB stick, for the report channel's tests: an exFAT image
  exfatprogs exfat-fuse
)
# The Windows downloads: cross compiler, GoogleTest sources, the tools that unpack Debian's Qt
# source, the installer's compiler.
windows_packages=(
  g++-mingw-w64-x86-64-posix googletest
  dpkg-dev debian-archive-keyring qt6-base-dev-tools
  nsis
)
# Running the Windows side: Wine for the cross-built tests and the installer's check, and the
# faces a Windows machine has (bitmap "MS Sans Serif", Tahoma) for Wine's font folder.
windows_test_packages=(
  wine64 fonts-wine fontconfig
)
# ------------------------------------------------------------------------------------------------

case "$action" in
  run)       packages=("${program_packages[@]}") ;;
  build)     packages=("${program_packages[@]}" "${test_packages[@]}") ;;
  windows)   packages=("${program_packages[@]}" "${windows_packages[@]}") ;;
  test)      packages=("${program_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}"
                       "${windows_test_packages[@]}") ;;
  *) usage ;;
esac

missing=()
for p in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
# A font cache left incomplete by the installation makes every first start of the program
# scan all fonts at once; bring it up to date (it does nothing when it is).
if command -v fc-cache >/dev/null; then
  fc-cache || true
fi

# --- Windows downloads ------------------------------------------------------------------------
# The program cross-built for Windows with its deploy folder, then from that the portable zip and
# the installer, both in ${build}-windows.
windows_downloads() {
  bash "$here/packaging/windows/make-downloads.sh" "${build}-windows/deploy" "${build}-windows"
}
# ------------------------------------------------------------------------------------------------

case "$action" in
  run)
    # The program alone. A fresh build folder is set up without tests and benchmarks; one set up
    # before keeps its settings, and only the program is built in it.
    if [ -f "$build/CMakeCache.txt" ]; then
      cmake -S "$here" -B "$build"
    else
      cmake -S "$here" -B "$build" -G Ninja -DVSK_BUILD_TESTS=OFF -DVSK_BUILD_BENCH=OFF
    fi
    cmake --build "$build" --parallel --target vsk-utilities
    exec "$build/src/app/vsk-utilities"
    ;;
  build)
    cmake -S "$here" -B "$build" -G Ninja -DVSK_BUILD_TESTS=ON -DVSK_BUILD_BENCH=ON
    cmake --build "$build" --parallel
    ;;
  windows)
    # --- Windows ---------------------------------------------------------------------------
    # Qt for Windows (built once, then reused from its cache) and the program, without the tests.
    bash "$here/cross/windows/run-tests.sh" --build-only "${build}-windows"
    windows_downloads
    # ------------------------------------------------------------------------------------------
    ;;
  test)
    # shellcheck source=scripts/test-stages.sh
    . "$here/scripts/test-stages.sh"
    run_stages
    ;;
esac
