# What the random suite checks after every action, one function for each thing the program
# guarantees, and the rules of a report they judge by. Each takes the run (robust.Worker: the
# program, its X session, its folder and what earlier looks saw) and raises Fault when the program
# broke its guarantee.

import os
import re
import signal
import stat
import time

import forms
import liveness
from xsession import sanitizer_report

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_NOTICE = "(c) Brannholt's Werkstatt - Werkzeuge für Spielleiter"

# How each report begins (its banner, from the expected reports) and how a complete one ends.
BANNERS = {"weapon": "weapon.txt", "creature": "creature.txt", "city": "city_finished.txt", "house": "house.txt"}
ENDINGS = {
    "weapon": re.compile(rb"DIESE WAFFE WURDE VON .*ERSTELLT\.\r\n\Z"),
    "creature": re.compile(rb"Diese Kreatur wurde von .*erstellt\.\r\n\Z"),
    "city": re.compile(rb"Diese Stadt wurde von .*erstellt\.\r\n\Z"),
    "house": re.compile("Dieses Gebäude wurde von .*erstellt\\. \r\n\\Z".encode("cp1252")),
}
TEMP_FILE = re.compile(r"^\.vsk-.*\.tmp$")
# The wizards' reports in the working folder under names no one types: what the random user opens
# again (robust_actions.Reopen), and the expected report each begins as.
WIZARD_REPORTS = {"stadt.txt": "city_finished.txt", "gebaeude.txt": "house.txt", "halb.txt": "city_stopped_temple2.txt"}
# Those a wizard edits aside: they change only at their finish.
KEPT_REPORTS = {"stadt.txt": "city", "gebaeude.txt": "house"}


class Fault(Exception):
    pass


class Ended(Exception):
    """The program is no longer running: an end by design or a fault, for
    program_ends_only_by_design to tell."""


# --- the rules of a report ---

def banners(notice):
    """The first line of each kind of report, with the build's maker notice."""
    result = {}
    for kind, name in BANNERS.items():
        with open(os.path.join(HERE, "expected", name), "rb") as f:
            first = f.readline()
        if notice != DEFAULT_NOTICE:
            first = first.replace(DEFAULT_NOTICE.encode("cp1252"), notice.encode("cp1252", "replace"))
        result[kind] = first
    return result


def malformed(run, data):
    """Why DATA is no well-formed report, or None."""
    if data == b"":
        return None
    if not any(data.startswith(b) for b in run.banners.values()):
        return "it does not begin as a report begins: %r" % data[:80]
    if not data.endswith(b"\r\n"):
        return "its last line has no CR LF: %r" % data[-60:]
    bare_lf = re.search(rb"(?<!\r)\n", data)
    if bare_lf:
        return "a line feed without CR at byte %d: %r" % (bare_lf.start(), data[max(0, bare_lf.start() - 40):bare_lf.start() + 20])
    bare_cr = re.search(rb"\r(?!\n)", data)
    if bare_cr:
        return "a CR without line feed at byte %d: %r" % (bare_cr.start(), data[max(0, bare_cr.start() - 40):bare_cr.start() + 20])
    return None


def files(run):
    """Every regular .txt file and every temporary file under the working folder."""
    reports, temps = {}, []
    for folder, dirs, names in os.walk(run.cwd):
        for name in names + dirs:
            path = os.path.join(folder, name)
            try:
                st = os.lstat(path)
            except OSError:
                continue
            if TEMP_FILE.match(name):
                temps.append(os.path.relpath(path, run.cwd))
            if name.endswith(".txt") and stat.S_ISREG(st.st_mode):
                reports[os.path.relpath(path, run.cwd)] = st
    return reports, temps


def read(run, relpath):
    try:
        with open(os.path.join(run.cwd, relpath), "rb") as f:
            return f.read()
    except OSError:
        return None


def newest_report(run):
    """The report written last since the action before the last began, or None."""
    since_ns = run.last_starts[0] - 100_000_000
    reports, _ = files(run)
    fresh = [(st.st_mtime_ns, path) for path, st in reports.items() if st.st_mtime_ns >= since_ns]
    return max(fresh)[1] if fresh else None


def why_incomplete(run, kind):
    """Why the newest report is no complete report of KIND, or None when it is one."""
    path = newest_report(run)
    data = read(run, path) if path else None
    if data is None:
        return "no report was written"
    if not data.startswith(run.banners[kind]):
        return f'"{path}" does not begin as a {kind} report: {data[:60]!r}'
    if malformed(run, data):
        return f'"{path}" is malformed: {malformed(run, data)}'
    if not ENDINGS[kind].search(data):
        return f'"{path}" ends {data[-80:]!r}'
    return None


def confirmed_later(run, name, found):
    """A fault of the folder counts once it is still there after the program answered once more:
    what it was busy with when the first look came has ended by then."""
    for key, text in found.items():
        if key in run.suspects.get(name, {}):
            raise Fault(text)
    run.suspects[name] = found


# --- the guarantees ---

