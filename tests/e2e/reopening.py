# What the scenarios that open saved reports share: the launcher's "Bericht öffnen…" through
# Qt's own file dialog, as the user goes (Ctrl+O, the name typed, Return).

import time

DIALOG_TITLE = "Bericht öffnen"


def open_through_the_dialog(t, launcher, name):
    """Ctrl+O on the launcher, NAME typed into the dialog's file-name box, Return; the dialog gone."""
    t.activate(launcher)
    t.key("ctrl+o")
    dialog = t.wait_for_window(DIALOG_TITLE)
    t.type_text(name)
    t.key("Return")
    # The first Return may only take the completer's proposal, which is the same name.
    deadline = time.monotonic() + 2
    while t.session.viewable(dialog.id) and time.monotonic() < deadline:
        time.sleep(0.1)
    if t.session.viewable(dialog.id):
        t.key("Return")
    t.wait_gone(dialog, "the file dialog to close")


def answer_question(t, box, yes):
    """Ja by its access key, or Nein, the default, by Return; the question gone."""
    t.key("alt+j" if yes else "Return")
    t.wait_gone(box, "the question to close")
