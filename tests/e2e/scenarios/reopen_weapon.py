# A weapon saved, its editor closed, the report opened again by Ctrl+O and the file dialog: the
# editor comes up filled without its title screen, one value is changed, and the save replaces
# the report without a question.

from reopening import open_through_the_dialog
from weapon_sheet import type_the_weapon


def run(t):
    launcher = t.wait_for_launcher()
    t.key("ctrl+a")
    title = t.wait_for_title_screen()
    t.click(title, "ArmoryTitel.Command1")
    armory = t.wait_for_window("VSK-Armory")

    # As the weapon scenario types it; the report is expected/weapon.txt.
    type_the_weapon(t)
    t.click(armory, "Armory.Command1")
    box = t.wait_for_dialog("Hinweis")
    t.dismiss_dialog(box)
    t.expect_file("Bärenbeißer.txt", "weapon.txt")

    # Closed: the next opening would start empty.
    t.wait_active(armory, "VSK-Armory")
    t.click_close_box(armory)
    t.expect_no_window("VSK-Armory")

    open_through_the_dialog(t, launcher, "Bärenbeißer.txt")
    armory = t.wait_for_window("VSK-Armory")
    t.expect_no_window("ArmoryTitel")
    # The focus starts in Text1; Tab selects the length, which is typed over.
    t.key("Tab"); t.type_text("125 cm")
    t.click(armory, "Armory.Command1")
    box = t.wait_for_dialog("Hinweis")
    t.expect_file("Bärenbeißer.txt", "reopen_weapon.txt")
    t.dismiss_dialog(box)
    t.expect_folder_holds("Bärenbeißer.txt")
    t.farewell_and_exit()
