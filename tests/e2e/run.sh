#!/usr/bin/env bash
# One end-to-end scenario: its own X server and window manager, the program as a process of its
# own in a fresh folder, driven through xdotool only.
#   run.sh PROGRAM SCENARIO NOTICE_FILE FAILURE_FOLDER
# NOTICE_FILE holds the build's maker notice (UTF-8); screenshots of failures go to FAILURE_FOLDER.
set -uo pipefail

if [ $# -ne 4 ]; then
    echo "usage: $0 PROGRAM SCENARIO NOTICE_FILE FAILURE_FOLDER" >&2
    exit 2
fi
E2E_PROGRAM=$1
E2E_SCENARIO=$2
E2E_NOTICE=$(cat "$3")
E2E_FAILURES=$4
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The maker notice the expected files were written with (the build's default).
E2E_DEFAULT_NOTICE="(c) Brannholt's Werkstatt - Werkzeuge für Spielleiter"
E2E_CWD=""
E2E_EXPECT_EXIT=""
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY SESSION_MANAGER

for tool in Xvfb xdotool openbox xwininfo xprop setxkbmap import iconv; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
[ -x "$E2E_PROGRAM" ] || { echo "e2e: no program at $E2E_PROGRAM" >&2; exit 1; }
[ -f "$E2E_DIR/scenarios/$E2E_SCENARIO.sh" ] || { echo "e2e: no scenario $E2E_SCENARIO" >&2; exit 1; }

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/vsk-e2e-$E2E_SCENARIO.XXXXXX")
rm -f "$E2E_FAILURES/$E2E_SCENARIO.png"
rm -rf "${E2E_FAILURES:?}/$E2E_SCENARIO"

# shellcheck source=driver.sh
source "$E2E_DIR/driver.sh"
# shellcheck source=forms.sh
source "$E2E_DIR/forms.sh"

trap 'stop_all; rm -rf "$E2E_WORK"' EXIT
trap 'fail "interrupted"' INT TERM

started=$SECONDS
start_session
start_program
# shellcheck source=/dev/null
source "$E2E_DIR/scenarios/$E2E_SCENARIO.sh"
if [ -n "$APP_PID" ]; then
    fail "the scenario left the program running"
fi
log "passed in $((SECONDS - started))s"
