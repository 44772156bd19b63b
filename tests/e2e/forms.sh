# Where the scenarios click: the forms' controls as their tables place them, in twips.
# Each entry: Left chain ; Top chain ; Width ; Height. A chain lists the positions from the
# outermost container in (frames hold their controls relative to their own top left corner).

declare -A CTL=(
    # The launcher (its client area sits below the menu bar).
    [Manager.Command1]="1320;960;975;975"
    [Manager.Command2]="4920;960;975;975"
    [Manager.Command3]="2040;5400;3015;375"
    [Manager.Command4]="1320;3360;975;975"
    [Manager.Command5]="4920;3360;975;975"

    # The title screens: everything sits in Frame1 at 150, 60.
    [ArmoryTitel.Command1]="150 2160;60 3000;2295;495"
    [CreaturesTitel.Command1]="150 2280;60 3120;2175;495"
    [CityTitel.Command1]="150 2520;60 3480;1935;375"
    [HouseTitel.Command1]="150 2520;60 3480;1935;375"
    # A bare spot of the panel, left of the tagline and below the logo.
    [CreaturesTitel.Panel]="150 200;60 3800;0;0"

    # The weapon editor.
    [Armory.Text1]="120 120 120;120 360 240;3975;285"
    [Armory.Text12]="4560;6720;3855;285"
    [Armory.Command1]="120;7080;8295;495"

    # The creature editor.
    [Creatures.Text6]="120 120 120;120 240 840;3495;285"
    [Creatures.Text1]="120 120 3720;120 240 360;6615;735"
    [Creatures.Check2]="120 120 120;120 1560 480;3015;255"
    [Creatures.Check3]="120 120 120;120 1560 720;3015;255"
    [Creatures.Text31]="120 120 120;120 1560 960;3015;285"
    [Creatures.Check10]="120 3480 2760;120 1560 720;1095;255"
    [Creatures.Check11]="120 3480 2760;120 1560 960;1215;255"
    [Creatures.Check13]="120 3480 4080;120 1560 480;2895;255"
    [Creatures.Check15]="120 120;3240 480;3135;255"
    [Creatures.Text29]="120 120;3240 1440;3135;285"
    [Creatures.Option2]="3600 120;3240 480;3255;255"
    [Creatures.Option6]="3600 120;3240 1440;2175;255"
    [Creatures.Text5]="3600 2400;3240 1440;975;285"
    [Creatures.Text2]="7200 120;3240 240;495;285"
    [Creatures.Text3]="7200 120;3240 600;495;285"
    [Creatures.Text4]="7200 120;3240 960;495;285"
    [Creatures.Text20]="7200 120;3240 1320;495;285"
    [Creatures.Text7]="3600 120;5160 600;1575;285"
    [Creatures.Text11]="3600 2160;5160 600;1095;285"
    [Creatures.Text15]="3600 3600;5160 600;735;285"
    [Creatures.Text23]="3600 4800;5160 600;1215;285"
    [Creatures.Text24]="3600 4800;5160 1320;1215;285"
    [Creatures.Text19]="3600 120;5160 2520;735;285"
    [Creatures.Text21]="3600 2160;5160 2520;1095;285"
    [Creatures.Text22]="3600 3600;5160 2520;975;285"
    [Creatures.Text25]="3600 5520;5160 2520;1215;285"
    [Creatures.Text27]="120;5520;3375;285"
    [Creatures.Text28]="120;6240;3375;285"
    [Creatures.Text26]="120;6960;3375;285"
    [Creatures.Command1]="120;7320;3375;855"

    # The city wizard.
    [City.Text1]="0 120;720 600;4455;285"
    [City.Command1]="0;3000;4695;255"
    [City2.Text1]="0 120;0 600;4335;285"
    [City2.Text2]="0 120;0 1200;4335;285"
    [City2.Text3]="0 120;0 1800;4335;285"
    [City2.Text4]="0 120;0 2400;4335;285"
    [City2.Command1]="0 120;0 2760;4335;255"
    [City2.Command2]="0;3240;4695;315"
    [City3.Text1]="0 120;0 600;4335;285"
    [City3.Command1]="0 120;0 3360;4335;255"
    [City3.Command2]="0;3840;4575;255"
    [City4.Text1]="0 120;0 600;4335;285"
    [City4.Command1]="0;6480;4695;315"

    # The house wizard.
    [House.Command1]="0;2520;4575;375"
    [House2.Command1]="0;4080;4695;255"
    [House3.Text1]="0 120;0 600;4335;285"
    [House3.Command1]="0;3480;4575;255"
    [House4.Text1]="0 120;0 600;4455;285"
    [House4.Text2]="0 120;0 1200;4455;285"
    [House4.Text3]="0 120;0 1800;4455;285"
    [House4.Text4]="0 120;0 2400;4455;285"
    [House4.Command1]="0 120;0 2760;4455;255"
    [House4.Command2]="0;3240;4695;255"
)

