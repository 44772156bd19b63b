# "vsk-utilities suedhafen.txt" with a finished city: the program starts with the city wizard's
# page 1 filled beside the launcher, no title screen; Ok brings up page 2 with its temples, and
# its close leaves the file as it was.

import os


def prepare(t):
    with open(os.path.join(t.cwd, "suedhafen.txt"), "wb") as f:
        f.write(t.expected_bytes("city_finished.txt"))
    t.program.arguments = ["suedhafen.txt"]


def run(t):
    t.wait_for_launcher()
    p = t.wait_for_page("City")
    t.expect_no_window("CityTitel")
    t.click(p, "City.Command1")
    p = t.wait_for_page("City2", opened=True)
    t.click_close_box(p)
    box = t.wait_for_dialog("VSK-City", p)
    t.dismiss_dialog(box)
    t.expect_no_window("VSK-City")
    t.expect_file("suedhafen.txt", "city_finished.txt")
    t.expect_folder_holds("suedhafen.txt")
    t.farewell_and_exit()
