# A weapon over the keyboard: the help message, Ctrl+A, the title screen's start button, every field in the tab
# order (umlauts, a two-line description, the category with the TAB in its list entry, check
# boxes by Space), the save button, the confirmation, then Ctrl+Q and the farewell.

wait_for_launcher
# The help message (Ctrl+N) shares the launcher's title and changes nothing.
key ctrl+n
wait_for_dialog "Brannholt's VSK-Utilities" "$LAUNCHER"
dismiss_dialog
wait_active "$LAUNCHER" "the launcher"
expect_folder_holds
key ctrl+a
wait_for_title_screen
click "$TITLE" ArmoryTitel.Command1
wait_for_window "VSK-Armory"
ARMORY=$WIN

# The focus starts in Text1; Tab visits the boxes in their tab order.
type_text "Zwergische Streitaxt „Bärenbeißer“"
key Tab; type_text "120 cm"
key Tab; type_text "80"
key Tab; type_text $'Eine schwere Axt aus Zwergenstahl.\nDer Griff ist mit Leder umwickelt.'
key Tab; type_text "2"
key Tab; type_text "4"
key Tab; type_text "3"
key Tab; type_text "5"
key Tab; type_text "3"
# Combo1: to the end of the sorted list, then up to "Scharfe Hiebwaffen" (entry 6 of 14).
key Tab
for _ in $(seq 14); do key Down; done
for _ in $(seq 8); do key Up; done
key Tab                 # Check1 "Nur für Privilegierte" stays clear
key Tab; key space      # Check2 "Magische Waffe"
key Tab                 # Check3
key Tab; key space      # Check4 "Nur für Zwerge"
key Tab                 # Check5
key Tab; key space      # Check6 "Zweihandwaffe"
key Tab; key space      # Check7 "Einzigartige Waffe"
key Tab; type_text "450"
key Tab; type_text $'Nur bei Schmieden in Dorngrimm erhältlich.\nHändler an der Straße verlangen einen Nachweis.'
# The save button is still disabled, so Tab goes on to the file name.
key Tab; type_text "Bärenbeißer"
key Tab; type_text "7"
key Tab                 # Check8 "Unzerstörbar" stays clear
key Tab; key space      # Check9 "Verbotene bzw. illegale Waffe"
key Tab; type_text "Jörg"
key Tab; type_text "Weißmüller"

click "$ARMORY" Armory.Command1
wait_for_dialog "Hinweis"
# The confirmation comes after the report is complete.
expect_file "Bärenbeißer.txt" weapon.txt
dismiss_dialog
expect_folder_holds "Bärenbeißer.txt"

farewell_and_exit
expect_file "Bärenbeißer.txt" weapon.txt
