# A weapon saved into a folder that does not exist: a warning, nothing created, the form keeps
# its values and the program runs on; the corrected name then saves. The launcher and then the
# editor are closed through the window manager, and the program ends with its last window.

from forms import LAUNCHER_TITLE


def run(t):
    launcher = t.wait_for_launcher()
    t.click(launcher, "Manager.Command1", t.launcher_dy)
    title = t.wait_for_title_screen()
    t.click(title, "ArmoryTitel.Command1")
    armory = t.wait_for_window("VSK-Armory")

    t.type_text("Dolch")
    t.click(armory, "Armory.Text12")
    t.type_text("gibt-es-nicht/dolch")
    t.click(armory, "Armory.Command1")
    box = t.wait_for_dialog("VSK-Armory", armory)
    t.expect_icon(box, "warning")
    t.dismiss_dialog(box)
    t.expect_folder_holds()
    t.expect_running()

    t.wait_active(armory, "VSK-Armory")
    t.fill(armory, "Armory.Text12", "dolch")
    t.click(armory, "Armory.Command1")
    box = t.wait_for_dialog("Hinweis")
    t.expect_icon(box, "info")
    t.dismiss_dialog(box)
    t.expect_file("dolch.txt", "save_missing_folder.txt")
    t.expect_folder_holds("dolch.txt")

    # The launcher's close box ends nothing while the editor is open; the editor's Alt+F4, the
    # last window, ends the program.
    t.activate(launcher)
    t.click_close_box(launcher)
    t.expect_no_window(LAUNCHER_TITLE)
    t.expect_running()
    t.activate(armory)
    t.key("alt+F4")
    t.expect_exit(0)
    t.expect_folder_holds("dolch.txt")
