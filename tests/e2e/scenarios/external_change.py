# A weapon saved, then its file changed behind the editor's back as a text editor would: the save
# asks first and Nein writes nothing; opening the file again asks whether to load it, Nein keeps
# the form and Ja loads it; saved after the Ja it asks nothing and writes the file's own bytes.
# And the file dialog keeps no settings in the home folder.

import os

from reopening import answer_question, open_through_the_dialog
from weapon_sheet import type_the_weapon

NAME = "Bärenbeißer.txt"


def file_bytes(t):
    with open(os.path.join(t.cwd, NAME), "rb") as f:
        return f.read()


def edit_behind_the_back(t, old, new):
    data = file_bytes(t)
    if old not in data:
        t.fail(f"{NAME} holds no {old!r} to change")
    data = data.replace(old, new, 1)
    with open(os.path.join(t.cwd, NAME), "wb") as f:
        f.write(data)
    return data


def save_expecting_question(t, armory, yes):
    t.click(armory, "Armory.Command1")
    box = t.wait_for_dialog("VSK-Armory", armory)
    t.expect_icon(box, "warning")
    answer_question(t, box, yes)


def run(t):
    launcher = t.wait_for_launcher()
    t.key("ctrl+a")
    title = t.wait_for_title_screen()
    t.click(title, "ArmoryTitel.Command1")
    armory = t.wait_for_window("VSK-Armory")
    type_the_weapon(t)
    t.click(armory, "Armory.Command1")
    t.dismiss_dialog(t.wait_for_dialog("Hinweis"))
    t.expect_file(NAME, "weapon.txt")

    edited = edit_behind_the_back(t, b"120 cm", b"135 cm")
    # The save asks first; Nein, the default, writes nothing.
    t.wait_active(armory, "VSK-Armory")
    save_expecting_question(t, armory, yes=False)
    if file_bytes(t) != edited:
        t.fail("Nein to the question before replacing a changed file still changed it")
    t.wait_active(armory, "VSK-Armory")

    # Opened again: the question whether to load it; Nein leaves the form as it was.
    open_through_the_dialog(t, launcher, NAME)
    box = t.wait_for_dialog("VSK-Armory", armory)
    t.expect_icon(box, "warning")
    answer_question(t, box, yes=False)
    t.wait_active(armory, "VSK-Armory")
    # Ja loads the file: the form holds its values, so the save asks nothing and writes its bytes.
    open_through_the_dialog(t, launcher, NAME)
    box = t.wait_for_dialog("VSK-Armory", armory)
    answer_question(t, box, yes=True)
    t.wait_active(armory, "VSK-Armory")
    t.click(armory, "Armory.Command1")
    t.dismiss_dialog(t.wait_for_dialog("Hinweis"))
    if file_bytes(t) != edited:
        t.fail("the weapon loaded from the changed file did not save to the same bytes")

    # Changed once more: Ja replaces it with the form's weapon.
    edit_behind_the_back(t, b"135 cm", b"140 cm")
    t.wait_active(armory, "VSK-Armory")
    save_expecting_question(t, armory, yes=True)
    t.dismiss_dialog(t.wait_for_dialog("Hinweis"))
    if file_bytes(t) != edited:
        t.fail("Ja to the question did not write the form's weapon")
    t.expect_folder_holds(NAME)
    t.farewell_and_exit()

    # The program keeps no settings: the file dialog wrote nothing into the home folder.
    config = os.path.join(t.program.home, ".config")
    written = [os.path.join(d, n) for d, _, names in os.walk(config) for n in names]
    if written:
        t.fail("the program wrote settings into its home folder: " + ", ".join(written))
