# Keys that carry no character on the forms' platform leave a title screen open, although X
# gives Delete the character 0x7F; a character key then closes it.


def run(t):
    launcher = t.wait_for_launcher()
    for shortcut in ("ctrl+a", "ctrl+h"):
        t.activate(launcher)
        t.key(shortcut)
        title = t.wait_for_title_screen()
        for key in ("Delete", "KP_Delete", "shift+Delete"):
            t.key(key)
            t.expect_alive()
            if not t.session.viewable(title.id):
                t.fail(f"{key} closed the title screen")
        t.key("x")
        t.wait_gone(title, "the title screen to close")
        t.wait_active(launcher, "the launcher")
    t.farewell_and_exit()
    t.expect_folder_holds()
