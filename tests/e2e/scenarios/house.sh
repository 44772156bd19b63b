# A building with two rooms: first the launcher's initial focus and a title screen closed by a
# key; then Ctrl+H, the title screen, the four pages; the finish ends the program by itself.

wait_for_launcher
# The focus starts on the weapon button: Space opens the weapon's title screen; Escape closes it.
key space
wait_for_title_screen
key Escape
wait_active "$LAUNCHER" "the launcher"
expect_running
key ctrl+h
wait_for_title_screen
click "$TITLE" HouseTitel.Command1

wait_for_window "VSK-House" $SIZE_HOUSE1
P=$WIN
type_text "Jörg"
key Tab; type_text "Weißmüller"
key Tab; type_text "muehle"
click "$P" House.Command1

wait_for_window "VSK-House" $SIZE_HOUSE2
P=$WIN
# Tab order: name, purpose, size, location, "Ok", owner, fortification.
type_text "Alte Mühle"
key Tab; type_text "Getreide mahlen"
key Tab; type_text "12 x 8 x 15 Schritt"
key Tab; type_text "Am Bach vor dem Südtor"
key Tab; key Tab; type_text "Müller Grobian"
key Tab; type_text "keine"
click "$P" House2.Command1

wait_for_window "VSK-House" $SIZE_HOUSE3
P=$WIN
type_text "Fachwerk und Bruchstein"
key Tab; type_text "verwittert, aber stattlich"
key Tab; type_text "geschnitztes Mühlrad über der Tür"
key Tab; type_text "bescheiden"
key Tab; type_text "Ein großes Wasserrad treibt zwei Mahlsteine an."
click "$P" House3.Command1

wait_for_window "VSK-House" $SIZE_HOUSE4
P=$WIN
type_text "Mahlstube"
key Tab; type_text "8 x 6 Schritt"
key Tab; type_text "staubig, voller Säcke"
key Tab; type_text "zwei Mahlsteine"
click "$P" House4.Command1
wait_for_dialog "VSK-House" "$P"
dismiss_dialog
wait_active "$P" "page 4"
fill "$P" House4.Text1 "Schlafkammer"
fill "$P" House4.Text2 "4 x 3 Schritt"
fill "$P" House4.Text3 "eng und dunkel"
fill "$P" House4.Text4 "Falltür zum Keller"
click "$P" House4.Command1
wait_for_dialog "VSK-House" "$P"
dismiss_dialog
wait_active "$P" "page 4"
click "$P" House4.Command2
wait_for_dialog "VSK-House" "$P"
# Everything is in the file while the confirmation is shown.
expect_file "muehle.txt" house.txt
dismiss_dialog
expect_exit 0
expect_file "muehle.txt" house.txt
expect_folder_holds "muehle.txt"
