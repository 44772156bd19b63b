#!/usr/bin/env bash
# Runs a widget test program under a real X server with a window manager: what only X shows
# (clipboards without an owner, window frames) the offscreen platform hides.
#   under_x.sh PROGRAM [gtest arguments...]
set -uo pipefail
program=$1
shift
for tool in Xvfb openbox; do
    command -v "$tool" >/dev/null || { echo "under_x: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/vsk-under-x.XXXXXX")
chmod 755 "$work"  # read by the tests, which run as nobody when started as root
xvfb_pid=""
wm_pid=""
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display and tells it through the pipe.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
read -r -t 20 display <&3 || { echo "under_x: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
exec 3<&-
export DISPLAY=":$display"
unset WAYLAND_DISPLAY XAUTHORITY SESSION_MANAGER

openbox --config-file "$(dirname "${BASH_SOURCE[0]}")/openbox-rc.xml" >"$work/openbox.log" 2>&1 &
wm_pid=$!
# The window manager is ready once it has claimed the screen.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done

# Qt talks to D-Bus under X, and libdbus keeps an allocation it never frees: not ours.
printf 'leak:libdbus-1.so\n' >"$work/lsan-suppressions.txt"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan-suppressions.txt"
QT_QPA_PLATFORM=xcb "$program" "$@"
