# The random robustness suite: a seeded random user drives the real program (keys, clicks, the
# wheel, the clipboard, the window manager's close) and after every action checks that nothing is
# crashed, hung, lost or falsely reported. Several programs run in parallel, each in its own X
# session; program N of seed S runs seed S+N, so one of them replays alone.
#
#   robust.py --program PROGRAM [--seed S] [--actions N] [--workers W]
#   robust.py --program PROGRAM --replay ACTIONS.jsonl
#
# A failure prints the seed, the commands that replay it and the actions that led there; the full
# action list, the program's output and folder and a screenshot are kept in --out.

import argparse
import json
import math
import os
import random
import re
import shutil
import signal
import stat
import struct
import subprocess
import sys
import time
import traceback
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import forms  # noqa: E402
import liveness  # noqa: E402
from xsession import Program, SessionError, XSession, make_workdir, sanitizer_report  # noqa: E402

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

WORDS = ["Dolch", "Schwert", "Streitaxt", "Bärenbeißer", "Größe", "Ölfass", "Straße", "Übermut", "Ärger",
         "Mühle", "Jörg", "Weißmüller", "12", "1W+2", "0", "-5", "3,5 kg", "120 cm", "ja", "nein", "Ça va",
         "x", "  ", "Tab\tTab"]
EXOTIC = "łŁΩωжЖ中文😀€„“”‚‘’–—é§°µ²³«»"
PLAIN = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,;:-_!?()+*#'\"&%$=<>[]{}@~^|\\"
UMLAUTS = "äöüÄÖÜß"
# Names of things in the working folder: a report, a folder, links, a FIFO, a loop.
NAMES = ["vorhanden", "ordner", "ordner/innen", "verweis", "kaputt", "fifo", "schleife", "gibt-es-nicht/x",
         "neu", "Bärenbeißer", "a b", "ä", "中文", "x" * 120]
# The forms whose boxes are filled, each with the box that names its report ("" where there is none).
FILE_NAME_BOX = {"Armory": "Text12", "Creatures": "Text26", "City": "Text3", "House": "Text3", "City2": "",
                 "City3": "", "City4": "", "House2": "", "House3": "", "House4": ""}
KEYS = ["Tab", "shift+Tab", "Return", "KP_Enter", "Escape", "Delete", "BackSpace", "space", "Up", "Down",
        "Left", "Right", "Home", "End", "Prior", "Next", "ctrl+a", "ctrl+z", "ctrl+x", "ctrl+c", "shift+End",
        "shift+Home", "alt+Down", "F1", "Menu", "ctrl+v", "shift+Insert"]


