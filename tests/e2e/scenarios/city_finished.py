# A city with two temples and one business, finished: Ctrl+I, the title screen, the four pages
# in turn (pages told apart by their sizes), a confirmation for each entry and for the end.


def run(t):
    t.wait_for_launcher()
    t.key("ctrl+i")
    title = t.wait_for_title_screen()
    t.click(title, "CityTitel.Command1")

    t.wait_for_page("City")
    t.type_text("Südhafen")
    t.key("Tab"); t.type_text("12000")
    t.key("Tab"); t.type_text("suedhafen")
    t.key("Tab"); t.key("space")     # the focus is on "Ok" now

    p = t.wait_for_page("City2")
    t.type_text("Praios")
    t.key("Tab"); t.type_text("groß")
    t.key("Tab"); t.type_text("prächtig, goldene Kuppel")
    t.key("Tab"); t.type_text("Hochgeweihter Alrik, Novizin Jorinde")
    t.click(p, "City2.Command1")
    box = t.wait_for_dialog("VSK-City", p)
    t.dismiss_dialog(box)
    t.wait_active(p, "page 2")
    t.fill(p, "City2.Text1", "Travia")
    t.fill(p, "City2.Text2", "klein")
    t.fill(p, "City2.Text3", "schlicht")
    t.fill(p, "City2.Text4", "Mutter Gunelde")
    t.click(p, "City2.Command1")
    box = t.wait_for_dialog("VSK-City", p)
    t.dismiss_dialog(box)
    t.wait_active(p, "page 2")
    t.click(p, "City2.Command2")

    p = t.wait_for_page("City3")
    # Tab order: kind, quality, price, employees, the add button, then the special information.
    t.type_text("Gasthaus „Zum Hammer“")
    t.key("Tab"); t.type_text("gut")
    t.key("Tab"); t.type_text("mittel")
    t.key("Tab"); t.type_text("Wirt Bosper, Magd Hilde")
    t.key("Tab"); t.key("Tab"); t.type_text("Bestes Bier der Stadt")
    t.click(p, "City3.Command1")
    box = t.wait_for_dialog("VSK-City", p)
    t.dismiss_dialog(box)
    t.wait_active(p, "page 3")
    t.click(p, "City3.Command2")

    p = t.wait_for_page("City4")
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
    t.click(p, "City4.Command1")
    box = t.wait_for_dialog("VSK-City", p)
    # The report is complete and closed while the message is shown.
    t.expect_file("suedhafen.txt", "city_finished.txt")
    t.dismiss_dialog(box)
    t.expect_no_window("VSK-City")
    t.expect_running()

    t.farewell_and_exit()
    t.expect_file("suedhafen.txt", "city_finished.txt")
    t.expect_folder_holds("suedhafen.txt")
