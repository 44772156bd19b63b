# A creature with check boxes of every frame, the special intelligence option with its value and
# a two-line description, saved and its editor closed; opened again by Ctrl+O, one value changed,
# saved: every other line as before.

from creature_sheet import fill_the_creature
from reopening import open_through_the_dialog


def run(t):
    launcher = t.wait_for_launcher()
    t.key("ctrl+c")
    title = t.wait_for_title_screen()
    t.click(title, "CreaturesTitel.Command1")
    c = t.wait_for_window("VSK-Creatures")

    fill_the_creature(t, c)
    t.click(c, "Creatures.Command1")
    box = t.wait_for_dialog("VSK-Creatures", c)
    t.dismiss_dialog(box)
    t.expect_file("sumpfgeist.txt", "creature.txt")
    t.wait_active(c, "VSK-Creatures")
    t.click_close_box(c)
    t.expect_no_window("VSK-Creatures")

    open_through_the_dialog(t, launcher, "sumpfgeist.txt")
    c = t.wait_for_window("VSK-Creatures")
    t.expect_no_window("CreaturesTitel")
    t.fill(c, "Creatures.Text25", "16")
    t.click(c, "Creatures.Command1")
    box = t.wait_for_dialog("VSK-Creatures", c)
    t.expect_file("sumpfgeist.txt", "reopen_creature.txt")
    t.dismiss_dialog(box)
    t.expect_folder_holds("sumpfgeist.txt")
    t.farewell_and_exit()
