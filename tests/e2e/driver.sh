# Helpers that drive the real program in its own X server, only through xdotool.
# Sourced by run.sh; every wait is bounded, every failure ends the scenario with a message,
# a screenshot and the program and the X server stopped.
#
# Window positions come from xwininfo: xdotool's getwindowgeometry adds the window manager's
# frame offset a second time on reparenting window managers, so its Position is off by the
# title bar.

E2E_WAIT=${VSK_E2E_WAIT:-20}   # seconds any single wait may take
XVFB_PID=""
WM_PID=""
APP_PID=""
APP_STATUS=""
WIN=""                         # the window the last wait_for_* found

# Every xdotool call is bounded too (a mousemove --sync can wait for ever).
xdo() { timeout 30 xdotool "$@"; }

log() { printf '[%s] %s\n' "$E2E_SCENARIO" "$*"; }

screenshot() {
    [ -n "$DISPLAY" ] || return 0
    mkdir -p "$E2E_FAILURES"
    import -display "$DISPLAY" -window root "$E2E_FAILURES/$E2E_SCENARIO.png" 2>/dev/null \
        && log "screenshot: $E2E_FAILURES/$E2E_SCENARIO.png"
}

stop_all() {
    local pid
    for pid in "$APP_PID" "$WM_PID" "$XVFB_PID"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null
    done
    for pid in "$APP_PID" "$WM_PID" "$XVFB_PID"; do
        [ -n "$pid" ] && wait "$pid" 2>/dev/null
    done
    APP_PID="" WM_PID="" XVFB_PID=""
}

fail() {
    printf '\nE2E FAILURE [%s]: %s\n' "$E2E_SCENARIO" "$*" >&2
    screenshot >&2
    if [ -n "$DISPLAY" ]; then
        printf 'visible windows of the program:\n' >&2
        list_windows >&2
    fi
    if [ -s "$E2E_WORK/program.log" ]; then
        printf -- '--- program output (last 30 lines) ---\n' >&2
        tail -n 30 "$E2E_WORK/program.log" >&2
    fi
    if [ -d "$E2E_CWD" ]; then
        mkdir -p "$E2E_FAILURES/$E2E_SCENARIO"
        cp -a "$E2E_CWD/." "$E2E_FAILURES/$E2E_SCENARIO/" 2>/dev/null
        log "the program's folder is kept in $E2E_FAILURES/$E2E_SCENARIO" >&2
    fi
    stop_all
    exit 1
}

# poll DESCRIPTION COMMAND...: runs COMMAND until it succeeds, at most E2E_WAIT seconds.
poll() {
    local what=$1
    shift
    local deadline=$((SECONDS + E2E_WAIT))
    while :; do
        "$@" && return 0
        if [ -n "$APP_PID" ] && [ -z "$E2E_EXPECT_EXIT" ] && ! program_running; then
            collect_status
            fail "the program ended (exit status $APP_STATUS) while waiting for $what"
        fi
        [ $SECONDS -ge $deadline ] && fail "timed out after ${E2E_WAIT}s waiting for $what"
        sleep 0.1
    done
}

# --- the X server, the window manager, the program ---

start_session() {
    local fifo="$E2E_WORK/displayfd"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" \
        >"$E2E_WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local number=""
    # The server writes its display number once it accepts clients.
    read -r -t "$E2E_WAIT" number <"$fifo" || true
    rm -f "$fifo"
    [ -n "$number" ] || { DISPLAY=""; fail "Xvfb did not start: $(tail -n 5 "$E2E_WORK/xvfb.log")"; }
    export DISPLAY=":$number"
    log "Xvfb on $DISPLAY"
    # A German keyboard: ä ö ü ß are keys of their own, so xdotool never needs to remap one.
    setxkbmap -layout de -model pc105 || fail "setxkbmap could not load the German layout"
    openbox --sm-disable --config-file "$E2E_DIR/openbox-rc.xml" >"$E2E_WORK/openbox.log" 2>&1 &
    WM_PID=$!
    poll "the window manager" wm_ready
}

wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

start_program() {
    E2E_CWD="$E2E_WORK/cwd"
    mkdir -p "$E2E_CWD" "$E2E_WORK/runtime"
    chmod 700 "$E2E_WORK/runtime"
    (
        cd "$E2E_CWD" || exit 127
        unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI
        export LANG=C.UTF-8 LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$E2E_WORK/runtime" HOME="$E2E_WORK"
        exec "$E2E_PROGRAM"
    ) >"$E2E_WORK/program.log" 2>&1 &
    APP_PID=$!
    log "program started (pid $APP_PID) in $E2E_CWD"
}

program_running() {
    local state
    [ -r "/proc/$APP_PID/stat" ] || return 1
    state=$(sed 's/^.*) //' "/proc/$APP_PID/stat" | cut -d' ' -f1)
    [ "$state" != Z ] && [ "$state" != X ]
}

collect_status() {
    [ -n "$APP_STATUS" ] && return
    wait "$APP_PID" 2>/dev/null
    APP_STATUS=$?
}

