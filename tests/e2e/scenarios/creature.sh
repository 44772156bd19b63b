# A creature by the mouse: Ctrl+C and a click on the title screen's panel, then Ctrl+C and its
# start button; boxes and check boxes clicked where the form's table puts them, option 6 with a
# special value, the save button.

wait_for_launcher
# A click on the title screen's bare panel closes it without starting the editor.
key ctrl+c
wait_for_title_screen
click "$TITLE" CreaturesTitel.Panel
poll "the title screen to close" eval '! xwininfo -id "$TITLE" 2>/dev/null | grep -q IsViewable'
expect_no_window "VSK-Creatures"
activate "$LAUNCHER"
key ctrl+c
wait_for_title_screen
click "$TITLE" CreaturesTitel.Command1
wait_for_window "VSK-Creatures"
C=$WIN

# The focus starts in the description.
type_text $'Ein bleiches Leuchten über dem Moor.\nEr lockt Wanderer ins Verderben.'
fill "$C" Creatures.Text6 "Sumpfgeist von Mühlbach"
click "$C" Creatures.Check2
click "$C" Creatures.Check3
fill "$C" Creatures.Text31 "Nebelbänke"
click "$C" Creatures.Check10
click "$C" Creatures.Check11
# Ticked and cleared again: no sentence.
click "$C" Creatures.Check13
click "$C" Creatures.Check13
click "$C" Creatures.Check15
fill "$C" Creatures.Text29 "Kann durch Wände gleiten"
click "$C" Creatures.Option2
click "$C" Creatures.Option6
fill "$C" Creatures.Text5 "12"
fill "$C" Creatures.Text2 "1,80 m"
fill "$C" Creatures.Text3 "schnell"
fill "$C" Creatures.Text4 "3"
fill "$C" Creatures.Text20 "45"
fill "$C" Creatures.Text24 "20"
fill "$C" Creatures.Text7 "Eisige Berührung"
fill "$C" Creatures.Text11 "1W+2"
fill "$C" Creatures.Text15 "14"
fill "$C" Creatures.Text19 "0"
fill "$C" Creatures.Text23 "2"
fill "$C" Creatures.Text21 "18"
fill "$C" Creatures.Text22 "35"
fill "$C" Creatures.Text25 "15"
fill "$C" Creatures.Text27 "Grete"
fill "$C" Creatures.Text28 "Großmann"
fill "$C" Creatures.Text26 "sumpfgeist"

click "$C" Creatures.Command1
wait_for_dialog "VSK-Creatures" "$C"
expect_file "sumpfgeist.txt" creature.txt
dismiss_dialog

# The editor closed by its close box; the launcher ends the program.
wait_active "$C" "VSK-Creatures"
click_close_box "$C"
expect_no_window "VSK-Creatures"
expect_running
farewell_and_exit
expect_file "sumpfgeist.txt" creature.txt
expect_folder_holds "sumpfgeist.txt"