def every_report_well_formed(run):
    """Every .txt in the folder is empty or a report with CR LF lines, beginning as a report begins."""
    reports, _ = files(run)
    found = {}
    for relpath, st in reports.items():
        data = read(run, relpath)
        if data is None:
            continue
        why = malformed(run, data)
        if why:
            found[(relpath, st.st_size, st.st_mtime_ns)] = f'report "{relpath}" is malformed: {why}'
    confirmed_later(run, "reports", found)


def no_temporary_file_left(run):
    _, temps = files(run)
    confirmed_later(run, "temps", {relpath: f'a temporary file "{relpath}" is left in the folder'
                                   for relpath in temps})


def no_sanitizer_report(run):
    report = sanitizer_report(run.program.log_text()[run.log_offset:])
    if report:
        raise Fault(f"sanitizer report in the program's output: {report}")


# Answers that are Nein on a question (its default and its Escape) and OK on any other box.
NO_ANSWERS = ("Return", "Escape", "closebox")


def every_file(run):
    """The bytes of every plain file under the working folder."""
    found = {}
    for folder, dirs, names in os.walk(run.cwd):
        for name in names:
            path = os.path.join(folder, name)
            try:
                if stat.S_ISREG(os.lstat(path).st_mode):
                    with open(path, "rb") as f:
                        found[os.path.relpath(path, run.cwd)] = f.read()
            except OSError:
                continue
    return found


def files_before_a_nein(run, action, windows):
    """The folder's files when ACTION answers a box with the warning sign (a question, or a
    warning) otherwise than Ja; else None."""
    if action.do != "answer" or action.how not in NO_ANSWERS:
        return None
    boxes = [w for w in windows if forms.form_of(w) == "MessageBox"]
    if not boxes or run.seen_boxes.get(boxes[-1].id) != "warning":
        return None
    return every_file(run)


def nein_changes_no_file(run, before):
    """A question answered Nein (or a warning closed) leaves every file byte for byte as it was."""
    after = every_file(run)
    changed = sorted(name for name in set(before) | set(after) if before.get(name) != after.get(name))
    if changed:
        raise Fault("a question answered Nein (or a warning closed) changed files: " + ", ".join(changed))
    run.neins += 1


def opened_reports_change_only_at_their_finish(run):
    """A finished city or building opened in its wizard is written aside: whatever the user does
    on its pages, closing one included, the file stays byte for byte as it was until the finish
    confirms the new report."""
    for name, data in run.kept_reports.items():
        now = read(run, name)
        if now != data:
            raise Fault(f'the opened report "{name}" changed without its finish: '
                        + ("it is gone" if now is None else f"{len(data or b'')} bytes before, {len(now)} now"))


# Checked after every action, in this order, once the program has answered.
AFTER_EVERY_ACTION = (every_report_well_formed, no_temporary_file_left, no_sanitizer_report,
                      opened_reports_change_only_at_their_finish)


def message_boxes_fit_the_screen(run, windows):
    for w in windows:
        if forms.form_of(w) == "MessageBox" and (w.width > 1024 or w.height > 768):
            raise Fault(f"a message box of {w.width}x{w.height} pixels does not fit on a 1024x768 screen")


def confirmation_only_for_complete_report(run, windows, index):
    """A new message box that confirms a save is shown only for a complete report on disk."""
    message_boxes_fit_the_screen(run, windows)
    for w in windows:
        if run.house_finish is not None and w.id == run.house_finish[0]:
            run.house_finish[3] = index
        if forms.form_of(w) != "MessageBox" or w.id in run.seen_boxes:
            continue
        if w.title == forms.FAREWELL_TITLE:
            run.farewell = True
            run.seen_boxes[w.id] = "farewell"
            continue
        # A bounded poll for the box's first paint: a box not drawn by then is not judged.
        icon = None
        deadline = time.monotonic() + 2
        while icon is None and time.monotonic() < deadline:
            icon = run.session.message_icon(w)
            if icon is None:
                time.sleep(0.02)
        parent = run.session.window(w.transient_for) if w.transient_for else None
        parent_form = forms.form_of(parent) if parent else None
        kind = None
        if icon == "info":
            kind = {"Hinweis": "weapon", "VSK-Creatures": "creature"}.get(w.title)
            if w.title == "VSK-City" and parent_form == "City4":
                kind = "city"
            if w.title == "VSK-House" and parent_form == "House4":
                kind = "house?"
        if kind in ("city", "house?") and run.actions and run.actions[-1].do in ("closebox", "altf4"):
            # A page of an opened report closed: the note that the file stayed as it was.
            kind = None
        run.seen_boxes[w.id] = kind or icon or "box"
        if icon == "warning" and w.title == forms.LAUNCHER_TITLE:
            # Perhaps the question before the end over unsaved values: its Ja brings the farewell,
            # which the next action may answer before any look sees it.
            run.end_question_at = index
        if kind is None:
            continue
        report = kind.rstrip("?")
        # The finish of an opened report replaces it: what it holds now is what it keeps. (The
        # building's two confirmations look alike; only its finish leaves a complete report.)
        for name, owner in KEPT_REPORTS.items():
            now = read(run, name)
            if owner == report and name in run.kept_reports and now is not None and ENDINGS[report].search(now):
                run.kept_reports[name] = now
        why = why_incomplete(run, report)
        if kind == "house?":
            # A room added or the building saved: the same title on the same page. The
            # building's confirmation is the one after which the program ends.
            run.house_finish = [w.id, why is None, why, index]
            continue
        if why is not None:
            raise Fault(f'a confirmation "{w.title}" of a saved {report} was shown, but {why}')
        run.reports += 1