def png_image():
    """A small valid PNG picture (4 x 4, red), as an image on the clipboard."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + b"\xff\x00\x00" * 4 for _ in range(4))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 4, 4, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def clipboard_data(kind, seed):
    rng = random.Random(seed)
    if kind == "empty":
        return None, None
    if kind == "image":
        return png_image(), "image/png"
    if kind == "text":
        return random_text(rng).encode(), None
    if kind in ("big", "big-line"):
        lines = []
        size = 0
        while size < 100 * 1024:
            line = " ".join(rng.choice(WORDS) for _ in range(12))
            lines.append(line)
            size += len(line.encode()) + 1
        return ("\n" if kind == "big" else " ").join(lines).encode(), None
    if kind == "control":
        parts = [rng.choice(WORDS) for _ in range(6)]
        breaks = ["\r\n", "\r", "\n", "\x00", "\x01", "\x07", "\x08", "\x0b", "\x0c", "\x1b", "\x1f", "\x7f",
                  "\t", "\u2028", "\x85"]
        return "".join(p + rng.choice(breaks) for p in parts).encode(), None
    raise ValueError(kind)


def random_text(rng, long_runs=True, names=NAMES):
    kind = rng.random()
    if kind < 0.3:
        return rng.choice(WORDS)
    if kind < 0.5:
        return rng.choice(names)
    if kind < 0.6:
        return rng.choice(EXOTIC + UMLAUTS) * rng.randint(1, 4) + rng.choice(WORDS)
    if kind < 0.65:
        return rng.choice("xyzäö") * (rng.randint(150, 400) if long_runs else rng.randint(5, 40))
    pool = PLAIN * 3 + UMLAUTS * 2 + EXOTIC
    return "".join(rng.choice(pool) for _ in range(rng.randint(1, 25)))


# Triggers of faults already known, for a long run that looks for others (--avoid).
TRIGGERS = {
    "empty-paste": "pasting while the clipboard is empty",
    "line-paste": "control characters and line breaks on the clipboard",
    "altf4-window": "Alt+F4 sent to a window itself rather than through the window manager",
    "fifo-name": "the name of the FIFO in the working folder",
    "long-name": "names and texts of hundreds of characters or more (a file name shows in a warning)",
}


class Fault(Exception):
    pass


class Worker:
    def __init__(self, args, seed, actions, out):
        self.args = args
        self.seed = seed
        self.count = actions
        self.out = out
        self.rng = random.Random(seed)
        self.work = make_workdir("vsk-robust.")
        self.cwd = os.path.join(self.work, "cwd")
        self.session = XSession(self.work)
        self.program = Program(args.program, self.session, self.cwd, self.work,
                               os.path.join(self.work, "program.log"))
        self.actions = []
        self.done = 0
        self.restarts = 0
        with open(args.notice, encoding="utf-8") as f:
            self.notice = f.read()
        self.banners = {kind: self.banner(name) for kind, name in BANNERS.items()}
        # What the last checks saw, to judge a fault only once it outlived the next answer.
        self.suspects = {}
        self.seen_boxes = {}
        self.farewell = False
        self.house_finish = None
        self.last_starts = [time.time_ns()] * 2
        self.log_offset = 0
        self.reports = 0
        self.visits = {}
        self.timing = {}
        self.ends = {}
        self.trace = bool(os.environ.get("VSK_ROBUST_TRACE"))
        # The longest wait for an answer: seconds, the program's processor seconds in it, the action.
        self.longest_wait = (0.0, 0.0, -1)
        self.long_waits = []
        self.restarted_at = None
        self.last_forms = set()
        self.last_active = None
        self.launcher_closed_by = -10
        self.launcher_seen = True
        self.forms_earlier = 1
        self.avoid = set(filter(None, args.avoid.split(",")))
        self.names = [n for n in NAMES if not ("fifo-name" in self.avoid and n == "fifo")]
        unknown = self.avoid - set(TRIGGERS)
        if unknown:
            raise SystemExit(f"robust: unknown trigger(s) {', '.join(sorted(unknown))}")

    def banner(self, name):
        with open(os.path.join(HERE, "expected", name), "rb") as f:
            first = f.readline()
        if self.notice != DEFAULT_NOTICE:
            first = first.replace(DEFAULT_NOTICE.encode("cp1252"), self.notice.encode("cp1252", "replace"))
        return first

    # --- the folder the program works in ---

    def prepare_folder(self):
        os.makedirs(self.cwd)
        with open(os.path.join(HERE, "expected", "weapon.txt"), "rb") as f:
            report = f.read()
        first, rest = report.split(b"\n", 1)
        with open(os.path.join(self.cwd, "vorhanden.txt"), "wb") as f:
            f.write(self.banners["weapon"] + rest)
        os.makedirs(os.path.join(self.cwd, "ordner.txt"))
        os.makedirs(os.path.join(self.cwd, "ordner"))
        os.symlink("vorhanden.txt", os.path.join(self.cwd, "verweis.txt"))
        os.symlink("ziel.txt", os.path.join(self.cwd, "kaputt.txt"))
        os.symlink("schleife.txt", os.path.join(self.cwd, "schleife.txt"))
        os.mkfifo(os.path.join(self.cwd, "fifo.txt"))

    def files(self):
        """Every regular .txt file and every temporary file under the working folder."""
        reports, temps = {}, []
        for folder, dirs, names in os.walk(self.cwd):
            for name in names + dirs:
                path = os.path.join(folder, name)
                try:
                    st = os.lstat(path)
                except OSError:
                    continue
                if TEMP_FILE.match(name):
                    temps.append(os.path.relpath(path, self.cwd))
                if name.endswith(".txt") and stat.S_ISREG(st.st_mode):
                    reports[os.path.relpath(path, self.cwd)] = st
        return reports, temps

    def read(self, relpath):
        try:
            with open(os.path.join(self.cwd, relpath), "rb") as f:
                return f.read()
        except OSError:
            return None

    def malformed(self, data):
        """Why DATA is no well-formed report, or None."""
        if data == b"":
            return None
        if not any(data.startswith(b) for b in self.banners.values()):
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

    # --- checks after every action ---

    def check(self, index):
        reports, temps = self.files()
        found = {}
        for relpath, st in reports.items():
            data = self.read(relpath)
            if data is None:
                continue
            why = self.malformed(data)
            if why:
                found[("file", relpath, st.st_size, st.st_mtime_ns)] = f'report "{relpath}" is malformed: {why}'
        for relpath in temps:
            found[("temp", relpath)] = f'a temporary file "{relpath}" is left in the folder'
        # A fault counts once it is still there after the program answered once more: what it
        # was busy with when the first look came has ended by then.
        for key, text in found.items():
            if key in self.suspects:
                raise Fault(text)
        self.suspects = found
        log = self.program.log_text()
        report = sanitizer_report(log[self.log_offset:])
        if report:
            raise Fault(f"sanitizer report in the program's output: {report}")
        return reports

    def newest_report(self, since_ns):
        reports, _ = self.files()
        fresh = [(st.st_mtime_ns, path) for path, st in reports.items() if st.st_mtime_ns >= since_ns]
        return max(fresh)[1] if fresh else None

    def look_at_boxes(self, windows, index):
        """A new message box: a confirmation of a save only for a complete report on disk."""
        for w in windows:
            if self.house_finish is not None and w.id == self.house_finish[0]:
                self.house_finish[3] = index
            if forms.form_of(w) != "MessageBox" or w.id in self.seen_boxes:
                continue
            if w.width > 1024 or w.height > 768:
                raise Fault(f"a message box of {w.width}x{w.height} pixels does not fit on a 1024x768 screen")
            if w.title == forms.FAREWELL_TITLE:
                self.farewell = True
                self.seen_boxes[w.id] = "farewell"
                continue
            icon = None
            deadline = time.monotonic() + 2
            while icon is None and time.monotonic() < deadline:
                icon = self.session.message_icon(w)
                if icon is None:
                    time.sleep(0.02)
            parent = self.session.window(w.transient_for) if w.transient_for else None
            parent_form = forms.form_of(parent) if parent else None
            kind = None
            if icon == "info":
                kind = {"Hinweis": "weapon", "VSK-Creatures": "creature"}.get(w.title)
                if w.title == "VSK-City" and parent_form == "City4":
                    kind = "city"
                if w.title == "VSK-House" and parent_form == "House4":
                    kind = "house?"
            self.seen_boxes[w.id] = kind or icon or "box"
            if kind is None:
                continue
            path = self.newest_report(self.last_starts[0] - 100_000_000)
            data = self.read(path) if path else None
            report = kind.rstrip("?")
            if data is None:
                why = "no report was written"
            elif not data.startswith(self.banners[report]):
                why = f'"{path}" does not begin as a {report} report: {data[:60]!r}'
            elif self.malformed(data):
                why = f'"{path}" is malformed: {self.malformed(data)}'
            elif not ENDINGS[report].search(data):
                why = f'"{path}" ends {data[-80:]!r}'
            else:
                why = None
            complete = why is None
            if kind == "house?":
                # A room added or the building saved: the same title on the same page. The
                # building's confirmation is the one after which the program ends.
                self.house_finish = [w.id, complete, why, index]
                continue
            if not complete:
                raise Fault(f'a confirmation "{w.title}" of a saved {report} was shown, but {why}')
            self.reports += 1

    # --- the program's life ---

    def complete_report(self, kind):
        path = self.newest_report(self.last_starts[0] - 100_000_000)
        data = self.read(path) if path else None
        return (data is not None and data.startswith(self.banners[kind]) and self.malformed(data) is None
                and ENDINGS[kind].search(data) is not None)

    def closes_launcher(self, a):
        """Whether action A may be the user's close of the launcher (its close box, Alt+F4, the exit
        button or menu item, which end in the farewell)."""
        # Through the window manager Alt+F4 closes the active window: that may still be the
        # launcher when the window meant was not activated yet.
        # Keys sent to a window go to the one with the focus (the program routes them there), so
        # Alt+F4 closes the active window however it is sent.
        return (a.get("form") == "Manager" and a["do"] in ("closebox", "altf4") or a["do"] == "quit"
                or (a["do"] == "altf4" and (a["via"] == "manager" or self.last_active == "Manager"))
                or a.get("how") in ("altf4-manager", "altf4-window"))

    def look_for_launcher(self, windows, had_launcher, index):
        """The launcher closes only when the user closes it, says farewell or finishes a building."""
        self.launcher_seen = any(forms.form_of(w) == "Manager" for w in windows)
        if not had_launcher or self.launcher_seen or self.restarted_at == index:
            return
        if self.farewell or self.launcher_closed_by >= index - 3:
            return
        raise Fault(f"the launcher closed by itself after action {index} (no close, farewell or finished building)")

    def start_program(self):
        if "empty-paste" in self.avoid:
            # What the program copied went with it: the clipboard would be empty now.
            data, _ = clipboard_data("text", self.rng.randrange(1 << 30))
            self.session.set_clipboard(data)
        self.program.start()
        self.forms_earlier = 1
        self.launcher_closed_by = -10
        self.launcher_seen = True
        self.seen_boxes = {}
        self.farewell = False
        self.house_finish = None
        try:
            self.session.wait_until(lambda: any(forms.form_of(w) == "Manager" for w in self.program.windows()),
                                    "the launcher", 60, abort=self.abort_if_ended)
        except SessionError as e:
            raise Fault(str(e))

    def abort_if_ended(self):
        if not self.program.running():
            raise Fault(f"the program ended (status {self.program.status}) while starting")

    def ended(self, forms_before, index):
        """The program has exited: an end by design, or a fault."""
        status = self.program.status
        report = sanitizer_report(self.program.log_text()[self.log_offset:])
        if report:
            raise Fault(f"sanitizer report in the program's output: {report}")
        if status != 0:
            raise Fault(f"the program ended with status {status} ({signal_name(status)})")
        # The building's end: the program ended on the action that answered that confirmation.
        if self.house_finish is not None and self.house_finish[3] == index:
            box, complete, why, _ = self.house_finish
            if not complete:
                raise Fault(f"the building's confirmation was shown, but {why}")
            self.reports += 1
            why = "the building finished"
        elif self.farewell:
            why = "the farewell"
        elif forms_before <= 1 and (not self.launcher_seen or self.launcher_closed_by >= index - 3):
            why = "its last window closed"
        elif self.last_active == "Manager" and self.actions and presses_of(self.actions[-1]) >= 2:
            # Keys on the launcher that pressed its exit button and answered the farewell at once.
            why = "the farewell"
        elif self.last_active == "Manager" and menu_exit_typed(self.actions[-4:]):
            # Letters typed into the launcher's open menu: its exit's letter, then a press on the farewell.
            why = "the farewell"
        elif "House4" in self.last_forms and self.complete_report("house"):
            # Several keys in one action can finish the building and answer its confirmation
            # before a look: the complete report tells.
            why = "the building finished"
            self.reports += 1
        else:
            raise Fault(f"the program ended by itself with {forms_before} windows open (no farewell, no finished building)")
        self.ends[why] = self.ends.get(why, 0) + 1
        self.check(index)
        self.suspects = {}
        self.log_offset = len(self.program.log_text())
        self.restarts += 1
        self.restarted_at = index
        self.start_program()

    def alive(self, forms_before, index):
        """The program answers, however long its work takes while it makes progress; it may have
        ended by design."""
        windowless = None
        while True:
            if not self.program.running():
                self.ended(forms_before, index)
                windowless = None
                continue
            windows = self.program.windows()
            if not windows:
                # Between two windows (a title screen giving way to its editor), or on the way
                # out, where a sanitizer build looks for leaks first.
                windowless = windowless or liveness.Watch(self.program.pid)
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
                return (self.program.running()
                        and len([w for w in self.program.windows() if w.id in wids]) == len(wids))
            try:
                if all(liveness.answers(self.session, self.program.pid, wids, still_there,
                                        on_wait=lambda watch: self.note_wait(watch, index))
                       for _ in range(2)):
                    return self.program.windows() or windows
            except liveness.Unanswered as e:
                self.note_wait(e.watch, index)
                report = sanitizer_report(self.program.log_text()[self.log_offset:])
                if report:
                    raise Fault(f"the program crashed: {report}")
                raise Fault(f"the program does not answer: {e.verdict.text} (windows {windows})")
            # The program ended or a window closed meanwhile: look again.

    def note_wait(self, watch, index):
        """The longest wait for an answer, for the summary; every long one in the result."""
        if watch.waited >= 2:
            self.long_waits.append([index, round(watch.waited, 1), round(watch.cpu, 2)])
        if watch.waited > self.longest_wait[0]:
            self.longest_wait = (watch.waited, watch.cpu, index)

    # --- choosing an action ---

    def choose(self, windows):
        rng = self.rng
        boxes = [w for w in windows if forms.form_of(w) == "MessageBox"]
        if boxes and rng.random() < 0.75:
            return self.answer(boxes[-1])
        others = [w for w in windows if forms.form_of(w) not in (None, "MessageBox")]
        form_list = [forms.form_of(w) for w in others]
        editing = [w for w in others if forms.form_of(w) not in ("Manager", "Titel", "Infos")]
        # Towards the editors: a launcher alone opens a tool, a title screen starts it.
        weights = {"open": 8, "title": 6, "about": 2, "quit": 1.5, "click": 25, "context": 2, "wheel": 6,
                   "type": 20, "key": 15, "altf4": 3, "closebox": 2, "clip": 7, "paste": 10, "fill": 0, "press": 0}
        if editing:
            weights.update(fill=18, press=7)
        if any(forms.form_of(w)[:4] in ("City", "Hous") for w in editing):
            # The later pages and the wizards' ends are reached only through their buttons.
            weights.update(press=14)
        if not editing:
            weights.update(open=30, quit=0.5, altf4=1, closebox=0.5)
        if "Titel" in form_list:
            weights.update(title=40)
        roll = rng.choices(list(weights), list(weights.values()))[0]
        if roll == "open":
            return {"do": "open", "tool": rng.choice("ACIH"), "way": rng.choice(["button", "menu", "shortcut"])}
        if roll == "title" and "Titel" in form_list:
            return {"do": "title", "how": rng.choices(["click", "Return", "space", "Escape", "Delete"], [12, 2, 2, 1, 1])[0]}
        if roll == "about":
            return {"do": "about", "how": rng.choice(["ctrl+u", "menu"])}
        if roll == "quit":
            return {"do": "quit", "how": rng.choice(["ctrl+q", "button", "menu"])}
        if roll == "type":
            return {"do": "type", "text": random_text(rng, "long-name" not in self.avoid, self.names)}
        if roll == "key":
            return {"do": "key", "keys": [rng.choice(KEYS) for _ in range(rng.choice([1, 1, 1, 2, 3]))]}
        if roll == "clip":
            kinds = ["empty", "empty", "empty", "text", "big", "control", "control", "image"]
            if "empty-paste" in self.avoid:
                kinds = [k for k in kinds if k != "empty"]
            if "line-paste" in self.avoid:
                kinds = [k for k in kinds if k != "control"]
            if "long-name" in self.avoid:
                kinds = [k for k in kinds if k != "big"]
            kind = rng.choice(kinds)
            if kind == "big" and "line-paste" in self.avoid:
                kind = "big-line"
            return {"do": "clip", "kind": kind, "seed": rng.randrange(1 << 30)}
        if not others:
            return {"do": "key", "keys": [rng.choice(KEYS)]}
        target = rng.choices(others, [1 if forms.form_of(w) in ("Manager", "Infos") else 3 if forms.form_of(w) == "Titel"
                                      else 6 for w in others])[0]
        form = forms.form_of(target)
        if roll == "fill" and form in FILE_NAME_BOX:
            boxes = [c for c in forms.controls()[form] if c.kind in ("TextBox", "MultiLineTextBox", "ComboBox")]
            if boxes:
                c = rng.choice(boxes + [c for c in boxes if c.name == FILE_NAME_BOX[form]] * 3)
                text = rng.choice(self.names) if c.name == FILE_NAME_BOX[form] and rng.random() < 0.8 else random_text(rng, "long-name" not in self.avoid, self.names)
                return {"do": "fill", "form": form, "at": [c.x + c.width // 2, c.y + c.height // 2],
                        "over": rng.random() < 0.6, "text": text}
        if roll == "press":
            buttons = [c for c in forms.controls().get(form, []) if c.kind == "CommandButton"]
            if buttons:
                c = rng.choice(buttons)
                return {"do": "click", "form": form, "at": [c.x + c.width // 2, c.y + c.height // 2], "button": 1,
                        "repeat": 1}
        if roll == "altf4":
            via = "manager" if "altf4-window" in self.avoid else rng.choice(["window", "manager"])
            return {"do": "altf4", "form": form, "via": via}
        if roll == "closebox" and form != "Titel":
            return {"do": "closebox", "form": form}
        if roll == "wheel":
            return {"do": "wheel", "form": form, "at": self.spot(target, controls=True),
                    "notches": rng.choice([-3, -2, -1, 1, 2, 3])}
        if roll == "paste":
            how = rng.choice(["ctrl+v", "shift+Insert", "middle"])
            return {"do": "paste", "how": how, "form": form, "at": self.spot(target, controls=True, text=True)}
        if roll == "context":
            return {"do": "context", "form": form, "at": self.spot(target, controls=True, text=True),
                    "entry": rng.randint(-1, 8)}
        button = rng.choices([1, 3, 2], [90, 5, 5])[0]
        return {"do": "click", "form": form, "at": self.spot(target, controls=rng.random() < 0.75),
                "button": button, "repeat": rng.choice([1, 1, 1, 1, 2])}

    def spot(self, window, controls, text=False):
        """A point in the window's client area, relative to it; on a control if CONTROLS."""
        rng = self.rng
        form = forms.form_of(window)
        dy = self.menu_height(window) if form == "Manager" else 0
        width, height = window.width, window.height - dy
        candidates = forms.controls().get(form, []) if controls else []
        if text:
            boxes = [c for c in candidates if c.kind in ("TextBox", "MultiLineTextBox", "ComboBox")]
            multi = [c for c in boxes if c.kind == "MultiLineTextBox"]
            candidates = multi if multi and rng.random() < 0.4 else boxes or candidates
        if candidates:
            c = rng.choice(candidates)
            if c.kind in ("CheckBox", "OptionButton") and rng.random() < 0.6:
                x = c.x + 6
            else:
                x = c.x + rng.randrange(max(c.width, 1))
            y = c.y + rng.randrange(max(c.height, 1))
        else:
            x, y = rng.randrange(max(width, 1)), rng.randrange(max(height, 1))
            if form == "Manager" and rng.random() < 0.2:
                return [rng.randrange(120), -rng.randrange(1, dy)]   # the menu bar
        return [min(max(x, 0), width - 1), min(max(y, 0), height - 1)]

    def menu_height(self, window):
        return max(window.height - forms.LAUNCHER_CLIENT[1], 0)

    def answer(self, box):
        rng = self.rng
        how = rng.choices(["Return", "space", "Escape", "altf4-manager", "altf4-window", "closebox", "click",
                           "ok"], [30, 10, 15, 8, 0 if "altf4-window" in self.avoid else 8, 5, 10, 14])[0]
        return {"do": "answer", "how": how, "at": [rng.random(), rng.random()]}

    # --- doing it ---

    def find(self, windows, form):
        matches = [w for w in windows if forms.form_of(w) == form]
        return matches[-1] if matches else None

    def absolute(self, window, at):
        dy = self.menu_height(window) if forms.form_of(window) == "Manager" else 0
        return window.x + at[0], window.y + dy + at[1]

    def perform(self, a, windows):
        s = self.session
        do = a["do"]
        if do == "type":
            s.type_text(a["text"], delay=6)
        elif do == "key":
            s.key(*a["keys"], delay=8)
        elif do == "clip":
            data, mime = clipboard_data(a["kind"], a["seed"])
            s.set_clipboard(data, **({"mime": mime} if mime else {}))
        elif do in ("open", "about", "quit"):
            launcher = self.find(windows, "Manager")
            if launcher is None:
                return "no launcher"
            if do == "open":
                n = "ACIH".index(a["tool"])
                if a["way"] == "button":
                    s.activate(launcher.id)
                    control = ["Manager.Command1", "Manager.Command2", "Manager.Command4", "Manager.Command5"][n]
                    self.click_control(launcher, control)
                else:
                    s.activate(launcher.id)
                    if a["way"] == "menu":
                        s.key("alt+p", a["tool"].lower(), delay=30)
                    else:
                        s.key("ctrl+" + a["tool"].lower())
            elif do == "about":
                s.activate(launcher.id)
                s.key(*(["ctrl+u"] if a["how"] == "ctrl+u" else ["alt+h", "Down", "Return"]), delay=30)
            else:
                if a["how"] == "button":
                    self.click_control(launcher, "Manager.Command3")
                else:
                    s.activate(launcher.id)
                    s.key(*(["ctrl+q"] if a["how"] == "ctrl+q" else ["alt+p", "b"]), delay=30)
        elif do == "title":
            title = self.find(windows, "Titel")
            if title is None:
                return "no title screen"
            if a["how"] == "click":
                self.click_control(title, self.rng_title_button(a))
            else:
                s.activate(title.id)
                s.key(a["how"])
        elif do == "answer":
            boxes = [w for w in windows if forms.form_of(w) == "MessageBox"]
            if not boxes:
                return "no message box"
            box = boxes[-1]
            how = a["how"]
            if how in ("Return", "space", "Escape"):
                s.activate(box.id)
                s.key(how)
            elif how == "altf4-manager":
                s.activate(box.id)
                s.key("alt+F4")
            elif how == "altf4-window":
                s.key("alt+F4", window=box.id)
            elif how == "closebox":
                try:
                    s.close_box(box)
                except SessionError:
                    s.key("Return")
            elif how == "ok":
                s.click(box.x + box.width - 50, box.y + box.height - 22)
            else:
                s.click(box.x + int(a["at"][0] * box.width), box.y + int(a["at"][1] * box.height))
        else:
            w = self.find(windows, a["form"])
            if w is None:
                return f"no window {a['form']}"
            if do == "altf4":
                if a["via"] == "window":
                    s.key("alt+F4", window=w.id)
                else:
                    s.activate(w.id)
                    s.key("alt+F4")
            elif do == "closebox":
                try:
                    s.close_box(w)
                except SessionError:
                    return "no close box"
            elif do == "wheel":
                x, y = self.absolute(w, a["at"])
                s.wheel(x, y, a["notches"])
            elif do == "paste":
                x, y = self.absolute(w, a["at"])
                if a["how"] == "middle":
                    s.click(x, y, 2)
                else:
                    s.click(x, y)
                    s.key(a["how"])
            elif do == "context":
                x, y = self.absolute(w, a["at"])
                s.click(x, y, 3)
                if a["entry"] < 0:
                    s.key("Escape")
                else:
                    s.click(x + 30, y + 10 + 24 * a["entry"])
            elif do == "fill":
                x, y = self.absolute(w, a["at"])
                s.click(x, y)
                if a["over"]:
                    s.key("ctrl+a")
                s.type_text(a["text"], delay=6)
            elif do == "click":
                x, y = self.absolute(w, a["at"])
                s.click(x, y, a["button"], a.get("repeat", 1))
        return None

    def rng_title_button(self, a):
        if "button" not in a:
            a["button"] = self.rng.choice(["ArmoryTitel.Command1", "CreaturesTitel.Command1", "CityTitel.Command1"])
        return a["button"]

    def click_control(self, window, control):
        lefts, tops, width, height = forms.CTL[control]
        dy = self.menu_height(window) if forms.form_of(window) == "Manager" else 0
        x = window.x + forms.sum_px(lefts) + forms.px(width) // 2
        y = window.y + dy + forms.sum_px(tops) + forms.px(height) // 2
        self.session.click(x, y)

    # --- the run ---

    def run(self, replay=None):
        started = time.monotonic()
        log = open(os.path.join(self.out, "actions.jsonl"), "w", encoding="utf-8")
        try:
            self.session.start()
            self.prepare_folder()
            self.session.set_clipboard(None)
            self.start_program()
            windows = self.alive(1, -1)
            planned = replay
            total = len(planned) if planned is not None else self.count
            for index in range(total):
                windows = [w for w in self.program.windows()] or windows
                self.look_at_boxes(windows, index)
                action = planned[index] if planned is not None else self.choose(windows)
                if planned is None and action["do"] == "title" and "button" not in action and action["how"] == "click":
                    self.rng_title_button(action)
                self.actions.append(action)
                log.write(json.dumps(action, ensure_ascii=False) + "\n")
                log.flush()
                for w in windows:
                    form = forms.form_of(w) or "?"
                    self.visits[form] = self.visits.get(form, 0) + 1
                # The windows open before the action, less those the last actions closed: a close
                # through the window manager may take effect a step late.
                closing = {a.get("form") for a in self.actions[-4:] if a["do"] in ("closebox", "altf4")}
                if any(a["do"] in ("title", "type", "key") for a in self.actions[-4:]):
                    closing.add("Titel")   # every character key closes the title screen it reaches
                forms_before = len([w for w in windows if forms.form_of(w) not in (None, "MessageBox", *closing)])
                active = self.session.active_window()
                self.last_active = next((forms.form_of(w) for w in windows if w.id == active), None)
                if self.closes_launcher(action):
                    self.launcher_closed_by = index
                self.last_starts = [self.last_starts[1], time.time_ns()]
                skipped = self.perform(action, windows)
                had_launcher = self.launcher_seen
                self.last_forms = {forms.form_of(w) for w in windows}
                windows = self.alive(min(forms_before, self.forms_earlier), index)
                self.look_for_launcher(windows, had_launcher, index)
                if self.trace:
                    print(f"{index:5d} {json.dumps(action, ensure_ascii=False)[:160]}"
                          + (f" (skipped: {skipped})" if skipped else "")
                          + " -> " + ", ".join(forms.form_of(w) or w.title for w in windows), flush=True)
                self.forms_earlier = forms_before
                self.look_at_boxes(windows, index)
                self.check(index)
                self.done = index + 1
                spent = (time.time_ns() - self.last_starts[1]) / 1e9
                kind = action["do"] + ("-" + action["how"] if "how" in action else "")
                t = self.timing.setdefault(kind, [0, 0.0, 0.0])
                t[0] += 1
                t[1] += spent
                t[2] = max(t[2], spent)
            # What the last actions set going (a window closing late) has a second to show, then
            # one more answer and the last look.
            time.sleep(1)
            had_launcher = self.launcher_seen
            windows = self.alive(2, total)
            self.look_for_launcher(windows, had_launcher, total)
            self.check(total)
            self.check(total)
            return None
        except Exception as e:
            if not isinstance(e, (Fault, SessionError)):
                traceback.print_exc()
                e = f"the suite itself failed: {e!r}"
            return str(e)
        finally:
            self.elapsed = time.monotonic() - started
            log.close()
            self.keep_evidence()

    def keep_evidence(self):
        try:
            if self.session.x is not None:
                self.session.screenshot(os.path.join(self.out, "screen.png"))
        except Exception:
            pass
        self.program.stop()
        self.session.stop()
        shutil.copyfile(self.program.log_path, os.path.join(self.out, "program.log")) \
            if os.path.exists(self.program.log_path) else None
        if not os.path.isdir(self.cwd):
            shutil.rmtree(self.work, ignore_errors=True)
            return
        if not os.path.isdir(self.cwd):
            shutil.rmtree(self.work, ignore_errors=True)
            return
        listing = []
        for folder, dirs, names in os.walk(self.cwd):
            for name in sorted(dirs + names):
                path = os.path.join(folder, name)
                try:
                    st = os.lstat(path)
                except OSError:
                    continue
                listing.append(f"{stat.filemode(st.st_mode)} {st.st_size:>9} {os.path.relpath(path, self.cwd)}")
        with open(os.path.join(self.out, "folder.txt"), "w", encoding="utf-8") as f:
            f.write("\n".join(listing) + "\n")
        shutil.copytree(self.cwd, os.path.join(self.out, "cwd"), symlinks=True, dirs_exist_ok=True,
                        ignore=lambda folder, names: [n for n in names
                                                      if stat.S_ISFIFO(os.lstat(os.path.join(folder, n)).st_mode)])
        shutil.rmtree(self.work, ignore_errors=True)


