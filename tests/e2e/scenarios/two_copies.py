# Two copies of the program in one folder, as a double click too many makes them. The first has
# a city between its pages; the second cannot save a weapon nor start a city under that file's
# name: a warning each time, no success, and the city's file stays exactly as the first copy
# wrote it. The first copy then abandons its city, and the file keeps its first page.

import os

from xsession import sanitizer_report


def start_city(t, name, inhabitants, file_name):
    t.key("ctrl+i")
    title = t.wait_for_title_screen()
    t.click(title, "CityTitel.Command1")
    p = t.wait_for_page("City")
    t.type_text(name)
    t.key("Tab"); t.type_text(inhabitants)
    t.key("Tab"); t.type_text(file_name)
    t.click(p, "City.Command1")
    return p


def run(t):
    first = t.program
    # The same kind of program as the first (under Wine: in the same Wine prefix, as two copies on
    # one Windows machine).
    second = type(first)(first.executable, t.session, t.cwd, t.work, os.path.join(t.work, "second.log"))
    try:
        both_copies(t, first, second)
    finally:
        # Whichever copy the scenario was driving when it stopped, neither outlives it.
        second.stop()
        t.program = first


def both_copies(t, first, second):
    launcher = t.wait_for_launcher()
    start_city(t, "Nordwacht", "800", "nordwacht")
    city = t.wait_for_page("City2")
    t.expect_file("nordwacht.txt", "city_abandoned_restarted.txt")

    # The second copy, in the same folder, driven the same way.
    second.start()
    t.program = second
    t.log(f"second copy started (pid {second.pid})")
    second_launcher = t.wait_for_launcher()

    t.click(second_launcher, "Manager.Command1", t.launcher_dy)
    title = t.wait_for_title_screen()
    t.click(title, "ArmoryTitel.Command1")
    armory = t.wait_for_window("VSK-Armory")
    t.type_text("Dolch")
    t.click(armory, "Armory.Text12")
    t.type_text("nordwacht")
    t.click(armory, "Armory.Command1")
    box = t.wait_for_dialog("VSK-Armory", armory)
    t.expect_icon(box, "warning")
    t.dismiss_dialog(box)
    t.expect_file("nordwacht.txt", "city_abandoned_restarted.txt")
    t.expect_folder_holds("nordwacht.txt")

    t.activate(second_launcher)
    page = start_city(t, "Südwacht", "300", "nordwacht")
    box = t.wait_for_dialog("VSK-City", page)
    t.expect_icon(box, "warning")
    t.dismiss_dialog(box)
    t.expect_file("nordwacht.txt", "city_abandoned_restarted.txt")

    # The second copy ends; its page 1 is still open, the warning kept the user there.
    t.wait_active(page, "page 1 of the second copy")
    t.key("alt+F4")
    t.activate(armory)
    t.key("alt+F4")
    t.activate(second_launcher)
    t.click_close_box(second_launcher)
    t.expect_exit(0)
    report = sanitizer_report(second.log_text())
    if report:
        t.fail(f"sanitizer report in the second copy's output: {report}")
    t.expect_file("nordwacht.txt", "city_abandoned_restarted.txt")

    # The first copy abandons its city by the page's close box, and ends.
    t.program = first
    t.activate(city)
    t.click_close_box(city)
    t.expect_no_window("VSK-City")
    t.expect_running()
    t.expect_file("nordwacht.txt", "city_abandoned_restarted.txt")
    t.activate(launcher)
    t.click_close_box(launcher)
    t.expect_exit(0)
    t.expect_folder_holds("nordwacht.txt")
