# A city with two temples and one business, finished: Ctrl+I, the title screen, the four pages
# in turn (pages told apart by their sizes), a confirmation for each entry and for the end.

from city_sheet import add_temple, finish, type_page1, type_page4


def run(t):
    t.wait_for_launcher()
    t.key("ctrl+i")
    title = t.wait_for_title_screen()
    t.click(title, "CityTitel.Command1")

    type_page1(t)

    p = t.wait_for_page("City2")
    t.type_text("Praios")
    t.key("Tab"); t.type_text("groß")
    t.key("Tab"); t.type_text("prächtig, goldene Kuppel")
    t.key("Tab"); t.type_text("Hochgeweihter Alrik, Novizin Jorinde")
    t.click(p, "City2.Command1")
    box = t.wait_for_dialog("VSK-City", p)
    t.dismiss_dialog(box)
    t.wait_active(p, "page 2")
    add_temple(t, p, "Travia", "klein", "schlicht", "Mutter Gunelde")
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
    type_page4(t, p)
    # The report is complete and closed while the message is shown.
    finish(t, p, "suedhafen.txt", "city_finished.txt")
    t.expect_running()

    t.farewell_and_exit()
    t.expect_file("suedhafen.txt", "city_finished.txt")
    t.expect_folder_holds("suedhafen.txt")
