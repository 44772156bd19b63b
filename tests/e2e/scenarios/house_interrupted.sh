# Two editors side by side and the program's end in the middle of a building: the weapon editor
# cannot take the file the building is being written into (a warning, the building's file
# untouched), saves under its own name, and Ctrl+Q on page 3 leaves the building's report with
# the blocks written so far and no author line.

wait_for_launcher
key ctrl+h
wait_for_title_screen
click "$TITLE" HouseTitel.Command1
wait_for_window "VSK-House" $SIZE_HOUSE1
P=$WIN
type_text "Jörg"
key Tab; type_text "Weißmüller"
key Tab; type_text "turm"
click "$P" House.Command1
wait_for_window "VSK-House" $SIZE_HOUSE2
P=$WIN
type_text "Wachturm"
click "$P" House2.Command1
wait_for_window "VSK-House" $SIZE_HOUSE3
P=$WIN
expect_file "turm.txt" house_interrupted.txt

activate "$LAUNCHER"
key ctrl+a
wait_for_title_screen
click "$TITLE" ArmoryTitel.Command1
wait_for_window "VSK-Armory"
ARMORY=$WIN
type_text "Speer"
click "$ARMORY" Armory.Text12
type_text "turm"
click "$ARMORY" Armory.Command1
wait_for_dialog "VSK-Armory" "$ARMORY"
dismiss_dialog
expect_file "turm.txt" house_interrupted.txt
expect_folder_holds "turm.txt"

wait_active "$ARMORY" "VSK-Armory"
fill "$ARMORY" Armory.Text12 "speer"
click "$ARMORY" Armory.Command1
wait_for_dialog "Hinweis"
dismiss_dialog
expect_file "speer.txt" weapon_beside_house.txt

farewell_and_exit
expect_file "turm.txt" house_interrupted.txt
expect_file "speer.txt" weapon_beside_house.txt
expect_folder_holds "speer.txt" "turm.txt"