def presses_of(action):
    """How many of an action's keys press a button (Space, Enter; Escape answers a box)."""
    if action.get("do") in ("type", "fill"):
        return action["text"].count(" ") + action["text"].count("\n")
    return sum(k in ("Return", "KP_Enter", "space", "Escape") for k in action.get("keys", ()))


def menu_exit_typed(actions):
    """The launcher's menu opened by a click on its menu bar, then typed text that holds the
    letter of its exit item (b) and after it a key that answers the farewell."""
    *before, last = actions
    opened = any(a["do"] == "click" and a.get("form") == "Manager" and a["at"][1] < 0 for a in before)
    return opened and last["do"] == "type" and re.search(r"[bB].*[ \n]", last["text"], re.S) is not None


def signal_name(status):
    if status is not None and status < 0:
        try:
            return signal.Signals(-status).name
        except ValueError:
            return f"signal {-status}"
    return "exit status"


# The seed where the tree is no git checkout (a source archive): fixed, so a rerun repeats the run.
FALLBACK_SEED = 271828


def seed_of(text):
    """The seed TEXT names (a number, "commit" or "fresh") and how it came about, for the banner."""
    if text == "fresh":
        return int.from_bytes(os.urandom(4), "big") % 10**9, " (fresh)"
    if text != "commit":
        try:
            return int(text), ""
        except ValueError:
            raise SystemExit(f"robust: --seed takes a number, 'commit' or 'fresh', not {text!r}")
    try:
        head = subprocess.run(["git", "-C", HERE, "rev-parse", "HEAD"], capture_output=True, text=True,
                              timeout=30).stdout.strip()
    except (OSError, subprocess.SubprocessError):
        head = ""
    if len(head) < 8:
        return FALLBACK_SEED, " (fixed: not a git checkout)"
    return int(head[:8], 16) % 10**9, f" (from commit {head[:12]})"


