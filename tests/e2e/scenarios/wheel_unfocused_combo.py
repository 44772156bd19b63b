# The wheel over the weapon's category while the name box has the focus changes nothing: the
# report carries no category.


def run(t):
    t.wait_for_launcher()
    t.key("ctrl+a")
    title = t.wait_for_title_screen()
    t.click(title, "ArmoryTitel.Command1")
    armory = t.wait_for_window("VSK-Armory")
    t.type_text("Dolch")
    for notches in (-2, -3, 1):
        t.wheel(armory, "Armory.Combo1", notches)
    t.click(armory, "Armory.Text12")
    t.type_text("dolch")
    t.click(armory, "Armory.Command1")
    box = t.wait_for_dialog("Hinweis")
    t.dismiss_dialog(box)
    t.expect_file("dolch.txt", "save_missing_folder.txt")
    t.farewell_and_exit()