# expect_exit STATUS: the program ends by itself within the bound, with that exit status.
expect_exit() {
    E2E_EXPECT_EXIT=1
    poll "the program to end" eval '! program_running'
    collect_status
    E2E_EXPECT_EXIT=""
    [ "$APP_STATUS" = "$1" ] || fail "the program ended with exit status $APP_STATUS, expected $1"
    APP_PID=""
    log "the program ended with status $APP_STATUS"
}

expect_running() {
    sleep 0.5
    program_running || { collect_status; fail "the program ended (exit status $APP_STATUS), it should keep running"; }
}

# --- windows ---

regex_quote() { printf '%s' "$1" | sed 's/[][\.*^$(){}+?|/]/\\&/g'; }

# Visible windows of the program whose title is exactly TITLE.
windows_titled() {
    xdo search --all --onlyvisible --pid "$APP_PID" --name "^$(regex_quote "$1")\$" 2>/dev/null
}

list_windows() {
    local w
    [ -n "$APP_PID" ] || return 0
    for w in $(xdo search --all --onlyvisible --pid "$APP_PID" --name '' 2>/dev/null); do
        geometry "$w" 2>/dev/null || continue
        printf '  %s "%s" %sx%s+%s+%s %s\n' "$w" "$(xdo getwindowname "$w" 2>/dev/null)" \
            "$GW" "$GH" "$GX" "$GY" "$(window_type "$w")"
    done
}

window_type() {
    xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | sed -n 's/.*_NET_WM_WINDOW_TYPE_\([A-Z_]*\).*/\1/p' | head -n 1
}

# geometry WIN: GX GY (absolute, of the window's own area, frame excluded), GW GH.
geometry() {
    local info
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    GX=$(sed -n 's/.*Absolute upper-left X: *\(-\{0,1\}[0-9]*\).*/\1/p' <<<"$info")
    GY=$(sed -n 's/.*Absolute upper-left Y: *\(-\{0,1\}[0-9]*\).*/\1/p' <<<"$info")
    GW=$(sed -n 's/.*Width: *\([0-9]*\).*/\1/p' <<<"$info")
    GH=$(sed -n 's/.*Height: *\([0-9]*\).*/\1/p' <<<"$info")
    [ -n "$GX" ] && [ -n "$GY" ] && [ -n "$GW" ] && [ -n "$GH" ]
}

# _find_window TITLE EXCLUDED...: sets WIN to a visible window with this title that is none of
# the excluded ones.
_find_window() {
    local title=$1 w x
    shift
    for w in $(windows_titled "$title"); do
        for x in "$@"; do [ "$w" = "$x" ] && continue 2; done
        geometry "$w" || continue
        WIN=$w
        return 0
    done
    return 1
}

_stable() {
    local before="$GX $GY $GW $GH"
    sleep 0.15
    geometry "$WIN" && [ "$before" = "$GX $GY $GW $GH" ]
}

# wait_for_window TITLE [WIDTH HEIGHT]: a visible window of the program with this title and, if
# given, this size of its own area in pixels; waits until it stops moving and has the keyboard
# focus. Sets WIN.
wait_for_window() {
    local title=$1 width=${2:-} height=${3:-}
    WIN=""
    poll "the window \"$title\"${width:+ of ${width}x${height} pixels}" _find_sized_window "$title" "$width" "$height"
    poll "the window \"$title\" to settle" _stable
    wait_active "$WIN" "$title"
}

_find_sized_window() {
    local w
    for w in $(windows_titled "$1"); do
        geometry "$w" || continue
        if [ -n "$2" ] && [ "$GW" != "$2" ]; then continue; fi
        if [ -n "$3" ] && [ "$GH" != "$3" ]; then continue; fi
        WIN=$w
        return 0
    done
    return 1
}

# wait_for_dialog TITLE [EXCLUDED...]: a message box of the program with this title; a message
# box can share its title with the form that shows it, which the caller then excludes.
wait_for_dialog() {
    WIN=""
    poll "the message box \"$1\"" _find_window "$@"
    poll "the message box \"$1\" to settle" _stable
    wait_active "$WIN" "message box \"$1\""
}

# dismiss_dialog: closes the message box in WIN with Return (its OK button) and waits until it is gone.
dismiss_dialog() {
    local box=$WIN
    xdo key Return
    poll "the message box to close" eval "! xwininfo -id $box 2>/dev/null | grep -q IsViewable"
}

# expect_no_window TITLE: no visible window of the program has this title (after a short pause).
expect_no_window() {
    sleep 0.5
    local found
    found=$(windows_titled "$1")
    [ -z "$found" ] || fail "a window \"$1\" is still open, expected none"
}

_is_active() { [ "$(xdo getactivewindow 2>/dev/null)" = "$1" ]; }

# wait_active WIN NAME: the window has the keyboard focus; asks the window manager once if not.
wait_active() {
    local deadline=$((SECONDS + 3))
    while [ $SECONDS -lt $deadline ]; do
        _is_active "$1" && return 0
        sleep 0.1
    done
    log "\"$2\" did not get the focus by itself; activating it"
    xdo windowactivate "$1" 2>/dev/null
    poll "\"$2\" to have the keyboard focus" _is_active "$1"
}

