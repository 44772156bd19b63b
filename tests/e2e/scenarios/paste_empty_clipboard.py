# Paste with nothing ever copied: Ctrl+V, Shift+Insert and a middle click into the weapon's two
# multi-line boxes and the creature's description leave the program running and answering; the
# weapon then still saves.

CASES = [("Armory", "Armory.Text4"), ("Armory", "Armory.Text11"), ("Creatures", "Creatures.Text1")]
WAYS = ["ctrl+v", "shift+Insert", "middle"]


def run(t):
    launcher = t.wait_for_launcher()
    # No owner of either selection: the state before anything was copied.
    t.session.set_clipboard(None)
    editors = {}
    for form, control in CASES:
        if form not in editors:
            t.activate(launcher)
            t.key("ctrl+" + ("a" if form == "Armory" else "c"))
            title = t.wait_for_title_screen()
            t.click(title, f"{form}Titel.Command1")
            editors[form] = t.wait_for_window("VSK-" + form)
        editor = editors[form]
        t.activate(editor)
        for way in WAYS:
            t.log(f"{way} into {control}")
            if way == "middle":
                t.click(editor, control, button=2)
            else:
                t.click(editor, control)
                t.key(way)
            t.expect_alive()

    armory = editors["Armory"]
    t.activate(armory)
    t.fill(armory, "Armory.Text1", "Dolch")
    t.fill(armory, "Armory.Text12", "dolch")
    t.click(armory, "Armory.Command1")
    box = t.wait_for_dialog("Hinweis")
    t.dismiss_dialog(box)
    t.expect_file("dolch.txt", "save_missing_folder.txt")
    t.farewell_and_exit()
