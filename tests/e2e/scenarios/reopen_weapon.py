# A weapon saved, its editor closed, the report opened again by Ctrl+O and the file dialog: the
# editor comes up filled without its title screen, one value is changed, and the save replaces
# the report without a question.

from reopening import open_through_the_dialog


def run(t):
    launcher = t.wait_for_launcher()
    t.key("ctrl+a")
    title = t.wait_for_title_screen()
    t.click(title, "ArmoryTitel.Command1")
    armory = t.wait_for_window("VSK-Armory")

    # As the weapon scenario types it; the report is expected/weapon.txt.
    t.type_text("Zwergische Streitaxt „Bärenbeißer“")
    t.key("Tab"); t.type_text("120 cm")
    t.key("Tab"); t.type_text("80")
    t.key("Tab"); t.type_text("Eine schwere Axt aus Zwergenstahl.\nDer Griff ist mit Leder umwickelt.")
    t.key("Tab"); t.type_text("2")
    t.key("Tab"); t.type_text("4")
    t.key("Tab"); t.type_text("3")
    t.key("Tab"); t.type_text("5")
    t.key("Tab"); t.type_text("3")
    t.key("Tab")
    for _ in range(14):
        t.key("Down")
    for _ in range(8):
        t.key("Up")
    t.key("Tab")
    t.key("Tab"); t.key("space")
    t.key("Tab")
    t.key("Tab"); t.key("space")
    t.key("Tab")
    t.key("Tab"); t.key("space")
    t.key("Tab"); t.key("space")
    t.key("Tab"); t.type_text("450")
    t.key("Tab"); t.type_text("Nur bei Schmieden in Dorngrimm erhältlich.\n"
                              "Händler an der Straße verlangen einen Nachweis.")
    t.key("Tab"); t.type_text("Bärenbeißer")
    t.key("Tab"); t.type_text("7")
    t.key("Tab")
    t.key("Tab"); t.key("space")
    t.key("Tab"); t.type_text("Jörg")
    t.key("Tab"); t.type_text("Weißmüller")
    t.click(armory, "Armory.Command1")
    box = t.wait_for_dialog("Hinweis")
    t.dismiss_dialog(box)
    t.expect_file("Bärenbeißer.txt", "weapon.txt")

    # Closed: the next opening would start empty.
    t.wait_active(armory, "VSK-Armory")
    t.click_close_box(armory)
    t.expect_no_window("VSK-Armory")

    open_through_the_dialog(t, launcher, "Bärenbeißer.txt")
    armory = t.wait_for_window("VSK-Armory")
    t.expect_no_window("ArmoryTitel")
    # The focus starts in Text1; Tab selects the length, which is typed over.
    t.key("Tab"); t.type_text("125 cm")
    t.click(armory, "Armory.Command1")
    box = t.wait_for_dialog("Hinweis")
    t.expect_file("Bärenbeißer.txt", "reopen_weapon.txt")
    t.dismiss_dialog(box)
    t.expect_folder_holds("Bärenbeißer.txt")
    t.farewell_and_exit()
