# Alt+F4 that reaches the program itself (sent to the window, not through the window manager)
# closes that one window as its close box would: an editor, a title screen, a message box. The
# launcher stays, and still answers keys and clicks. Each case in a program of its own, so that
# one fault does not hide the others.

from forms import LAUNCHER_TITLE
from scenario import Failure


def editor(t, launcher):
    t.key("ctrl+a")
    title = t.wait_for_title_screen()
    t.click(title, "ArmoryTitel.Command1")
    return t.wait_for_window("VSK-Armory")


def title_screen(t, launcher):
    # Opened by a click: the launcher takes clicks.
    t.click(launcher, "Manager.Command2", t.launcher_dy)
    return t.wait_for_title_screen()


def message_box(t, launcher):
    t.key("ctrl+n")
    return t.wait_for_dialog(LAUNCHER_TITLE, launcher)


CASES = [("the weapon editor", editor), ("a title screen", title_screen), ("a message box", message_box)]


def run(t):
    faults = []
    for n, (name, open_window) in enumerate(CASES):
        if n:
            t.restart_program()
        try:
            launcher = t.wait_for_launcher()
            w = open_window(t, launcher)
            t.log(f"Alt+F4 sent to {name}")
            t.key("alt+F4", window=w.id)
            t.wait_gone(w, f"{name} to close")
            # Whatever the close set going has run once the program answers after it.
            t.expect_alive()
            if not t.windows(LAUNCHER_TITLE):
                t.fail("the launcher closed too")
            # The launcher still answers keys and clicks.
            t.activate(launcher)
            t.key("ctrl+h")
            title = t.wait_for_title_screen()
            t.click(title, "HouseTitel.Command1")
            page = t.wait_for_page("House")
            t.click_close_box(page)
            t.wait_gone(page, "the first house page to close")
            t.farewell_and_exit()
        except Failure as e:
            t.log(f"FAULT after Alt+F4 sent to {name}: {e}")
            faults.append(f"{name}: {e}")
    if faults:
        t.fail("; ".join(faults))
    t.expect_folder_holds()
