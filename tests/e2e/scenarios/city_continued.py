# A city stopped after page 2 (page 3 closed) and one stopped after its second temple (page 2
# closed), each opened again by Ctrl+O: the question to go on, Ja, the wizard at the page after
# what the file holds, the rest typed and finished: the same bytes as the city typed in one go.

from city_sheet import add_temples, add_the_inn, finish, type_page1, type_page4
from reopening import answer_question, open_through_the_dialog


def go_on(t, launcher):
    open_through_the_dialog(t, launcher, "suedhafen.txt")
    box = t.wait_for_dialog("VSK-City")
    answer_question(t, box, yes=True)


def the_rest(t, p):
    add_the_inn(t, p)
    t.click(p, "City3.Command2")
    p = t.wait_for_page("City4")
    type_page4(t, p)
    finish(t, p, "suedhafen.txt", "city_finished.txt")


def run(t):
    launcher = t.wait_for_launcher()

    # Stopped after page 2.
    t.key("ctrl+i")
    title = t.wait_for_title_screen()
    t.click(title, "CityTitel.Command1")
    type_page1(t)
    p = t.wait_for_page("City2")
    add_temples(t, p)
    t.click(p, "City2.Command2")
    p = t.wait_for_page("City3")
    t.click_close_box(p)
    t.expect_no_window("VSK-City")
    t.expect_file("suedhafen.txt", "city_stopped_page2.txt")
    go_on(t, launcher)
    p = t.wait_for_page("City3")
    the_rest(t, p)

    # Stopped after the second temple.
    t.activate(launcher)
    t.key("ctrl+i")
    title = t.wait_for_title_screen()
    t.click(title, "CityTitel.Command1")
    type_page1(t)
    p = t.wait_for_page("City2")
    add_temples(t, p)
    t.click_close_box(p)
    t.expect_no_window("VSK-City")
    t.expect_file("suedhafen.txt", "city_stopped_temple2.txt")
    go_on(t, launcher)
    # The temples the file holds are shown; the page goes on after them.
    p = t.wait_for_page("City2", opened=True)
    t.click(p, "City2.Command2")
    p = t.wait_for_page("City3")
    the_rest(t, p)

    t.expect_folder_holds("suedhafen.txt")
    t.farewell_and_exit()
