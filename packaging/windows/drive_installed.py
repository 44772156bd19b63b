# The Windows program, started under Wine as Explorer starts it on an X server of its own, saves a
# weapon through its windows with the end-to-end suite's driver; the report must be the suite's
# expected bytes and stand in the folder the user was promised.
#   drive_installed.py WINE PREFIX START REPORT_FOLDER FAILURE_FOLDER
# START (a Unix path) is the Start-menu entry (.lnk), which Wine's start opens as Explorer does,
# through the link's target and working folder; or the unpacked zip's vsk-utilities.exe, which it
# starts in its own folder, as a double click does. REPORT_FOLDER (a Unix path) is where the report
# must appear, beside whatever the folder held before.

import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.normpath(os.path.join(HERE, "..", "..", "tests", "e2e")))

import forms  # noqa: E402
import scenario  # noqa: E402
import wine as wine_e2e  # noqa: E402
from scenario import DEFAULT_NOTICE, Scenario  # noqa: E402
from xsession import Window, make_workdir  # noqa: E402
from Xlib import X  # noqa: E402

PROGRAM_NAME = "vsk-utilities.exe"
STARTING = 60  # seconds the program may take to appear after the shortcut was opened


class WineProgram:
    """The program as Wine runs it: started through its shortcut, so the process that runs it is
    not a child of ours; it is found by its command line in our Wine prefix."""

    def __init__(self, wine, prefix, shortcut, session, log_path):
        self.wine = wine
        self.prefix = prefix
        self.shortcut = shortcut
        self.session = session
        self.log_path = log_path
        self.process = None  # the scenario's marker that the program still runs
        self.status = None   # its exit status is Wine's to know, not ours
        self.starter = None

    # Waiting for the input to be handled waits under Wine also until the program went idle.
    drained = wine_e2e.WineProgram.drained
    arguments = []  # the shortcut's command line is the program's

    def fault(self):
        """What went wrong around the program that its windows do not show (none here)."""
        return None

    def env(self):
        env = dict(self.session.env)
        env.update(WINEPREFIX=self.prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d")
        return env

    def pids(self):
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/cmdline", "rb") as f:
                    cmdline = f.read()
                with open(f"/proc/{entry}/environ", "rb") as f:
                    environ = f.read().split(b"\0")
            except OSError:
                continue
            # Wine shows a program's Windows path as the process's first argument; Wine's start,
            # which names the program further on, does not count.
            first = cmdline.split(b"\0", 1)[0].decode("utf-8", "replace").lower()
            if (first.endswith(PROGRAM_NAME) and (first[-len(PROGRAM_NAME) - 1:-len(PROGRAM_NAME)] in ("\\", "/"))
                    and f"WINEPREFIX={self.prefix}".encode() in environ):
                found.append(int(entry))
        return found

    @property
    def pid(self):
        pids = self.pids()
        if pids:
            return pids[0]
        return self.starter.pid if self.starter is not None else None

    def start(self):
        import subprocess
        with open(self.log_path, "ab") as log:
            # A double click on a program starts it in its own folder.
            cwd = self.prefix if self.shortcut.lower().endswith(".lnk") else os.path.dirname(self.shortcut)
            self.starter = subprocess.Popen([self.wine, "start", "/unix", self.shortcut], env=self.env(),
                                            cwd=cwd, stdout=log, stderr=subprocess.STDOUT,
                                            start_new_session=True)
        self.process = self.starter
        self.started = time.monotonic()
        self.seen = False

    def running(self):
        if self.process is None:
            return False
        if self.pids():
            self.seen = True
            return True
        # Until the program shows up, the start through the shortcut and the starter is under way.
        return not self.seen and time.monotonic() - self.started < STARTING

    def windows(self):
        """The viewable top-level windows of the program: the managed ones, and the unmanaged
        (override-redirect) ones Wine makes of windows without a title bar."""
        pids = set(self.pids())
        if not pids:
            return []
        s = self.session
        result = []
        for wid in s._prop(s.root.id, "_NET_CLIENT_LIST") or []:
            owner = s._prop(wid, "_NET_WM_PID")
            if owner and owner[0] in pids:
                w = s.window(wid)
                if w is not None:
                    result.append(w)
        for child in s.root.query_tree().children:
            try:
                attributes = child.get_attributes()
            except Exception:
                continue
            if not attributes.override_redirect or attributes.map_state != X.IsViewable:
                continue
            owner = s._prop(child.id, "_NET_WM_PID")
            if owner and owner[0] not in pids:
                continue
            w = s.window(child.id)
            if w is not None and w.width > 50 and w.height > 50:
                result.append(Window(w.id, w.title, w.x, w.y, w.width, w.height, False, None))
        return result

    def stop(self):
        import subprocess
        if self.pids():
            subprocess.run([os.path.join(os.path.dirname(self.wine), "wineserver"), "-k"], env=self.env(),
                           timeout=60, check=False)
        if self.starter is not None and self.starter.poll() is None:
            self.starter.kill()

    def log_text(self):
        try:
            with open(self.log_path, "rb") as f:
                return f.read().decode("utf-8", "replace")
        except OSError:
            return ""


class InstalledScenario(Scenario):
    def __init__(self, wine, prefix, shortcut, report_folder, failures):
        self.name = "installed"
        self.notice = DEFAULT_NOTICE
        self.failures = failures
        self.work = make_workdir("vsk-installed.")
        self.cwd = report_folder
        from xsession import XSession
        # Wine's session: its keymap, its unmanaged windows, its way of answering pings.
        self.session = XSession(self.work, log=self.log, **wine_e2e.SESSION_OPTIONS)
        # The X server and the window manager start beside a loaded machine's other sessions: a
        # longer bound than the suite's own.
        start = self.session.start
        self.session.start = lambda timeout=120: start(timeout)
        self.program = WineProgram(wine, prefix, shortcut, self.session, os.path.join(self.work, "program.log"))
        self.expect_exit_now = False
        self.launcher = None
        self.launcher_dy = 0
        # What the report folder holds before the program runs (the unpacked zip's files).
        self.before = set(os.listdir(report_folder)) if os.path.isdir(report_folder) else set()

    def report_failure(self, text):
        if not os.path.isdir(self.cwd):
            # Nothing to keep of a report folder that was never made.
            self.cwd = os.path.join(self.work, "no-report-folder")
            os.makedirs(self.cwd, exist_ok=True)
        super().report_failure(text)

    def wait_for_title_screen(self):
        """Under Wine a window without a title bar is an unmanaged X window: the window manager
        never lists it nor gives it the focus; Wine sets the focus itself."""
        size = forms.SIZE_TITLE
        w = self.poll(f"a title screen ({size[0]}x{size[1]} pixels)",
                      lambda: next((w for w in self.windows() if forms.form_of(w) == "Titel"), None))
        return self.settle(w, "the title screen")

    def expect_folder_holds(self, *names):
        """The report folder holds what it held before the program started, and NAMES."""
        if not os.path.isdir(self.cwd):
            self.fail(f"the report folder {self.cwd} does not exist")
        have = sorted(set(os.listdir(self.cwd)) - self.before)
        if have != sorted(names):
            self.fail(f"the report folder {self.cwd} holds {have} besides what it held, expected {sorted(names)}")

    def expect_ended(self):
        self.expect_exit_now = True
        self.poll("the program to end", lambda: not self.program.running())
        self.program.process = None
        self.log("the program ended")


def run(t):
    launcher = t.wait_for_launcher()
    if not os.path.isdir(t.cwd):
        t.fail(f"the Start-menu entry started the program, but the report folder {t.cwd} does not exist")
    t.log(f"the launcher is up in {t.cwd}")
    t.expect_folder_holds()
    t.click(launcher, "Manager.Command1", t.launcher_dy)
    title = t.wait_for_title_screen()
    t.click(title, "ArmoryTitel.Command1")
    armory = t.wait_for_window("VSK-Armory")
    # The focus starts in the weapon's name.
    t.type_text("Dolch")
    t.click(armory, "Armory.Text12")
    t.type_text("dolch")
    t.click(armory, "Armory.Command1")
    box = t.wait_for_dialog("Hinweis")
    t.dismiss_dialog(box)
    t.expect_file("dolch.txt", "save_missing_folder.txt")
    t.expect_folder_holds("dolch.txt")
    # The farewell ends the program.
    t.activate(launcher)
    t.key("ctrl+q")
    box = t.wait_for_dialog(forms.FAREWELL_TITLE)
    t.dismiss_dialog(box)
    t.expect_ended()
    time.sleep(0.5)
    t.expect_folder_holds("dolch.txt")


def main(argv):
    if len(argv) != 6:
        print(f"usage: {argv[0]} WINE PREFIX START REPORT_FOLDER FAILURE_FOLDER", file=sys.stderr)
        return 2
    wine, prefix, shortcut, report_folder, failures = argv[1:]
    sys.modules.setdefault("scenario", scenario)
    return InstalledScenario(wine, prefix, shortcut, report_folder, failures).run(run)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