def launcher_closes_only_when_closed(run, windows, had_launcher, index):
    """The launcher closes only when the user closes it, says farewell or finishes a building."""
    run.launcher_seen = any(forms.form_of(w) == "Manager" for w in windows)
    if not had_launcher or run.launcher_seen or run.restarted_at == index:
        return
    if run.farewell or run.launcher_closed_by >= index - 3:
        return
    raise Fault(f"the launcher closed by itself after action {index} (no close, farewell or finished building)")


def program_answers(run, index):
    """The program answers the window manager's ping once it has handled the action's input,
    however long that takes while it makes progress (liveness.py); its windows then. Raises Ended
    when the program is no longer running."""
    windowless = None
    while True:
        if not run.program.running():
            raise Ended()
        windows = run.program.windows()
        if not windows:
            # Between two windows (a title screen giving way to its editor), or on the way out,
            # where a sanitizer build looks for leaks first.
            windowless = windowless or liveness.Watch(run.program.pid)
            verdict = windowless.look()
            if verdict.fault:
                raise Fault(f"the program runs on without any window: {verdict.text}")
            time.sleep(0.02)
            continue
        windowless = None
        # The program answers a ping before it has handled the input that came with it; the
        # answer to a second ping comes after that input was handled, so that one waits for it.
        wids = [w.id for w in windows]

        def still_there():
            return run.program.running() and len([w for w in run.program.windows() if w.id in wids]) == len(wids)
        try:
            if all(liveness.answers(run.session, run.program.pid, wids, still_there,
                                    on_wait=lambda watch: run.note_wait(watch, index))
                   for _ in range(2)):
                return run.program.windows() or windows
        except liveness.Unanswered as e:
            run.note_wait(e.watch, index)
            report = sanitizer_report(run.program.log_text()[run.log_offset:])
            if report:
                raise Fault(f"the program crashed: {report}")
            raise Fault(f"the program does not answer: {e.verdict.text} (windows {windows})")
        # The program ended or a window closed meanwhile: look again.


def program_ends_only_by_design(run, forms_before, index):
    """An end of the program is one of its ends by design (the farewell, the building finished, its
    last window closed) with status 0 and no sanitizer report; gives which one."""
    status = run.program.status
    no_sanitizer_report(run)
    if status != 0:
        raise Fault(f"the program ended with status {status} ({signal_name(status)})")
    last = run.actions[-1] if run.actions else None
    # The building's end: the program ended on the action that answered that confirmation.
    if run.house_finish is not None and run.house_finish[3] == index:
        _, complete, why, _ = run.house_finish
        if not complete:
            raise Fault(f"the building's confirmation was shown, but {why}")
        run.reports += 1
        return "the building finished"
    if run.farewell:
        return "the farewell"
    if getattr(run, "end_question_at", None) is not None and run.end_question_at >= index - 3:
        # The question before the end answered Ja and the farewell after it, within a few actions.
        return "the farewell"
    if forms_before <= 1 and (not run.launcher_seen or run.launcher_closed_by >= index - 3):
        return "its last window closed"
    if run.last_active == "Manager" and last is not None and last.presses() >= 2:
        # Keys on the launcher that pressed its exit button and answered the farewell at once.
        return "the farewell"
    if (run.last_active == "Titel" and last is not None and last.do == "key"
            and type(last)(keys=last.keys[1:]).presses() >= 2):
        # The same after the first key closed the title screen and the launcher had the focus
        # again (keys typed ahead go to the window active when each is handled, as on Windows).
        return "the farewell"
    if run.last_active == "Manager" and menu_exit_typed(run.actions[-4:]):
        # Letters typed into the launcher's open menu: its exit's letter, then a press on the farewell.
        return "the farewell"
    if "House4" in run.last_forms and why_incomplete(run, "house") is None:
        # Several keys in one action can finish the building and answer its confirmation
        # before a look: the complete report tells.
        run.reports += 1
        return "the building finished"
    raise Fault(f"the program ended by itself with {forms_before} windows open (no farewell, no finished building)")


def menu_exit_typed(actions):
    """The launcher's menu opened by a click on its menu bar, then typed text that holds the
    letter of its exit item (b) and after it a key that answers the farewell."""
    *before, last = actions
    opened = any(a.do == "click" and a.form == "Manager" and a.at[1] < 0 for a in before)  # a Click has both
    return opened and last.do == "type" and re.search(r"[bB].*[ \n]", last.text, re.S) is not None


def signal_name(status):
    if status is not None and status < 0:
        try:
            return signal.Signals(-status).name
        except ValueError:
            return f"signal {-status}"
    return "exit status"
