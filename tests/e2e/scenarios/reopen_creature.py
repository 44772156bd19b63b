# A creature with check boxes of every frame, the special intelligence option with its value and
# a two-line description, saved and its editor closed; opened again by Ctrl+O, one value changed,
# saved: every other line as before.

from reopening import open_through_the_dialog


def run(t):
    launcher = t.wait_for_launcher()
    t.key("ctrl+c")
    title = t.wait_for_title_screen()
    t.click(title, "CreaturesTitel.Command1")
    c = t.wait_for_window("VSK-Creatures")

    # As the creature scenario fills it; the report is expected/creature.txt.
    t.type_text("Ein bleiches Leuchten über dem Moor.\nEr lockt Wanderer ins Verderben.")
    t.fill(c, "Creatures.Text6", "Sumpfgeist von Mühlbach")
    t.click(c, "Creatures.Check2")
    t.click(c, "Creatures.Check3")
    t.fill(c, "Creatures.Text31", "Nebelbänke")
    t.click(c, "Creatures.Check10")
    t.click(c, "Creatures.Check11")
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
