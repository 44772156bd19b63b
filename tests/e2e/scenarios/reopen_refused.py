# Files that are no report or a broken one, opened by Ctrl+O while the weapon editor holds values:
# a warning naming the file, and the editor's values saved afterwards are untouched.

import os

from forms import LAUNCHER_TITLE
from reopening import open_through_the_dialog


def prepare(t):
    with open(os.path.join(t.cwd, "Notizen.txt"), "wb") as f:
        f.write(b"Einkaufsliste\r\nBrot\r\n")
    # A city cut inside its opening block, before anything a wizard could go on with.
    with open(os.path.join(t.cwd, "Karvensee.txt"), "wb") as f:
        f.write(t.expected_bytes("city_finished.txt").replace(b"EINWOHNERZAHL", b"Einwohner"))


def run(t):
    launcher = t.wait_for_launcher()
    t.click(launcher, "Manager.Command1", t.launcher_dy)
    title = t.wait_for_title_screen()
    t.click(title, "ArmoryTitel.Command1")
    armory = t.wait_for_window("VSK-Armory")
    t.type_text("Dolch")
    t.click(armory, "Armory.Text12")
    t.type_text("dolch")

    for name in ("Notizen.txt", "Karvensee.txt"):
        open_through_the_dialog(t, launcher, name)
        box = t.wait_for_dialog(LAUNCHER_TITLE, launcher)
        t.expect_icon(box, "warning")
        t.dismiss_dialog(box)
        t.expect_no_window("VSK-Creatures")

    t.activate(armory)
    t.click(armory, "Armory.Command1")
    box = t.wait_for_dialog("Hinweis")
    t.dismiss_dialog(box)
    t.expect_file("dolch.txt", "save_missing_folder.txt")
    with open(os.path.join(t.cwd, "Karvensee.txt"), "rb") as f:
        if f.read() != t.expected_bytes("city_finished.txt").replace(b"EINWOHNERZAHL", b"Einwohner"):
            t.fail("the broken city was changed")
    t.expect_folder_holds("dolch.txt", "Karvensee.txt", "Notizen.txt")
    t.farewell_and_exit()
