# A city with two temples and one business, finished: Ctrl+I, the title screen, the four pages
# in turn (pages told apart by their sizes), a confirmation for each entry and for the end.

wait_for_launcher
key ctrl+i
wait_for_title_screen
click "$TITLE" CityTitel.Command1

wait_for_window "VSK-City" $SIZE_CITY1
P=$WIN
type_text "Südhafen"
key Tab; type_text "12000"
key Tab; type_text "suedhafen"
key Tab; key space          # the focus is on "Ok" now

wait_for_window "VSK-City" $SIZE_CITY2
P=$WIN
type_text "Praios"
key Tab; type_text "groß"
key Tab; type_text "prächtig, goldene Kuppel"
key Tab; type_text "Hochgeweihter Alrik, Novizin Jorinde"
click "$P" City2.Command1
wait_for_dialog "VSK-City" "$P"
dismiss_dialog
wait_active "$P" "page 2"
fill "$P" City2.Text1 "Travia"
fill "$P" City2.Text2 "klein"
fill "$P" City2.Text3 "schlicht"
fill "$P" City2.Text4 "Mutter Gunelde"
click "$P" City2.Command1
wait_for_dialog "VSK-City" "$P"
dismiss_dialog
wait_active "$P" "page 2"
click "$P" City2.Command2

wait_for_window "VSK-City" $SIZE_CITY3
P=$WIN
# Tab order: kind, quality, price, employees, the add button, then the special information.
type_text "Gasthaus „Zum Hammer“"
key Tab; type_text "gut"
key Tab; type_text "mittel"
key Tab; type_text "Wirt Bosper, Magd Hilde"
key Tab; key Tab; type_text "Bestes Bier der Stadt"
click "$P" City3.Command1
wait_for_dialog "VSK-City" "$P"
dismiss_dialog
wait_active "$P" "page 3"
click "$P" City3.Command2

wait_for_window "VSK-City" $SIZE_CITY4
P=$WIN
type_text "An der Mündung des Großen Flusses"
key Tab; type_text "Fürst Halmar"
key Tab; type_text "hoch"
key Tab; type_text "Fischfang und Handel"
key Tab; type_text "mäßig"
key Tab; type_text "Stadtmauer, 40 Gardisten"
key Tab; type_text "Menschen, Zwerge"
key Tab                      # the other particulars stay empty
key Tab; key Tab; type_text "Jörg"   # past the finish button to the first name
key Tab; type_text "Weißmüller"
click "$P" City4.Command1
wait_for_dialog "VSK-City" "$P"
# The report is complete and closed while the message is shown.
expect_file "suedhafen.txt" city_finished.txt
dismiss_dialog
expect_no_window "VSK-City"
expect_running

farewell_and_exit
expect_file "suedhafen.txt" city_finished.txt
expect_folder_holds "suedhafen.txt"
