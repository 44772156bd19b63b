# A finished city opened again by Ctrl+O: its wizard comes up at page 1 with every box filled and
# no title screen; on page 2 the second temple is changed, on page 3 the one business is removed
# and another added, page 4 is left as it was. The file stays as it was until "Stadt
# fertigstellen" replaces it with the new report.

import os

from city_sheet import add_business
from reopening import open_through_the_dialog


def prepare(t):
    with open(os.path.join(t.cwd, "suedhafen.txt"), "wb") as f:
        f.write(t.expected_bytes("city_finished.txt"))


def run(t):
    launcher = t.wait_for_launcher()
    open_through_the_dialog(t, launcher, "suedhafen.txt")
    p = t.wait_for_page("City")
    t.expect_no_window("CityTitel")
    t.click(p, "City.Command1")

    p = t.wait_for_page("City2", opened=True)
    t.click(p, "City2.EntryNext")
    t.fill(p, "City2.Text2", "mittelgroß")
    t.click(p, "City2.Command2")

    p = t.wait_for_page("City3", opened=True)
    t.click(p, "City3.EntryRemove")
    add_business(t, p, "Schmiede", "sehr gut", "hoch", "Schmiedet auch Rüstungen", "Meister Ugo")
    t.click(p, "City3.Command2")

    p = t.wait_for_page("City4")
    # Nothing reaches the file before the finish.
    t.expect_file("suedhafen.txt", "city_finished.txt")
    t.click(p, "City4.Command1")
    box = t.wait_for_dialog("VSK-City", p)
    t.expect_file("suedhafen.txt", "reopen_city.txt")
    t.dismiss_dialog(box)
    t.expect_no_window("VSK-City")
    t.expect_folder_holds("suedhafen.txt")
    t.farewell_and_exit()
