# One end-to-end scenario: its own X server and window manager, the program as a process of its
# own in a fresh folder, driven through the user's means only.
#   scenario.py PROGRAM SCENARIO NOTICE_FILE FAILURE_FOLDER
# NOTICE_FILE holds the build's maker notice (UTF-8); screenshots and the program's folder of a
# failure go to FAILURE_FOLDER. Every wait is bounded; every failure ends the scenario with a
# message, a screenshot and the program and the X server stopped.

import difflib
import importlib.util
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import forms  # noqa: E402
import liveness  # noqa: E402
from xsession import (SessionError, XSession, is_windows_program, make_workdir, program_class,  # noqa: E402
                      sanitizer_report, session_options)

HERE = os.path.dirname(os.path.abspath(__file__))
# The maker notice the expected files were written with (the build's default).
DEFAULT_NOTICE = "(c) Brannholt's Werkstatt - Werkzeuge für Spielleiter"
# Seconds any single wait for a condition may take: only a failure bound, each wait ends as soon
# as its condition holds.
WAIT = float(os.environ.get("VSK_E2E_WAIT", "60"))


class Failure(Exception):
    pass


class Scenario:
    def __init__(self, program, name, notice, failures):
        self.name = name
        self.notice = notice
        self.failures = failures
        self.work = make_workdir(f"vsk-e2e-{name}.")
        self.cwd = os.path.join(self.work, "cwd")
        os.makedirs(self.cwd)
        self.session = XSession(self.work, log=self.log, **session_options(program))
        self.program = program_class(program)(program, self.session, self.cwd, self.work, os.path.join(self.work, "program.log"))
        self.session.input_handled = self.caught_up
        self.expect_exit_now = False
        self.launcher = None
        self.launcher_dy = 0
        self.started_at = time.monotonic()

    def log(self, text):
        print(f"[{self.name}] {text}", flush=True)

    # --- failing ---

    def fail(self, text):
        raise Failure(text)

    def report_failure(self, text):
        print(f"\nE2E FAILURE [{self.name}]: {text}", file=sys.stderr, flush=True)
        os.makedirs(self.failures, exist_ok=True)
        if self.session.x is not None:
            shot = os.path.join(self.failures, f"{self.name}.png")
            self.session.screenshot(shot)
            if os.path.exists(shot):
                self.log(f"screenshot: {shot}")
            if self.program.process is not None:
                print("visible windows of the program:", file=sys.stderr)
                for w in self.program.windows():
                    print(f"  {w}", file=sys.stderr)
        log = self.program.log_text()
        if log:
            # All of it beside the screenshot (under Wine: what Wine itself said too).
            with open(os.path.join(self.failures, f"{self.name}.program.log"), "w", encoding="utf-8") as f:
                f.write(log)
            print("--- program output (last 30 lines) ---", file=sys.stderr)
            print("\n".join(log.splitlines()[-30:]), file=sys.stderr, flush=True)
        kept = os.path.join(self.failures, self.name)
        shutil.copytree(self.cwd, kept, symlinks=True, dirs_exist_ok=True)
        self.log(f"the program's folder is kept in {kept}")

    # --- waiting ---

    def poll(self, what, condition, timeout=None):
        def abort():
            if self.program.process is not None and not self.expect_exit_now and not self.program.running():
                self.fail(f"the program ended (exit status {self.program.status}) while waiting for {what}")
        try:
            return self.session.wait_until(condition, what, WAIT if timeout is None else timeout, abort=abort)
        except SessionError as e:
            self.fail(str(e))

    def windows(self, title=None):
        ws = self.program.windows()
        return [w for w in ws if title is None or w.title == title]

    def _stable(self, w):
        """The window W once it has kept its place and size while the program handled everything
        sent to it so far (what it does on showing a window: its own resize, the first paint)."""
        before = w.key()
        self.caught_up()
        now = self.session.window(w.id)
        return now if now is not None and now.key() == before else None

    def caught_up(self):
        """Waits until the program has handled the input sent so far; under Wine also until it
        went idle (it shows, closes and focuses windows after it answered the pings)."""
        drained = getattr(self.program, "drained", None)
        if drained:
            drained(self._answered)
        else:
            self._answered()

    def _answered(self):
        """Waits until the program has handled the input sent so far: its windows answer a ping
        sent after an answered one (it answers the first before it handles what came with it).
        Returns at once when the program ended or has no window; windows that close meanwhile
        never answer, the others are asked again. No bound of its own: a program that makes no
        progress fails (liveness.py); the test's time-out bounds the rest."""
        while True:
            if not self.program.running():
                return
            windows = self.windows()
            if not windows:
                return
            wids = [w.id for w in windows]

            def still_there():
                return self.program.running() and all(self.session.viewable(wid) for wid in wids)
            try:
                if all(liveness.answers(self.session, self.program.pid, wids, still_there) for _ in range(2)):
                    return
            except liveness.Unanswered as e:
                self.fail(f"the program does not answer: {e.verdict.text} (windows {windows})")

    def settle(self, w, what):
        current = [w]

        def stable():
            got = self._stable(current[0])
            if got is None:
                fresh = self.session.window(current[0].id)
                if fresh is not None:
                    current[0] = fresh
            return got
        return self.poll(f"{what} to settle", stable)

    def wait_active(self, w, what):
        """The window has the keyboard focus; asks the window manager once if not."""
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline:
            if self.session.active_window() == w.id:
                return
            time.sleep(0.05)
        self.log(f"{what} did not get the focus by itself; activating it")
        self.session.activate(w.id)
        self.poll(f"{what} to have the keyboard focus", lambda: self.session.active_window() == w.id)

    def wait_for_window(self, title, size=None, timeout=None):
        """A visible window of the program with this title and, if given, this size of its own area."""
        def find():
            for w in self.windows(title):
                if size is None or (w.width, w.height) == tuple(size):
                    return w
            return None
        label = f'the window "{title}"' + (f" of {size[0]}x{size[1]} pixels" if size else "")
        w = self.poll(label, find, timeout)
        w = self.settle(w, label)
        self.wait_active(w, label)
        return w

    def wait_for_dialog(self, title, *excluded):
        """A message box of the program with this title; a message box can share its title with
        the form that shows it, which the caller then excludes."""
        ids = {w.id for w in excluded}

        def find():
            for w in self.windows(title):
                if w.id not in ids:
                    return w
            return None
        w = self.poll(f'the message box "{title}"', find)
        w = self.settle(w, f'the message box "{title}"')
        self.wait_active(w, f'message box "{title}"')
        return w

    def wait_gone(self, w, what):
        self.poll(what, lambda: not self.session.viewable(w.id))

    def expect_icon(self, box, kind):
        """The message box shows the information ("info") or the warning ("warning") icon."""
        icon = self.poll("the message box to be drawn", lambda: self.session.message_icon(box), 5)
        if icon != kind:
            self.fail(f"the message box {box} shows the {icon} icon, expected the {kind} icon")

    def dismiss_dialog(self, box):
        """Closes the message box with Return (its OK button) and waits until it is gone."""
        self.session.key("Return")
        self.wait_gone(box, "the message box to close")

    def expect_no_window(self, title):
        # A close through the window manager reaches the program once the manager handled it.
        self.session.wm_caught_up()
        self.caught_up()
        if self.windows(title):
            self.fail(f'a window "{title}" is still open, expected none')

    def expect_running(self):
        self.caught_up()
        if not self.program.running():
            self.fail(f"the program ended (exit status {self.program.status}), it should keep running")

    def expect_exit(self, status):
        self.expect_exit_now = True
        self.poll("the program to end", lambda: not self.program.running())
        self.expect_exit_now = False
        if self.program.status != status:
            self.fail(f"the program ended with exit status {self.program.status}, expected {status}")
        self.program.process = None
        self.log(f"the program ended with status {status}")

    def expect_alive(self):
        """The program runs, has handled what it was sent and answers the window manager's ping."""
        self.caught_up()
        windows = self.windows()
        if not self.program.running():
            self.fail(f"the program ended (exit status {self.program.status}), it should keep running")
        if not windows:
            self.fail("the program runs on without any window")
        self.caught_up()

    def restart_program(self):
        """A fresh program in the same folder, for a scenario of independent cases."""
        self.program.stop()
        self.program.process = None
        self.expect_exit_now = False
        self.started_at = time.monotonic()
        self.program.start()
        self.log(f"program started again (pid {self.program.pid})")

    def activate(self, w):
        self.session.activate(w.id)
        self.poll(f"window {w.id:#x} to have the keyboard focus", lambda: self.session.active_window() == w.id)

    # --- the mouse and the keyboard ---

    def point(self, w, control, dy=0, dx=None):
        x, y, width, height = forms.place(control)
        current = self.session.window(w.id)
        if current is None:
            self.fail(f"window {w.id:#x} is gone")
        if dx is None:
            dx = width // 2
        return (current.x + x + dx, current.y + dy + y + height // 2)

    def click(self, w, control, dy=0, button=1):
        """A click in the middle of the named control; on a check box or an option button, on its
        box (the control's rectangle is wider than what takes a click: the box and its caption)."""
        if not forms.known(control):
            self.fail(f"no position known for {control}")
        name = control.split(".", 1)[1]
        dx = 6 if name.startswith(("Check", "Option")) else None
        x, y = self.point(w, control, dy, dx)
        self.session.click(x, y, button)
        self.caught_up()

    def wheel(self, w, control, notches):
        x, y = self.point(w, control)
        self.session.wheel(x, y, notches)
        self.caught_up()

    # The delays between keys are a person's typing pace, not a wait for the program: that is
    # caught_up's, after the last key.
    def key(self, *keys, window=None):
        self.session.key(*keys, window=window, delay=40)
        self.caught_up()

    def type_text(self, text):
        try:
            self.session.type_text(text, delay=25)
        except SessionError as e:
            self.fail(str(e))
        self.caught_up()

    def fill(self, w, control, text):
        """Click into a text box, select what it holds and type over it."""
        self.click(w, control)
        self.key("ctrl+a")
        self.type_text(text)

    def click_close_box(self, w):
        current = self.session.window(w.id)
        if current is None:
            self.fail(f"window {w.id:#x} is gone")
        try:
            self.session.close_box(current)
        except SessionError as e:
            self.fail(str(e))

    # --- the launcher and the title screens ---

    def wait_for_launcher(self):
        # The first start may build font caches: a longer bound.
        w = self.wait_for_window(forms.LAUNCHER_TITLE, timeout=WAIT * 3)
        width, height = forms.LAUNCHER_CLIENT
        if w.width != width:
            self.fail(f"the launcher is {w.width} pixels wide, its client area should be {width}")
        # What the window has above its client area is the menu bar.
        self.launcher_dy = w.height - height
        if not 5 < self.launcher_dy < 60:
            self.fail(f"the launcher is {w.height} pixels high: no room for a menu bar above its "
                      f"{height} pixel client area")
        self.launcher = w
        self.log(f"the launcher stands {time.monotonic() - self.started_at:.1f}s after the start")
        return w

    def wait_for_title_screen(self):
        """The borderless title screen has no caption; it is the program's window of the title
        screens' size."""
        size = forms.SIZE_TITLE
        w = self.poll(f"a title screen ({size[0]}x{size[1]} pixels)",
                      lambda: next((w for w in self.windows() if forms.form_of(w) == "Titel"), None))
        w = self.settle(w, "the title screen")
        self.wait_active(w, "the title screen")
        return w

    def wait_for_page(self, form, opened=False):
        """A wizard page by its size; OPENED: a list page holding stored entries, with its strip."""
        size = forms.OPENED_SIZE_OF[form] if opened else forms.SIZE_OF[form]
        return self.wait_for_window("VSK-City" if form.startswith("City") else "VSK-House", size)

    def farewell_and_exit(self, unsaved=False):
        """Ctrl+Q on the launcher, the farewell message closed, the program gone. UNSAVED: an
        editor holds values not saved, so the question whether to end comes first, answered Ja."""
        self.activate(self.launcher)
        self.key("ctrl+q")
        if unsaved:
            self.answer_end_question(yes=True)
        box = self.wait_for_dialog(forms.FAREWELL_TITLE)
        self.dismiss_dialog(box)
        self.expect_exit(0)

    def answer_end_question(self, yes, *excluded):
        """The question before the program ends over an editor's unsaved values (the launcher's
        title, the warning sign): Ja by its access key, or Nein, the default, by Return."""
        box = self.wait_for_dialog(forms.LAUNCHER_TITLE, *([self.launcher] if self.launcher else []), *excluded)
        self.expect_icon(box, "warning")
        self.key("alt+j" if yes else "Return")
        self.wait_gone(box, "the question to close")

    # --- report files ---

    def expected_bytes(self, name):
        """tests/e2e/expected/NAME; a build with another maker notice gets it put into the banner."""
        path = os.path.join(HERE, "expected", name)
        if not os.path.isfile(path):
            self.fail(f"no expected file {path}")
        with open(path, "rb") as f:
            data = f.read()
        if self.notice != DEFAULT_NOTICE:
            try:
                new = self.notice.encode("cp1252")
            except UnicodeEncodeError:
                self.fail("the build's maker notice has characters outside Windows-1252")
            first, rest = data.split(b"\n", 1)
            data = first.replace(DEFAULT_NOTICE.encode("cp1252"), new) + b"\n" + rest
        return data

    def expect_file(self, name, expected):
        """The file NAME in the program's folder equals, byte for byte, expected/EXPECTED."""
        actual_path = os.path.join(self.cwd, name)
        if not os.path.isfile(actual_path):
            self.fail(f'the report "{name}" does not exist (folder holds: {" ".join(sorted(os.listdir(self.cwd)))})')
        want = self.expected_bytes(expected)
        with open(actual_path, "rb") as f:
            have = f.read()
        if have != want:
            def shown(data):
                return [line.replace("\r", "^M").replace("\t", "^I") + "$"
                        for line in data.decode("cp1252", "replace").split("\n")]
            diff = difflib.unified_diff(shown(want), shown(have), f"expected/{expected}", name, lineterm="")
            print(f'report "{name}" differs from expected/{expected} (^M = CR, ^I = TAB, $ = line end):',
                  file=sys.stderr)
            print("\n".join(list(diff)[:40]), file=sys.stderr)
            self.fail(f'report "{name}" is not as expected')
        lines = have.count(b"\n")
        self.log(f'report "{name}" matches expected/{expected} ({lines} lines)')

    def expect_folder_holds(self, *names):
        have = sorted(os.listdir(self.cwd))
        if have != sorted(names):
            self.fail(f"the program's folder holds {have}, expected {sorted(names)}")

    # --- running ---

    def run(self, body, prepare=None):
        """PREPARE, when the scenario has one, runs before the program starts: files in its
        folder, its command line (self.program.arguments)."""
        started = time.monotonic()
        try:
            try:
                self.session.start()
            except SessionError as e:
                self.fail(str(e))
            self.log(f"Xvfb on {self.session.env['DISPLAY']}")
            self.started_at = time.monotonic()
            if prepare is not None:
                prepare(self)
            self.program.start()
            self.log(f"program started (pid {self.program.pid}) in {self.cwd}")
            body(self)
            if self.program.process is not None:
                self.fail("the scenario left the program running")
            report = sanitizer_report(self.program.log_text())
            if report:
                self.fail(f"sanitizer report in the program's output: {report}")
            fault = self.program.fault()
            if fault:
                self.fail(fault)
        except Failure as e:
            self.report_failure(str(e))
            return 1
        except KeyboardInterrupt:
            self.report_failure("interrupted")
            return 1
        finally:
            self.program.stop()
            self.session.stop()
            shutil.rmtree(self.work, ignore_errors=True)
        self.log(f"passed in {time.monotonic() - started:.1f}s")
        return 0


def main(argv):
    if len(argv) != 5:
        print(f"usage: {argv[0]} PROGRAM SCENARIO NOTICE_FILE FAILURE_FOLDER", file=sys.stderr)
        return 2
    program, name, notice_file, failures = argv[1:]
    program = os.path.abspath(program)
    forms.find_layout(program)
    for tool in ("Xvfb", "xdotool", "openbox", "setxkbmap", "xclip", "import"):
        if shutil.which(tool) is None:
            print(f"e2e: {tool} is missing (scripts/setup.sh installs it)", file=sys.stderr)
            return 1
    if is_windows_program(program):
        import wine
        for tool in wine.missing_tools():
            print(f"e2e: {tool} is missing (scripts/setup.sh installs it)", file=sys.stderr)
            return 1
    if not (os.path.isfile(program) and (is_windows_program(program) or os.access(program, os.X_OK))):
        print(f"e2e: no program at {program}", file=sys.stderr)
        return 1
    path = os.path.join(HERE, "scenarios", f"{name}.py")
    if not os.path.isfile(path):
        print(f"e2e: no scenario {name}", file=sys.stderr)
        return 1
    # Scenarios import this module by its name: let that be the one running.
    sys.modules.setdefault("scenario", sys.modules[__name__])
    module_spec = importlib.util.spec_from_file_location(f"scenario_{name}", path)
    module = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(module)
    with open(notice_file, encoding="utf-8") as f:
        notice = f.read()
    shutil.rmtree(os.path.join(failures, name), ignore_errors=True)
    for stale in (f"{name}.png", f"{name}.program.log"):
        try:
            os.remove(os.path.join(failures, stale))
        except OSError:
            pass
    return Scenario(program, name, notice, failures).run(module.run, getattr(module, "prepare", None))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