def interrupted(*_):
    raise KeyboardInterrupt


def worker_main(args):
    # Ended from outside, a worker still stops its program and X session.
    signal.signal(signal.SIGTERM, interrupted)
    os.makedirs(args.out, exist_ok=True)
    replay = None
    if args.replay:
        with open(args.replay, encoding="utf-8") as f:
            replay = [json.loads(line) for line in f if line.strip()]
    w = Worker(args, args.seed, args.actions, args.out)
    fault = w.run(replay)
    result = {"seed": args.seed, "actions": w.done, "seconds": round(w.elapsed, 1), "restarts": w.restarts,
              "reports": w.reports, "fault": fault,
              "long_waits": w.long_waits,
              "longest_wait": [round(w.longest_wait[0], 1), round(w.longest_wait[1], 1), w.longest_wait[2]], "windows": w.visits, "ends": w.ends,
              "slowest": sorted(([k, v[0], round(v[1], 1), round(v[2], 2)] for k, v in w.timing.items()),
                                key=lambda e: -e[2])[:5]}
    with open(os.path.join(args.out, "result.json"), "w", encoding="utf-8") as f:
        json.dump(result, f)
    return 1 if fault else 0


def main():
    p = argparse.ArgumentParser(description="Random robustness suite over the whole program.")
    p.add_argument("--program", required=True)
    p.add_argument("--seed",
                   help="the run's seed: a number; 'commit' (the default) for one derived from the commit "
                   "checked out, so that a rerun of a commit runs the same actions; 'fresh' for a new one")
    p.add_argument("--actions", type=int, default=2000, help="actions in all, shared among the programs")
    p.add_argument("--workers", type=int, help="programs in parallel, each on its own X display")
    p.add_argument("--replay", help="an action list (actions.jsonl) to play instead of random actions")
    p.add_argument("--out", default=os.path.join(os.environ.get("TMPDIR", "/tmp"), "vsk-robust"))
    p.add_argument("--notice", help="a file with the build's maker notice (UTF-8)")
    p.add_argument("--avoid", default="", help="comma-separated triggers of known faults to leave out while "
                   "hunting for others: " + ", ".join(sorted(TRIGGERS)) + " (the test command avoids none)")
    p.add_argument("--worker", action="store_true", help=argparse.SUPPRESS)
    args = p.parse_args()
    # The test command may fix the seed or the number of actions from outside.
    if args.seed is None:
        args.seed = os.environ.get("VSK_ROBUST_SEED") or "commit"
    args.seed, seed_origin = seed_of(args.seed)
    if os.environ.get("VSK_ROBUST_ACTIONS") and not args.worker:
        args.actions = int(os.environ["VSK_ROBUST_ACTIONS"])
    args.program = os.path.abspath(args.program)
    if args.notice is None:
        guess = os.path.join(os.path.dirname(args.program), "..", "..", "tests", "e2e", "maker_notice.txt")
        args.notice = guess if os.path.exists(guess) else None
    if args.notice is None:
        fallback = os.path.join(make_workdir("vsk-notice."), "notice.txt")
        with open(fallback, "w", encoding="utf-8") as f:
            f.write(DEFAULT_NOTICE)
        args.notice = fallback
    args.notice = os.path.abspath(args.notice)
    if args.worker:
        return worker_main(args)

    for tool in ("Xvfb", "xdotool", "openbox", "setxkbmap", "xclip"):
        if shutil.which(tool) is None:
            print(f"robust: {tool} is missing (scripts/setup.sh installs it)", file=sys.stderr)
            return 1
    forms.controls()   # fails loudly when a form's table can no longer be read
    seed = args.seed
    if args.replay:
        workers = 1
    else:
        cores = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else (os.cpu_count() or 2)
        workers = args.workers or max(2, min(8, cores // 2))
        workers = max(1, min(workers, args.actions))
    per = math.ceil(args.actions / workers)
    print(f"robust: seed {seed}{seed_origin}, {args.actions if not args.replay else 'replayed'} actions, "
          f"{workers} program(s) in parallel", flush=True)
    replay_copy = None
    if args.replay:
        with open(args.replay, encoding="utf-8") as f:
            replayed = f.read()
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    if args.replay:
        replay_copy = os.path.join(args.out, "replayed.jsonl")
        with open(replay_copy, "w", encoding="utf-8") as f:
            f.write(replayed)
    me = os.path.abspath(__file__)
    started = time.monotonic()
    children = []
    for n in range(workers):
        out = os.path.join(args.out, f"program-{n}")
        cmd = [sys.executable, me, "--worker", "--program", args.program, "--seed", str(seed + n),
               "--actions", str(per), "--out", out, "--notice", args.notice, "--avoid", args.avoid]
        if args.replay:
            # The evidence of the run replayed goes away with the new run's folder: keep a copy.
            cmd += ["--replay", replay_copy]
        children.append((n, seed + n, out, subprocess.Popen(cmd)))
    signal.signal(signal.SIGTERM, interrupted)
    try:
        for _, _, _, child in children:
            child.wait()
    except KeyboardInterrupt:
        for _, _, _, child in children:
            child.terminate()
        for _, _, _, child in children:
            child.wait()
        raise
    failed = 0
    total = 0
    for n, wseed, out, child in children:
        try:
            with open(os.path.join(out, "result.json"), encoding="utf-8") as f:
                result = json.load(f)
        except (OSError, ValueError):
            result = {"seed": wseed, "actions": 0, "seconds": 0, "fault": f"the worker ended with status {child.returncode}"}
        total += result["actions"]
        rate = result["actions"] / result["seconds"] if result["seconds"] else 0
        ends = ", ".join(f"{v} {k}" for k, v in sorted(result.get("ends", {}).items())) or "none"
        print(f"robust: program {n} (seed {wseed}): {result['actions']} actions in {result['seconds']} s "
              f"({rate:.1f}/s), ends by design: {ends}; "
              f"{result.get('reports', 0)} confirmed reports checked", flush=True)
        waited, cpu, at = result.get("longest_wait", [0, 0, -1])
        if waited >= 1:
            print(f"robust:   longest wait for an answer: {waited} s after action {at}, "
                  f"{cpu} s of the program's processor time in it", flush=True)
        seen = result.get("windows", {})
        print("robust:   steps with each window open: "
              + ", ".join(f"{k} {v}" for k, v in sorted(seen.items())), flush=True)
        if os.environ.get("VSK_ROBUST_TIMING"):
            print("robust:   most time (action, count, seconds, longest): "
                  + "; ".join(f"{k} {c} {t} {m}" for k, c, t, m in result.get("slowest", [])), flush=True)
        if result["fault"]:
            failed += 1
            report_fault(args, n, wseed, per, out, result["fault"])
    elapsed = time.monotonic() - started
    print(f"robust: {total} actions in {elapsed:.1f} s ({total / elapsed:.1f} actions/s) "
          f"on {workers} program(s), seed {seed}: {'FAILED' if failed else 'nothing found'}", flush=True)
    return 1 if failed else 0


def report_fault(args, n, wseed, per, out, fault):
    me = os.path.relpath(os.path.abspath(__file__))
    actions_file = os.path.join(out, "actions.jsonl")
    print(f"\nROBUSTNESS FAULT in program {n}, seed {wseed}: {fault}", file=sys.stderr)
    avoid = f" --avoid {args.avoid}" if args.avoid else ""
    print(f"  replay the seed:    /usr/bin/python3 {me} --program {args.program} --seed {wseed} "
          f"--actions {per} --workers 1{avoid}", file=sys.stderr)
    print(f"  replay the actions: /usr/bin/python3 {me} --program {args.program} --replay {actions_file}{avoid}",
          file=sys.stderr)
    print(f"  evidence: {out} (actions.jsonl, program.log, folder.txt, cwd/, screen.png)", file=sys.stderr)
    try:
        with open(actions_file, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError:
        lines = []
    shown_from = max(0, len(lines) - 200)
    print(f"  the actions ({len(lines)}" + (f"; from action {shown_from} on" if shown_from else "") + "):",
          file=sys.stderr)
    for i, line in list(enumerate(lines))[shown_from:]:
        shown = line if len(line) < 300 else line[:300] + "…"
        print(f"    {i:5d} {shown}", file=sys.stderr)
    try:
        with open(os.path.join(out, "program.log"), encoding="utf-8", errors="replace") as f:
            tail = f.read().splitlines()[-25:]
        print("  the program's output (last 25 lines):", file=sys.stderr)
        for line in tail:
            print(f"    {line}", file=sys.stderr)
    except OSError:
        pass
    sys.stderr.flush()


if __name__ == "__main__":
    sys.exit(main())
