# The house's finish ends the program, but not over another editor's unsaved values: a weapon is
# typed and not saved, a building finished; the question names it, Nein keeps the program and the
# weapon (the house complete all the same); the quit then asks again, and Ja ends it.

from house_sheet import walk_the_house


def run(t):
    launcher = t.wait_for_launcher()
    t.key("ctrl+a")
    title = t.wait_for_title_screen()
    t.click(title, "ArmoryTitel.Command1")
    armory = t.wait_for_window("VSK-Armory")
    t.type_text("Langschwert")

    t.activate(launcher)
    t.key("ctrl+h")
    title = t.wait_for_title_screen()
    t.click(title, "HouseTitel.Command1")
    p = walk_the_house(t)
    t.click(p, "House4.Command2")
    box = t.wait_for_dialog("VSK-House", p)
    t.expect_file("muehle.txt", "house.txt")
    t.dismiss_dialog(box)

    t.answer_end_question(False)
    t.expect_running()
    t.expect_no_window("VSK-House")
    t.wait_for_window("VSK-Armory")
    t.expect_file("muehle.txt", "house.txt")
    t.farewell_and_exit(unsaved=True)
    t.expect_file("muehle.txt", "house.txt")
    t.expect_folder_holds("muehle.txt")
