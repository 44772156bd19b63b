# The city that city_finished.py types, page by page, for the scenarios that stop it on the way
# and go on with it: the pages it gives are those of expected/city_finished.txt.


def type_page1(t):
    t.wait_for_page("City")
    t.type_text("Südhafen")
    t.key("Tab"); t.type_text("12000")
    t.key("Tab"); t.type_text("suedhafen")
    t.key("Tab"); t.key("space")     # the focus is on "Ok" now


def add_temple(t, p, deity, size, splendour, consecrated):
    t.fill(p, "City2.Text1", deity)
    t.fill(p, "City2.Text2", size)
    t.fill(p, "City2.Text3", splendour)
    t.fill(p, "City2.Text4", consecrated)
    t.click(p, "City2.Command1")
    box = t.wait_for_dialog("VSK-City", p)
    t.dismiss_dialog(box)
    t.wait_active(p, "page 2")


def add_temples(t, p):
    add_temple(t, p, "Praios", "groß", "prächtig, goldene Kuppel", "Hochgeweihter Alrik, Novizin Jorinde")
    add_temple(t, p, "Travia", "klein", "schlicht", "Mutter Gunelde")


def add_business(t, p, kind, quality, price, special, employees):
    t.fill(p, "City3.Text1", kind)
    t.fill(p, "City3.Text2", quality)
    t.fill(p, "City3.Text3", price)
    t.fill(p, "City3.Text4", employees)
    t.fill(p, "City3.Text5", special)
    t.click(p, "City3.Command1")
    box = t.wait_for_dialog("VSK-City", p)
    t.dismiss_dialog(box)
    t.wait_active(p, "page 3")


def add_the_inn(t, p):
    add_business(t, p, "Gasthaus „Zum Hammer“", "gut", "mittel", "Bestes Bier der Stadt", "Wirt Bosper, Magd Hilde")


def type_page4(t, p):
    """Page 4 just shown, its focus in the first box."""
    t.type_text("An der Mündung des Großen Flusses")
    t.key("Tab"); t.type_text("Fürst Halmar")
    t.key("Tab"); t.type_text("hoch")
    t.key("Tab"); t.type_text("Fischfang und Handel")
    t.key("Tab"); t.type_text("mäßig")
    t.key("Tab"); t.type_text("Stadtmauer, 40 Gardisten")
    t.key("Tab"); t.type_text("Menschen, Zwerge")
    t.key("Tab")                     # the other particulars stay empty
    t.key("Tab"); t.key("Tab"); t.type_text("Jörg")   # past the finish button to the first name
    t.key("Tab"); t.type_text("Weißmüller")


def finish(t, p, name, expected):
    """The finish button, the file complete while its confirmation is shown, no page left."""
    t.click(p, "City4.Command1")
    box = t.wait_for_dialog("VSK-City", p)
    t.expect_file(name, expected)
    t.dismiss_dialog(box)
    t.expect_no_window("VSK-City")
