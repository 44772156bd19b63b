# A finished building opened again by Ctrl+O: its wizard at page 1 filled (the names from the
# author line), pages 2 and 3 filled and passed, on page 4 the first room changed, the second
# removed (by the keyboard) and a new one added; the finish replaces the file and ends the
# program as always.

import os

from reopening import open_through_the_dialog


def prepare(t):
    with open(os.path.join(t.cwd, "muehle.txt"), "wb") as f:
        f.write(t.expected_bytes("house.txt"))


def run(t):
    launcher = t.wait_for_launcher()
    open_through_the_dialog(t, launcher, "muehle.txt")
    p = t.wait_for_page("House")
    t.expect_no_window("HouseTitel")
    t.click(p, "House.Command1")
    p = t.wait_for_page("House2")
    t.click(p, "House2.Command1")
    p = t.wait_for_page("House3")
    t.click(p, "House3.Command1")

    p = t.wait_for_page("House4", opened=True)
    t.fill(p, "House4.Text4", "zwei Mahlsteine, einer gesprungen")
    # The strip by the keyboard: past "Raum hinzufügen" and "Gebäude fertigstellen" to ">" (the
    # disabled "<" takes no focus), Space; then "Entfernen", Space.
    t.key("Tab", "Tab", "Tab", "space")
    t.key("Tab", "space")
    t.fill(p, "House4.Text1", "Keller")
    t.fill(p, "House4.Text2", "8 x 6 Schritt")
    t.fill(p, "House4.Text3", "feucht")
    t.fill(p, "House4.Text4", "Vorräte")
    t.click(p, "House4.Command1")
    box = t.wait_for_dialog("VSK-House", p)
    t.dismiss_dialog(box)
    t.wait_active(p, "page 4")
    t.expect_file("muehle.txt", "house.txt")

    t.click(p, "House4.Command2")
    box = t.wait_for_dialog("VSK-House", p)
    t.expect_file("muehle.txt", "reopen_house.txt")
    t.dismiss_dialog(box)
    t.expect_exit(0)
    t.expect_file("muehle.txt", "reopen_house.txt")
    t.expect_folder_holds("muehle.txt")