# The pixel sizes of the windows' client areas, from their twips, to tell apart the pages
# that share one caption.
client_px() { echo "$(px "$1") $(px "$2")"; }
SIZE_TITLE=$(client_px 7380 4245)
SIZE_CITY1=$(client_px 4710 3240)
SIZE_CITY2=$(client_px 4680 3600)
SIZE_CITY3=$(client_px 4680 4140)
SIZE_CITY4=$(client_px 4680 6810)
SIZE_HOUSE1=$(client_px 4680 2955)
SIZE_HOUSE2=$(client_px 4680 4350)
SIZE_HOUSE3=$(client_px 4680 3750)
SIZE_HOUSE4=$(client_px 4680 3570)
LAUNCHER_CLIENT_HEIGHT=$(px 7080)
LAUNCHER_CLIENT_WIDTH=$(px 7305)

# click WIN FORM.CONTROL [DY]: a left click in the middle of the named control; on a check box
# or an option button, on its box (the control's rectangle is wider than what takes a click:
# the box and its caption).
click() {
    local entry=${CTL[$2]:-}
    [ -n "$entry" ] || fail "no position known for $2"
    local lefts tops width height dx=""
    IFS=';' read -r lefts tops width height <<<"$entry"
    case ${2#*.} in Check* | Option*) dx=6 ;; esac
    click_twips "$1" "$lefts" "$tops" "$width" "$height" "${3:-0}" "$dx"
}

# fill WIN FORM.CONTROL TEXT: click into a text box, select what it holds and type over it.
fill() {
    click "$1" "$2"
    key ctrl+a
    type_text "$3"
}

# --- the launcher and the title screens ---

LAUNCHER=""
LAUNCHER_DY=0

wait_for_launcher() {
    # The first start may build font caches: a longer bound.
    local E2E_WAIT=$((E2E_WAIT * 3))
    wait_for_window "Brannholt's VSK-Utilities"
    LAUNCHER=$WIN
    [ "$GW" = "$LAUNCHER_CLIENT_WIDTH" ] \
        || fail "the launcher is $GW pixels wide, its client area should be $LAUNCHER_CLIENT_WIDTH"
    # What the window has above its client area is the menu bar.
    LAUNCHER_DY=$((GH - LAUNCHER_CLIENT_HEIGHT))
    [ "$LAUNCHER_DY" -gt 5 ] && [ "$LAUNCHER_DY" -lt 60 ] \
        || fail "the launcher is $GH pixels high: no room for a menu bar above its $LAUNCHER_CLIENT_HEIGHT pixel client area"
}

# wait_for_title_screen: the borderless title screen has no caption; it is the program's
# window of the title screens' size.
TITLE=""
wait_for_title_screen() {
    local w h
    read -r w h <<<"$SIZE_TITLE"
    TITLE=""
    poll "a title screen (${w}x${h} pixels)" _find_title_screen "$w" "$h"
    WIN=$TITLE
    poll "the title screen to settle" _stable
    wait_active "$TITLE" "the title screen"
}

_find_title_screen() {
    local win
    for win in $(xdo search --all --onlyvisible --pid "$APP_PID" --name '' 2>/dev/null); do
        geometry "$win" || continue
        if [ "$GW" = "$1" ] && [ "$GH" = "$2" ]; then
            TITLE=$win
            return 0
        fi
    done
    return 1
}

# farewell_and_exit: Ctrl+Q on the launcher, the farewell message closed, the program gone.
farewell_and_exit() {
    activate "$LAUNCHER"
    key ctrl+q
    wait_for_dialog "Auf Wiedersehen !!!"
    dismiss_dialog
    expect_exit 0
}
