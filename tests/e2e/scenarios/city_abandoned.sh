# A city abandoned by closing page 3 (Alt+F4): the report keeps what was written. Starting the
# wizard again shows page 1 with the values typed before; its "Ok" starts the file afresh, and
# closing page 2 by its close box abandons that one too. Closing the launcher then leaves no
# window, and the program ends although page 1 is still loaded.

wait_for_launcher
key ctrl+i
wait_for_title_screen
click "$TITLE" CityTitel.Command1

wait_for_window "VSK-City" $SIZE_CITY1
P=$WIN
type_text "Nordwacht"
key Tab; type_text "800"
key Tab; type_text "nordwacht"
click "$P" City.Command1

wait_for_window "VSK-City" $SIZE_CITY2
P=$WIN
type_text "Rondra"
key Tab; type_text "mittel"
key Tab; type_text "wehrhaft"
key Tab; type_text "Schwertschwester Ailsa"
# The same temple twice: the boxes keep their text.
for _ in 1 2; do
    click "$P" City2.Command1
    wait_for_dialog "VSK-City" "$P"
    dismiss_dialog
    wait_active "$P" "page 2"
done
click "$P" City2.Command2

wait_for_window "VSK-City" $SIZE_CITY3
P=$WIN
type_text "Schmiede"
key alt+F4
expect_no_window "VSK-City"
expect_running
expect_file "nordwacht.txt" city_abandoned.txt

# Again from the launcher: the hidden page 1 comes back with its values.
activate "$LAUNCHER"
key ctrl+i
wait_for_title_screen
click "$TITLE" CityTitel.Command1
wait_for_window "VSK-City" $SIZE_CITY1
P=$WIN
click "$P" City.Command1
wait_for_window "VSK-City" $SIZE_CITY2
P=$WIN
expect_file "nordwacht.txt" city_abandoned_restarted.txt
click_close_box "$P"
expect_no_window "VSK-City"
expect_running
expect_file "nordwacht.txt" city_abandoned_restarted.txt

# Page 1 stays loaded but hidden: with the launcher closed no window is left, and the program ends.
activate "$LAUNCHER"
click_close_box "$LAUNCHER"
expect_exit 0
expect_file "nordwacht.txt" city_abandoned_restarted.txt
expect_folder_holds "nordwacht.txt"
