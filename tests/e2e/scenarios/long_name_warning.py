# A report name of 100 KB pasted into the weapon's file name box, in one run of letters and as
# words and spaces (text copied from elsewhere): the warning that the file cannot be written fits
# on a 1024 x 768 screen.

WORDS = ("Schwert", "Dolch", "Bärenbeißer", "Streitaxt", "Größe", "Übermut")
NAMES = [("one run of letters", "x" * 100000),
         ("words and spaces", " ".join(WORDS[i % len(WORDS)] for i in range(12000)))]


def run(t):
    t.wait_for_launcher()
    t.key("ctrl+a")
    title = t.wait_for_title_screen()
    t.click(title, "ArmoryTitel.Command1")
    armory = t.wait_for_window("VSK-Armory")
    t.type_text("Dolch")
    too_big = []
    for what, name in NAMES:
        t.session.set_clipboard(name.encode())
        t.click(armory, "Armory.Text12")
        t.key("ctrl+a")
        t.key("ctrl+v")
        t.click(armory, "Armory.Command1")
        box = t.wait_for_dialog("VSK-Armory", armory)
        t.expect_icon(box, "warning")
        t.log(f"the warning for a name of {what} is {box.width}x{box.height} pixels")
        if box.width > 1024 or box.height > 768:
            too_big.append(f"{what}: {box.width}x{box.height}")
        t.dismiss_dialog(box)
        t.wait_active(armory, "VSK-Armory")
    t.expect_folder_holds()
    # Nothing was saved: the weapon's values are named before the end.
    t.farewell_and_exit(unsaved=True)
    if too_big:
        t.fail("warnings that do not fit on a 1024x768 screen: " + "; ".join(too_big))
