# A weapon saved into a folder that does not exist: a warning, nothing created, the form keeps
# its values and the program runs on; the corrected name then saves. The launcher and then the
# editor are closed through the window manager, and the program ends with its last window.

wait_for_launcher
click "$LAUNCHER" Manager.Command1 "$LAUNCHER_DY"
wait_for_title_screen
click "$TITLE" ArmoryTitel.Command1
wait_for_window "VSK-Armory"
ARMORY=$WIN

type_text "Dolch"
click "$ARMORY" Armory.Text12
type_text "gibt-es-nicht/dolch"
click "$ARMORY" Armory.Command1
wait_for_dialog "VSK-Armory" "$ARMORY"
dismiss_dialog
expect_folder_holds
expect_running

wait_active "$ARMORY" "VSK-Armory"
fill "$ARMORY" Armory.Text12 "dolch"
click "$ARMORY" Armory.Command1
wait_for_dialog "Hinweis"
dismiss_dialog
expect_file "dolch.txt" save_missing_folder.txt
expect_folder_holds "dolch.txt"

# The launcher's close box ends nothing while the editor is open; the editor's Alt+F4, the last
# window, ends the program.
activate "$LAUNCHER"
click_close_box "$LAUNCHER"
expect_no_window "Brannholt's VSK-Utilities"
expect_running
activate "$ARMORY"
key alt+F4
expect_exit 0
expect_folder_holds "dolch.txt"
