# A weapon over the keyboard: the help message, Ctrl+A, the title screen's start button, every
# field in the tab order (umlauts, a two-line description, the category with the TAB in its list
# entry, check boxes by Space), the save button, the confirmation, then Ctrl+Q and the farewell.

from forms import LAUNCHER_TITLE
from weapon_sheet import type_the_weapon


def run(t):
    launcher = t.wait_for_launcher()
    # The help message (Ctrl+N) shares the launcher's title and changes nothing.
    t.key("ctrl+n")
    box = t.wait_for_dialog(LAUNCHER_TITLE, launcher)
    t.dismiss_dialog(box)
    t.wait_active(launcher, "the launcher")
    t.expect_folder_holds()
    t.key("ctrl+a")
    title = t.wait_for_title_screen()
    t.click(title, "ArmoryTitel.Command1")
    armory = t.wait_for_window("VSK-Armory")

    type_the_weapon(t)

    t.click(armory, "Armory.Command1")
    box = t.wait_for_dialog("Hinweis")
    # The confirmation comes after the report is complete.
    t.expect_file("Bärenbeißer.txt", "weapon.txt")
    t.dismiss_dialog(box)
    t.expect_folder_holds("Bärenbeißer.txt")

    t.farewell_and_exit()
    t.expect_file("Bärenbeißer.txt", "weapon.txt")