# activate WIN: the user brings this window to the front (as a click on its title bar would).
activate() {
    xdo windowactivate "$1" 2>/dev/null
    poll "window $1 to have the keyboard focus" _is_active "$1"
}

# --- twips and the mouse ---

px() { local t=$1; if [ "$t" -ge 0 ]; then echo $(((t + 7) / 15)); else echo $((-((-t + 7) / 15))); fi; }

# sum_px "A B C": the pixel offset of a control inside nested containers whose positions in
# twips, outermost first, are A, B, C (each level is rounded on its own, as the forms do).
sum_px() {
    local total=0 t
    for t in $1; do total=$((total + $(px "$t"))); done
    echo "$total"
}

# click_twips WIN "LEFTS" "TOPS" WIDTH HEIGHT [DY [DX]]: a left click in the middle of the
# control whose Left and Top chains (outermost container first) and size are given in twips,
# inside the window's area; DY pixels of the window's own offset above the client area (a menu
# bar); DX, if given, the pixels from the control's left edge instead of the middle.
click_twips() {
    local win=$1 lefts=$2 tops=$3 width=$4 height=$5 dy=${6:-0} dx=${7:-}
    geometry "$win" || fail "window $win is gone"
    [ -n "$dx" ] || dx=$(($(px "$width") / 2))
    local x=$((GX + $(sum_px "$lefts") + dx))
    local y=$((GY + dy + $(sum_px "$tops") + $(px "$height") / 2))
    xdo mousemove --sync "$x" "$y" click 1
    sleep 0.15
}

# click_close_box WIN: the close box at the right end of the window manager's title bar.
click_close_box() {
    geometry "$1" || fail "window $1 is gone"
    local extents right top
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p')
    right=$(cut -d, -f2 <<<"$extents" | tr -d ' ')
    top=$(cut -d, -f3 <<<"$extents" | tr -d ' ')
    [ -n "$top" ] && [ "$top" -gt 4 ] || fail "window $1 has no title bar (frame extents: $extents)"
    xdo mousemove --sync $((GX + GW + right - 11)) $((GY - top / 2)) click 1
}

# --- the keyboard ---

# key KEY...: key strokes to the window that has the focus.
key() { xdo key --delay 40 "$@"; sleep 0.1; }

# type_text TEXT: types TEXT into the control that has the focus; a newline is the Return key
# (xdotool's own typing of a newline is not a Return that Qt takes).
type_text() {
    local line first=1
    while IFS= read -r line || [ -n "$line" ]; do
        [ -n "$first" ] || xdo key Return
        first=""
        [ -n "$line" ] && xdo type --delay 25 -- "$line"
    done <<<"$1"
    sleep 0.1
}

# --- report files ---

# The expected files carry the default maker notice; a build with another notice gets it
# put into the banner line.
expected_copy() {
    local src="$E2E_DIR/expected/$1" dst="$E2E_WORK/expected-$1"
    [ -f "$src" ] || fail "no expected file $src"
    if [ "$E2E_NOTICE" = "$E2E_DEFAULT_NOTICE" ]; then
        cp "$src" "$dst"
    else
        local old new first
        old=$(printf '%s' "$E2E_DEFAULT_NOTICE" | iconv -f UTF-8 -t WINDOWS-1252) || fail "cannot encode the default notice"
        new=$(printf '%s' "$E2E_NOTICE" | iconv -f UTF-8 -t WINDOWS-1252) \
            || fail "the build's maker notice has characters outside Windows-1252"
        (
            export LC_ALL=C
            IFS= read -r first <"$src"
            printf '%s\n' "${first/"$old"/"$new"}"
            tail -n +2 "$src"
        ) >"$dst"
    fi
    EXPECTED=$dst
}

# expect_file NAME EXPECTED: the file NAME in the program's folder equals, byte for byte,
# tests/e2e/expected/EXPECTED.
expect_file() {
    local actual="$E2E_CWD/$1"
    [ -f "$actual" ] || fail "the report \"$1\" does not exist (folder holds: $(ls -A "$E2E_CWD" | tr '\n' ' '))"
    expected_copy "$2"
    if ! cmp -s "$EXPECTED" "$actual"; then
        {
            printf 'report "%s" differs from expected/%s (lines as UTF-8, $ = line end, ^M = CR, ^I = TAB):\n' "$1" "$2"
            diff <(iconv -f WINDOWS-1252 -t UTF-8 "$EXPECTED" | cat -A) \
                 <(iconv -f WINDOWS-1252 -t UTF-8 "$actual" | cat -A) | head -n 40
            cmp "$EXPECTED" "$actual"
        } >&2
        fail "report \"$1\" is not as expected"
    fi
    log "report \"$1\" matches expected/$2 ($(wc -l <"$actual") lines)"
}

# expect_folder_holds NAME...: the program's folder holds exactly these entries.
expect_folder_holds() {
    local want have
    want=$(printf '%s\n' "$@" | sed '/^$/d' | sort)
    have=$(ls -A "$E2E_CWD" | sort)
    [ "$want" = "$have" ] || fail "the program's folder holds [$(echo $have)], expected [$(echo $want)]"
}
