# The question before a file of another kind is replaced, through the real windows: the house
# wizard given the name of a finished city, and the weapon editor given the name of the user's
# own notes. Nein (Return, the default) writes nothing; Ja replaces.

import os

from reopening import answer_question

NOTES = b"Meine Notizen\r\n"


def prepare(t):
    with open(os.path.join(t.cwd, "Karvensee.txt"), "wb") as f:
        f.write(t.expected_bytes("city_finished.txt"))
    with open(os.path.join(t.cwd, "dolch.txt"), "wb") as f:
        f.write(NOTES)


def file_bytes(t, name):
    with open(os.path.join(t.cwd, name), "rb") as f:
        return f.read()


def run(t):
    launcher = t.wait_for_launcher()
    t.key("ctrl+h")
    title = t.wait_for_title_screen()
    t.click(title, "HouseTitel.Command1")
    page = t.wait_for_page("House")
    t.type_text("Jörg")
    t.key("Tab"); t.type_text("Weißmüller")
    t.key("Tab"); t.type_text("Karvensee")
    t.click(page, "House.Command1")
    box = t.wait_for_dialog("VSK-House", page)
    t.expect_icon(box, "warning")
    answer_question(t, box, yes=False)
    t.expect_file("Karvensee.txt", "city_finished.txt")
    t.wait_active(page, "VSK-House")
    t.click(page, "House.Command1")
    box = t.wait_for_dialog("VSK-House", page)
    answer_question(t, box, yes=True)
    page2 = t.wait_for_page("House2")
    if not file_bytes(t, "Karvensee.txt").startswith(b"******** VSK-HOUSE"):
        t.fail("Ja did not start the house report in Karvensee.txt")
    # Abandoned by closing page 2: the file keeps the house's beginning.
    t.click_close_box(page2)
    t.expect_no_window("VSK-House")

    t.activate(launcher)
    t.key("ctrl+a")
    title = t.wait_for_title_screen()
    t.click(title, "ArmoryTitel.Command1")
    armory = t.wait_for_window("VSK-Armory")
    t.type_text("Dolch")
    t.click(armory, "Armory.Text12")
    t.type_text("dolch")
    t.click(armory, "Armory.Command1")
    box = t.wait_for_dialog("VSK-Armory", armory)
    t.expect_icon(box, "warning")
    answer_question(t, box, yes=False)
    if file_bytes(t, "dolch.txt") != NOTES:
        t.fail("Nein replaced the notes in dolch.txt")
    t.wait_active(armory, "VSK-Armory")
    t.click(armory, "Armory.Command1")
    box = t.wait_for_dialog("VSK-Armory", armory)
    answer_question(t, box, yes=True)
    box = t.wait_for_dialog("Hinweis")
    t.dismiss_dialog(box)
    t.expect_file("dolch.txt", "save_missing_folder.txt")
    t.farewell_and_exit()
