# A building with two rooms: first the launcher's initial focus and a title screen closed by a
# key; then Ctrl+H, the title screen, the four pages; the finish ends the program by itself.

from house_sheet import walk_the_house


def run(t):
    launcher = t.wait_for_launcher()
    # The focus starts on the weapon button: Space opens the weapon's title screen; Escape closes it.
    t.key("space")
    t.wait_for_title_screen()
    t.key("Escape")
    t.wait_active(launcher, "the launcher")
    t.expect_running()
    t.key("ctrl+h")
    title = t.wait_for_title_screen()
    t.click(title, "HouseTitel.Command1")

    p = walk_the_house(t)
    t.click(p, "House4.Command2")
    box = t.wait_for_dialog("VSK-House", p)
    # Everything is in the file while the confirmation is shown.
    t.expect_file("muehle.txt", "house.txt")
    t.dismiss_dialog(box)
    t.expect_exit(0)
    t.expect_file("muehle.txt", "house.txt")
    t.expect_folder_holds("muehle.txt")
