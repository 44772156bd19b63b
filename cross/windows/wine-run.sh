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
in_wine() {
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$run" WINEPREFIX="$run/prefix" LC_ALL=C.UTF-8 \
    WINEDLLOVERRIDES="mscoree,mshtml=" "${qt_env[@]}" "$@" "${as[@]}" "$VSK_WINE" "$copy" "${arguments[@]}"
}
arguments=("$@")
status=0
in_wine WINEDEBUG="${WINEDEBUG:--all}" || status=$?
if [ "$status" -ne 0 ]; then
  # Wine's own messages are off: a program that ends before it writes a word still says how it
  # ended. Then the case once more with Wine's errors and the exceptions it saw, for the
  # evidence; its outcome changes nothing.
  echo "wine-run.sh: $(basename "$program") $* ended with status $status" >&2
  if [ -n "${VSK_WINE_EVIDENCE:-}" ] && [ -d "$VSK_WINE_EVIDENCE" ]; then
    name=$(basename "$program" .exe)
    for argument in "$@"; do
      case "$argument" in --gtest_filter=*) name="$name-${argument#--gtest_filter=}" ;; esac
    done
    log="$VSK_WINE_EVIDENCE/${name//[^A-Za-z0-9._-]/_}.wine.log"
    again=0
    {
      echo "# $(basename "$program") $*: first run ended with status $status; a second run with WINEDEBUG=err+all,warn+seh:"
      in_wine WINEDEBUG=err+all,warn+seh </dev/null 2>&1 || again=$?
      echo "# the second run ended with status $again"
    } >"$log" 2>&1
    echo "wine-run.sh: Wine's messages of a second run: $log (last lines below)" >&2
    tail -n 30 "$log" >&2
  fi
fi
exit "$status"
