# The building of expected/house.txt, typed into the house wizard from its page 1 to its page 4
# with both rooms added; shared by the scenarios that need that building.


def walk_the_house(t):
    """From page 1 (shown) up to page 4 with both rooms added; returns page 4."""
    p = t.wait_for_page("House")
    t.type_text("Jörg")
    t.key("Tab"); t.type_text("Weißmüller")
    t.key("Tab"); t.type_text("muehle")
    t.click(p, "House.Command1")

    p = t.wait_for_page("House2")
    # Tab order: name, purpose, size, location, "Ok", owner, fortification.
    t.type_text("Alte Mühle")
    t.key("Tab"); t.type_text("Getreide mahlen")
    t.key("Tab"); t.type_text("12 x 8 x 15 Schritt")
    t.key("Tab"); t.type_text("Am Bach vor dem Südtor")
    t.key("Tab"); t.key("Tab"); t.type_text("Müller Grobian")
    t.key("Tab"); t.type_text("keine")
    t.click(p, "House2.Command1")

    p = t.wait_for_page("House3")
    t.type_text("Fachwerk und Bruchstein")
    t.key("Tab"); t.type_text("verwittert, aber stattlich")
    t.key("Tab"); t.type_text("geschnitztes Mühlrad über der Tür")
    t.key("Tab"); t.type_text("bescheiden")
    t.key("Tab"); t.type_text("Ein großes Wasserrad treibt zwei Mahlsteine an.")
    t.click(p, "House3.Command1")

    p = t.wait_for_page("House4")
    t.type_text("Mahlstube")
    t.key("Tab"); t.type_text("8 x 6 Schritt")
    t.key("Tab"); t.type_text("staubig, voller Säcke")
    t.key("Tab"); t.type_text("zwei Mahlsteine")
    t.click(p, "House4.Command1")
    box = t.wait_for_dialog("VSK-House", p)
    t.dismiss_dialog(box)
    t.wait_active(p, "page 4")
    t.fill(p, "House4.Text1", "Schlafkammer")
    t.fill(p, "House4.Text2", "4 x 3 Schritt")
    t.fill(p, "House4.Text3", "eng und dunkel")
    t.fill(p, "House4.Text4", "Falltür zum Keller")
    t.click(p, "House4.Command1")
    box = t.wait_for_dialog("VSK-House", p)
    t.dismiss_dialog(box)
    t.wait_active(p, "page 4")
    return p
