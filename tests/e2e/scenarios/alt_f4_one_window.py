# Alt+F4 that reaches the program itself (sent to the window, not through the window manager)
# closes that one window as its close box would: an editor, a title screen, a message box. The
# launcher stays, and still answers keys and clicks.

from forms import LAUNCHER_TITLE


def run(t):
    launcher = t.wait_for_launcher()

    # An editor.
    t.key("ctrl+a")
    title = t.wait_for_title_screen()
    t.click(title, "ArmoryTitel.Command1")
    armory = t.wait_for_window("VSK-Armory")
    t.key("alt+F4", window=armory.id)
    t.wait_gone(armory, "the weapon editor to close")
    t.expect_alive()
    t.wait_active(launcher, "the launcher")
    # A click still reaches the launcher.
    t.click(launcher, "Manager.Command2", t.launcher_dy)
    title = t.wait_for_title_screen()

    # A title screen.
    t.key("alt+F4", window=title.id)
    t.wait_gone(title, "the title screen to close")
    t.expect_alive()
    t.activate(launcher)
    t.key("ctrl+i")
    title = t.wait_for_title_screen()
    t.key("Escape")
    t.wait_gone(title, "the title screen to close")

    # A message box.
    t.activate(launcher)
    t.key("ctrl+n")
    box = t.wait_for_dialog(LAUNCHER_TITLE, launcher)
    t.key("alt+F4", window=box.id)
    t.wait_gone(box, "the message box to close")
    t.expect_alive()
    t.activate(launcher)
    t.key("ctrl+h")
    title = t.wait_for_title_screen()
    t.click(title, "HouseTitel.Command1")
    page = t.wait_for_page("House")
    t.click_close_box(page)
    t.wait_gone(page, "the first house page to close")

    t.farewell_and_exit()
    t.expect_folder_holds()
