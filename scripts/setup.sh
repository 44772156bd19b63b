#!/usr/bin/env bash
# Set-up for a fresh Debian 12 machine: installs what is missing, builds, then
#   run   starts the program,
#   test  runs every test,
#   build only builds.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VSK_BUILD_DIR:-$here/build}"
action="${1:-build}"

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libvulkan-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-blankenburg fonts-liberation2
  desktop-file-utils appstream dpkg-dev file xvfb xauth xdotool
  # the package check: Debian's own package checker
  lintian
  # the end-to-end and random suites: X server, window manager, keyboard layouts, window tools,
  # screenshots, the clipboard, and Debian's Python with its X library for the one driver
  xvfb openbox xdotool x11-utils x11-xkb-utils xkb-data imagemagick qt6-qpa-plugins
  xclip python3 python3-xlib
  # the Windows side: cross compiler, GoogleTest sources, Wine to run the tests; Qt for Windows
  # is built from Debian's qt6-base source (apt and dpkg-source, the archive's keys) with the
  # host's moc, rcc and uic
  g++-mingw-w64-x86-64-posix googletest wine64
  dpkg-dev debian-archive-keyring qt6-base-dev-tools fontconfig
)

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

cmake -S "$here" -B "$build" -G Ninja -DVSK_BUILD_BENCH=ON
cmake --build "$build" --parallel

case "$action" in
  build) ;;
  run)
    exec "$build/src/app/vsk-utilities"
    ;;
  test)
    # Unit and widget tests, then the end-to-end suite against the real program under Xvfb.
    ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" -LE e2e
    ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" -L e2e

    # The tests once more, built with AddressSanitizer and UBSan; any report fails.
    sanitize="${build}-sanitize"
    # Leaks are checked too: the offscreen Qt platform the tests run on frees what it takes,
    # so a leak report points at our own code.
    export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    cmake -S "$here" -B "$sanitize" -G Ninja -DVSK_SANITIZE=ON -DVSK_BUILD_BENCH=OFF
    cmake --build "$sanitize" --parallel
    ctest --test-dir "$sanitize" --output-on-failure --parallel "$(nproc)" -LE e2e
    # The end-to-end suite too, for what only a real X session runs. There Qt connects to D-Bus,
    # and libdbus keeps an allocation it never frees: that one leak is not ours.
    LSAN_OPTIONS="suppressions=$here/tests/e2e/lsan-suppressions.txt" \
      ctest --test-dir "$sanitize" --output-on-failure --parallel "$(nproc)" -L e2e -LE robust
    # The random robustness suite on its own: several programs in parallel, a new seed each run.
    LSAN_OPTIONS="suppressions=$here/tests/e2e/lsan-suppressions.txt" \
      ctest --test-dir "$sanitize" --output-on-failure --verbose -L robust
    unset ASAN_OPTIONS UBSAN_OPTIONS

    # --- Windows ---------------------------------------------------------------------------
    # Qt for Windows built from Debian's source (once; then from the cache), the program and its
    # tests cross-built with MinGW-w64, the tests run under Wine in a fresh prefix.
    bash "$here/cross/windows/run-tests.sh" "${build}-windows"
    # ------------------------------------------------------------------------------------------

    # The installable package, once the packaging is in place.
    if [ -f "$here/packaging/check-package.sh" ]; then
      bash "$here/packaging/check-package.sh" "$build"
    fi
    ;;
  *)
    echo "usage: $0 [build|run|test]" >&2
    exit 2
    ;;
esac
