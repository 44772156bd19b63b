# A creature by the mouse: Ctrl+C and a click on the title screen's panel, then Ctrl+C and its
# start button; boxes and check boxes clicked where the form's table puts them, option 6 with a
# special value, the save button.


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

    # The focus starts in the description.
    t.type_text("Ein bleiches Leuchten über dem Moor.\nEr lockt Wanderer ins Verderben.")
    t.fill(c, "Creatures.Text6", "Sumpfgeist von Mühlbach")
    t.click(c, "Creatures.Check2")
    t.click(c, "Creatures.Check3")
    t.fill(c, "Creatures.Text31", "Nebelbänke")
    t.click(c, "Creatures.Check10")
    t.click(c, "Creatures.Check11")
    # Ticked and cleared again: no sentence.
    t.click(c, "Creatures.Check13")
    t.click(c, "Creatures.Check13")
    t.click(c, "Creatures.Check15")
    t.fill(c, "Creatures.Text29", "Kann durch Wände gleiten")
    t.click(c, "Creatures.Option2")
    t.click(c, "Creatures.Option6")
    for control, text in (("Text5", "12"), ("Text2", "1,80 m"), ("Text3", "schnell"), ("Text4", "3"),
                          ("Text20", "45"), ("Text24", "20"), ("Text7", "Eisige Berührung"),
                          ("Text11", "1W+2"), ("Text15", "14"), ("Text19", "0"), ("Text23", "2"),
                          ("Text21", "18"), ("Text22", "35"), ("Text25", "15"), ("Text27", "Grete"),
                          ("Text28", "Großmann"), ("Text26", "sumpfgeist")):
        t.fill(c, f"Creatures.{control}", text)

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
