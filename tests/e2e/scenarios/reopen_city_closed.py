# A finished city opened again, a temple changed, and page 3 closed by its close box: the message
# says that the file stays as it was, and it is byte for byte what it was, nothing beside it.

import os

from forms import LAUNCHER_TITLE
from reopening import open_through_the_dialog


def prepare(t):
    with open(os.path.join(t.cwd, "suedhafen.txt"), "wb") as f:
        f.write(t.expected_bytes("city_finished.txt"))


def run(t):
    launcher = t.wait_for_launcher()
    open_through_the_dialog(t, launcher, "suedhafen.txt")
    p = t.wait_for_page("City")
    t.click(p, "City.Command1")
    p = t.wait_for_page("City2", opened=True)
    t.fill(p, "City2.Text1", "Rondra")
    t.click(p, "City2.Command2")
    p = t.wait_for_page("City3", opened=True)
    t.click_close_box(p)
    box = t.wait_for_dialog("VSK-City", p)
    t.expect_icon(box, "info")
    t.dismiss_dialog(box)
    t.expect_no_window("VSK-City")
    t.expect_file("suedhafen.txt", "city_finished.txt")
    t.expect_folder_holds("suedhafen.txt")
    t.wait_for_window(LAUNCHER_TITLE)
    t.farewell_and_exit()
