# Two editors side by side and the program's end in the middle of a building: the weapon editor
# cannot take the file the building is being written into (a warning, the building's file
# untouched), saves under its own name, and Ctrl+Q on page 3 leaves the building's report with
# the blocks written so far and no author line.


def run(t):
    launcher = t.wait_for_launcher()
    t.key("ctrl+h")
    title = t.wait_for_title_screen()
    t.click(title, "HouseTitel.Command1")
    p = t.wait_for_page("House")
    t.type_text("Jörg")
    t.key("Tab"); t.type_text("Weißmüller")
    t.key("Tab"); t.type_text("turm")
    t.click(p, "House.Command1")
    p = t.wait_for_page("House2")
    t.type_text("Wachturm")
    t.click(p, "House2.Command1")
    t.wait_for_page("House3")
    t.expect_file("turm.txt", "house_interrupted.txt")

    t.activate(launcher)
    t.key("ctrl+a")
    title = t.wait_for_title_screen()
    t.click(title, "ArmoryTitel.Command1")
    armory = t.wait_for_window("VSK-Armory")
    t.type_text("Speer")
    t.click(armory, "Armory.Text12")
    t.type_text("turm")
    t.click(armory, "Armory.Command1")
    box = t.wait_for_dialog("VSK-Armory", armory)
    t.dismiss_dialog(box)
    t.expect_file("turm.txt", "house_interrupted.txt")
    t.expect_folder_holds("turm.txt")

    t.wait_active(armory, "VSK-Armory")
    t.fill(armory, "Armory.Text12", "speer")
    t.click(armory, "Armory.Command1")
    box = t.wait_for_dialog("Hinweis")
    t.dismiss_dialog(box)
    t.expect_file("speer.txt", "weapon_beside_house.txt")

    t.farewell_and_exit()
    t.expect_file("turm.txt", "house_interrupted.txt")
    t.expect_file("speer.txt", "weapon_beside_house.txt")
    t.expect_folder_holds("speer.txt", "turm.txt")
