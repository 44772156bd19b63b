# The creature of expected/creature.txt, filled by the mouse into a fresh creature editor: boxes
# and check boxes clicked where the form's table puts them (one ticked and cleared again, which
# writes no sentence), option 6 with its special value, a two-line description, the file name
# "sumpfgeist". Shared by the scenarios that need that creature saved.


def fill_the_creature(t, c):
    # The focus starts in the description.
    t.type_text("Ein bleiches Leuchten über dem Moor.\nEr lockt Wanderer ins Verderben.")
    t.fill(c, "Creatures.Text6", "Sumpfgeist von Mühlbach")
    t.click(c, "Creatures.Check2")
    t.click(c, "Creatures.Check3")
    t.fill(c, "Creatures.Text31", "Nebelbänke")
    t.click(c, "Creatures.Check10")
    t.click(c, "Creatures.Check11")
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
