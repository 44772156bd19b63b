# "vsk-utilities Bärenbeißer.txt": the program starts with the weapon editor filled from the
# report beside the launcher, no title screen; one value changed and saved.

import os


def prepare(t):
    with open(os.path.join(t.cwd, "Bärenbeißer.txt"), "wb") as f:
        f.write(t.expected_bytes("weapon.txt"))
    t.program.arguments = ["Bärenbeißer.txt"]


def run(t):
    t.wait_for_launcher()
    armory = t.wait_for_window("VSK-Armory")
    t.expect_no_window("ArmoryTitel")
    t.wait_active(armory, "VSK-Armory")
    # The focus starts in Text1; Tab selects the length, which is typed over.
    t.key("Tab"); t.type_text("125 cm")
    t.click(armory, "Armory.Command1")
    box = t.wait_for_dialog("Hinweis")
    t.expect_file("Bärenbeißer.txt", "reopen_weapon.txt")
    t.dismiss_dialog(box)
    t.farewell_and_exit()
