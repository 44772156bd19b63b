#!/usr/bin/env bash
# Runs one Windows test program under Wine, in the run folder run-tests.sh prepared: its Wine
# prefix, its user, the Qt DLLs and plugins. CTest calls it for every test program.
#   wine-run.sh <program.exe> [arguments]
set -euo pipefail
run="${VSK_WINE_RUN:?run the Windows tests through cross/windows/run-tests.sh}"
program="$1"
shift

# Beside the Qt DLLs, where Windows looks first; the run folder is open to the tests' user.
# Copied once a build of it, and whole: several of its cases start at once.
copy="$run/qt/bin/$(basename "$program")"
if [ ! "$copy" -nt "$program" ]; then
  cp "$program" "$copy.$$"
  mv -f "$copy.$$" "$copy"
fi
as=()
if [ "$(id -u)" -eq 0 ]; then
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
cd "$run"
# Wine hands variables named QT_* to the Windows side only as WINEQT_*.
# Qt's warnings go to the test's output, not to the debugger.
qt_env=(WINEQT_FORCE_STDERR_LOGGING=1)
for name in $(compgen -e); do
  case "$name" in QT_*) qt_env+=("WINE$name=${!name}") ;; esac
done
# Wine takes its ANSI code page from the locale: Windows-1252 here, as on a German Windows.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$run" WINEPREFIX="$run/prefix" WINEDEBUG="${WINEDEBUG:--all}" \
  LC_ALL=C.UTF-8 WINEDLLOVERRIDES="mscoree,mshtml=" "${qt_env[@]}" "${as[@]}" "$VSK_WINE" "$copy" "$@" || status=$?
# Wine's own messages are off: a program that ends before it writes a word still says how it ended.
if [ "$status" -ne 0 ]; then
  echo "wine-run.sh: $(basename "$program") $* ended with status $status" >&2
fi
exit "$status"
