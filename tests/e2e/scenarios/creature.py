# A creature by the mouse: Ctrl+C and a click on the title screen's panel, then Ctrl+C and its
# start button; boxes and check boxes clicked where the form's table puts them, option 6 with a
# special value, the save button.

from creature_sheet import fill_the_creature


def run(t):
    launcher = t.wait_for_launcher()
    # A click on the title screen's bare panel closes it without starting the editor.
    t.key("ctrl+c")
    title = t.wait_for_title_screen()
    t.click(title, "CreaturesTitel.Panel")
    t.wait_gone(title, "the title screen to close")
    t.expect_no_window("VSK-Creatures")
    t.activate(launcher)
    t.key("ctrl+c")
    title = t.wait_for_title_screen()
    t.click(title, "CreaturesTitel.Command1")
    c = t.wait_for_window("VSK-Creatures")

    fill_the_creature(t, c)

    t.click(c, "Creatures.Command1")
    box = t.wait_for_dialog("VSK-Creatures", c)
    t.expect_file("sumpfgeist.txt", "creature.txt")
    t.dismiss_dialog(box)

    # The editor closed by its close box; the launcher ends the program.
    t.wait_active(c, "VSK-Creatures")
    t.click_close_box(c)
    t.expect_no_window("VSK-Creatures")
    t.expect_running()
    t.farewell_and_exit()
    t.expect_file("sumpfgeist.txt", "creature.txt")
    t.expect_folder_holds("sumpfgeist.txt")
