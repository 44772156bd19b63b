# A city abandoned by closing page 3 (Alt+F4): the report keeps what was written. Starting the
# wizard again shows page 1 with the values typed before; its "Ok" starts the file afresh, and
# closing page 2 by its close box abandons that one too. Closing the launcher then leaves no
# window, and the program ends although page 1 is still loaded.


def run(t):
    launcher = t.wait_for_launcher()
    t.key("ctrl+i")
    title = t.wait_for_title_screen()
    t.click(title, "CityTitel.Command1")

    p = t.wait_for_page("City")
    t.type_text("Nordwacht")
    t.key("Tab"); t.type_text("800")
    t.key("Tab"); t.type_text("nordwacht")
    t.click(p, "City.Command1")

    p = t.wait_for_page("City2")
    t.type_text("Rondra")
    t.key("Tab"); t.type_text("mittel")
    t.key("Tab"); t.type_text("wehrhaft")
    t.key("Tab"); t.type_text("Schwertschwester Ailsa")
    # The same temple twice: the boxes keep their text.
    for _ in range(2):
        t.click(p, "City2.Command1")
        box = t.wait_for_dialog("VSK-City", p)
        t.dismiss_dialog(box)
        t.wait_active(p, "page 2")
    t.click(p, "City2.Command2")

    t.wait_for_page("City3")
    t.type_text("Schmiede")
    t.key("alt+F4")
    t.expect_no_window("VSK-City")
    t.expect_running()
    t.expect_file("nordwacht.txt", "city_abandoned.txt")

    # Again from the launcher: the hidden page 1 comes back with its values.
    t.activate(launcher)
    t.key("ctrl+i")
    title = t.wait_for_title_screen()
    t.click(title, "CityTitel.Command1")
    p = t.wait_for_page("City")
    t.click(p, "City.Command1")
    p = t.wait_for_page("City2")
    t.expect_file("nordwacht.txt", "city_abandoned_restarted.txt")
    t.click_close_box(p)
    t.expect_no_window("VSK-City")
    t.expect_running()
    t.expect_file("nordwacht.txt", "city_abandoned_restarted.txt")

    # Page 1 stays loaded but hidden: with the launcher closed no window is left, and the program ends.
    t.activate(launcher)
    t.click_close_box(launcher)
    t.expect_exit(0)
    t.expect_file("nordwacht.txt", "city_abandoned_restarted.txt")
    t.expect_folder_holds("nordwacht.txt")
