# The random suite's user: what it can do (one small class per kind of action, each with what it
# does to the program through the X session) and how it chooses what to do next from the windows
# it sees. An action list (actions.jsonl) holds one action a line as {"do": kind, ...its fields}.

import dataclasses
import os
import random
import stat
import struct
import time
import zlib
from dataclasses import dataclass
from typing import ClassVar

import forms
from xsession import SessionError

WORDS = ["Dolch", "Schwert", "Streitaxt", "Bärenbeißer", "Größe", "Ölfass", "Straße", "Übermut", "Ärger",
         "Mühle", "Jörg", "Weißmüller", "12", "1W+2", "0", "-5", "3,5 kg", "120 cm", "ja", "nein", "Ça va",
         "x", "  ", "Tab\tTab"]
EXOTIC = "łŁΩωжЖ中文😀€„“”‚‘’–—é§°µ²³«»"
PLAIN = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,;:-_!?()+*#'\"&%$=<>[]{}@~^|\\"
UMLAUTS = "äöüÄÖÜß"
# How long Qt animates a button pressed by its access key before it clicks it, with a margin.
ANIMATED_CLICK = 0.15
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



# --- the actions ---

class Driver:
    """The hands of the random user: the X session and the run's random numbers (an action list
    written before a title screen's button was recorded chooses it as the run would have)."""

    def __init__(self, session, rng, cwd=None):
        self.session = session
        self.rng = rng
        self.cwd = cwd  # the program's working folder, which an Edit changes behind its back

    @staticmethod
    def find(windows, form):
        matches = [w for w in windows if forms.form_of(w) == form]
        return matches[-1] if matches else None

    @staticmethod
    def menu_height(window):
        return max(window.height - forms.LAUNCHER_CLIENT[1], 0)

    def absolute(self, window, at):
        dy = self.menu_height(window) if forms.form_of(window) == "Manager" else 0
        return window.x + at[0], window.y + dy + at[1]

    def click_control(self, window, control):
        left, top, width, height = forms.place(control)
        dy = self.menu_height(window) if forms.form_of(window) == "Manager" else 0
        x = window.x + left + width // 2
        y = window.y + dy + top + height // 2
        self.session.click(x, y)


@dataclass
class Action:
    do: ClassVar[str]
    # The kinds of action by their name in an action list.
    KINDS: ClassVar[dict] = {}

    def __init_subclass__(cls, **kw):
        super().__init_subclass__(**kw)
        if "do" in cls.__dict__:
            Action.KINDS[cls.do] = cls

    @staticmethod
    def from_json(entry):
        entry = dict(entry)
        kind = Action.KINDS.get(entry.pop("do", None))
        if kind is None:
            raise ValueError(f"not an action: {entry!r}")
        return kind(**entry)

    def to_json(self):
        return {"do": self.do, **{k: v for k, v in dataclasses.asdict(self).items() if v is not None}}

    @property
    def label(self):
        """The kind of action and how, for the timing summary."""
        how = getattr(self, "how", None)
        return self.do + (f"-{how}" if how else "")

    def perform(self, d, windows):
        """Does it; a reason when it could not (the window it acts on is gone), else None."""
        raise NotImplementedError

    def presses(self):
        """How many of its keys press a button (Space, Enter; Escape answers a box)."""
        return 0


@dataclass
class Type(Action):
    do: ClassVar[str] = "type"
    text: str

    def perform(self, d, windows):
        d.session.type_text(self.text, delay=6)

    def presses(self):
        return self.text.count(" ") + self.text.count("\n")


@dataclass
class Key(Action):
    do: ClassVar[str] = "key"
    keys: list

    def perform(self, d, windows):
        d.session.key(*self.keys, delay=8)

    def presses(self):
        return sum(k in ("Return", "KP_Enter", "space", "Escape") for k in self.keys)


@dataclass
class Clip(Action):
    do: ClassVar[str] = "clip"
    kind: str
    seed: int

    def perform(self, d, windows):
        data, mime = clipboard_data(self.kind, self.seed)
        d.session.set_clipboard(data, **({"mime": mime} if mime else {}))


@dataclass
class Open(Action):
    """A tool opened from the launcher: A(rmory), C(reatures), I (city), H(ouse)."""
    do: ClassVar[str] = "open"
    tool: str
    way: str

    def perform(self, d, windows):
        launcher = d.find(windows, "Manager")
        if launcher is None:
            return "no launcher"
        d.session.activate(launcher.id)
        if self.way == "button":
            n = "ACIH".index(self.tool)
            d.click_control(launcher, ["Manager.Command1", "Manager.Command2", "Manager.Command4",
                                       "Manager.Command5"][n])
        elif self.way == "menu":
            d.session.key("alt+p", self.tool.lower(), delay=30)
        else:
            d.session.key("ctrl+" + self.tool.lower())


@dataclass
class About(Action):
    do: ClassVar[str] = "about"
    how: str

    def perform(self, d, windows):
        launcher = d.find(windows, "Manager")
        if launcher is None:
            return "no launcher"
        d.session.activate(launcher.id)
        d.session.key(*(["ctrl+u"] if self.how == "ctrl+u" else ["alt+h", "Down", "Return"]), delay=30)


@dataclass
class Quit(Action):
    do: ClassVar[str] = "quit"
    how: str

    def perform(self, d, windows):
        launcher = d.find(windows, "Manager")
        if launcher is None:
            return "no launcher"
        if self.how == "button":
            d.click_control(launcher, "Manager.Command3")
        else:
            d.session.activate(launcher.id)
            d.session.key(*(["ctrl+q"] if self.how == "ctrl+q" else ["alt+p", "b"]), delay=30)


TITLE_BUTTONS = ["ArmoryTitel.Command1", "CreaturesTitel.Command1", "CityTitel.Command1"]


@dataclass
class Title(Action):
    do: ClassVar[str] = "title"
    how: str
    button: str | None = None

    def perform(self, d, windows):
        title = d.find(windows, "Titel")
        if title is None:
            return "no title screen"
        if self.how == "click":
            if self.button is None:
                self.button = d.rng.choice(TITLE_BUTTONS)
            d.click_control(title, self.button)
        else:
            d.session.activate(title.id)
            d.session.key(self.how)


@dataclass
class Answer(Action):
    """The newest message box answered: a key, Alt+F4 (through the window manager or sent to the
    box), its close box, its OK button or a click at a spot given as fractions of its size."""
    do: ClassVar[str] = "answer"
    how: str
    at: list

    def perform(self, d, windows):
        s = d.session
        boxes = [w for w in windows if forms.form_of(w) == "MessageBox"]
        if not boxes:
            return "no message box"
        box = boxes[-1]
        if self.how in ("Return", "space", "Escape"):
            s.activate(box.id)
            s.key(self.how)
        elif self.how == "altf4-manager":
            s.activate(box.id)
            s.key("alt+F4")
        elif self.how == "altf4-window":
            s.key("alt+F4", window=box.id)
        elif self.how == "closebox":
            try:
                s.close_box(box)
            except SessionError:
                s.key("Return")
        elif self.how == "ok":
            s.click(box.x + box.width - 50, box.y + box.height - 22)
        else:
            s.click(box.x + int(self.at[0] * box.width), box.y + int(self.at[1] * box.height))



@dataclass
class Yes(Action):
    """The newest question answered Ja, by its access key (on any other box the key does nothing)."""
    do: ClassVar[str] = "yes"

    def perform(self, d, windows):
        boxes = [w for w in windows if forms.form_of(w) == "MessageBox"]
        if not boxes:
            return "no message box"
        d.session.activate(boxes[-1].id)
        d.session.key("alt+j")
        # An access key clicks its button only when Qt's animated press ends, on a timer of the
        # program's own (100 ms) started when it took the key. Once it has taken the key, the
        # press is let run out; the runner's catch-up pings then reach the program after the
        # timer is due, so it has taken the click by the time they are answered.
        if d.session.input_handled:
            d.session.input_handled()
        time.sleep(ANIMATED_CLICK)


@dataclass
class Reopen(Action):
    """The launcher's "Bericht öffnen…" (Ctrl+O) with a name typed into its dialog and Return; what
    the dialog or the program then shows is answered by the actions that follow."""
    do: ClassVar[str] = "reopen"
    name: str

    def perform(self, d, windows):
        launcher = d.find(windows, "Manager")
        if launcher is None:
            return "no launcher"
        d.session.activate(launcher.id)
        d.session.key("ctrl+o")
        d.session.type_text(self.name, delay=6)
        d.session.key("Return")


def held_open(path):
    """Some process has the file at PATH open (the program, under Wine too)."""
    try:
        st = os.stat(path)
    except OSError:
        return False
    for pid in filter(str.isdigit, os.listdir("/proc")):
        folder = f"/proc/{pid}/fd"
        try:
            fds = os.listdir(folder)
        except OSError:
            continue
        for fd in fds:
            try:
                other = os.stat(os.path.join(folder, fd))
            except OSError:
                continue
            if (other.st_dev, other.st_ino) == (st.st_dev, st.st_ino):
                return True
    return False


EDIT_LINE = "Von Hand ergänzt\r\n".encode("cp1252")


@dataclass
class Edit(Action):
    """A report in the working folder changed behind the program's back, as a text editor would
    save it: a line put in after its first one, so that it stays a report."""
    do: ClassVar[str] = "edit"
    name: str

    def perform(self, d, windows):
        path = os.path.join(d.cwd, self.name)
        try:
            if not stat.S_ISREG(os.lstat(path).st_mode):
                return "no plain file"
            with open(path, "rb") as f:
                data = f.read()
        except OSError:
            return "no such file"
        first = data.find(b"\r\n")
        if first < 0:
            return "no report"
        if held_open(path):
            # A wizard writing into it: a text editor's save would cut into its lines (a fault of
            # the user, not of the program).
            return "held open"
        with open(path, "wb") as f:
            f.write(data[:first + 2] + EDIT_LINE + data[first + 2:])


@dataclass
class OnForm(Action):
    """An action on one form's window (the newest of that form)."""
    form: str

    def perform(self, d, windows):
        w = d.find(windows, self.form)
        if w is None:
            return f"no window {self.form}"
        return self.on(d, w)


@dataclass
class AltF4(OnForm):
    do: ClassVar[str] = "altf4"
    via: str

    def on(self, d, w):
        if self.via == "window":
            d.session.key("alt+F4", window=w.id)
        else:
            d.session.activate(w.id)
            d.session.key("alt+F4")


@dataclass
class CloseBox(OnForm):
    do: ClassVar[str] = "closebox"

    def on(self, d, w):
        try:
            d.session.close_box(w)
        except SessionError:
            return "no close box"


@dataclass
class Wheel(OnForm):
    do: ClassVar[str] = "wheel"
    at: list
    notches: int

    def on(self, d, w):
        d.session.wheel(*d.absolute(w, self.at), self.notches)


@dataclass
class Paste(Action):
    do: ClassVar[str] = "paste"
    how: str
    form: str
    at: list

    def perform(self, d, windows):
        w = d.find(windows, self.form)
        if w is None:
            return f"no window {self.form}"
        x, y = d.absolute(w, self.at)
        if self.how == "middle":
            d.session.click(x, y, 2)
        else:
            d.session.click(x, y)
            d.session.key(self.how)


@dataclass
class Context(OnForm):
    """The context menu at a spot, then one of its entries or Escape (ENTRY < 0)."""
    do: ClassVar[str] = "context"
    at: list
    entry: int

    def on(self, d, w):
        x, y = d.absolute(w, self.at)
        d.session.click(x, y, 3)
        if self.entry < 0:
            d.session.key("Escape")
        else:
            d.session.click(x + 30, y + 10 + 24 * self.entry)


@dataclass
class Fill(OnForm):
    """A click into a box, what it holds selected (OVER) or not, and text typed."""
    do: ClassVar[str] = "fill"
    at: list
    over: bool
    text: str

    def on(self, d, w):
        d.session.click(*d.absolute(w, self.at))
        if self.over:
            d.session.key("ctrl+a")
        d.session.type_text(self.text, delay=6)

    def presses(self):
        return self.text.count(" ") + self.text.count("\n")


@dataclass
class Click(OnForm):
    do: ClassVar[str] = "click"
    at: list
    button: int
    repeat: int = 1

    def on(self, d, w):
        d.session.click(*d.absolute(w, self.at), self.button, self.repeat)


# --- choosing what to do next ---

class RandomUser:
    """Chooses the next action from the windows open, with the run's random numbers; the same
    seed and the same windows give the same actions."""

    def __init__(self, rng, avoid):
        self.rng = rng
        self.avoid = avoid
        self.names = [n for n in NAMES if not ("fifo-name" in avoid and n == "fifo")]

    def text(self):
        return random_text(self.rng, "long-name" not in self.avoid, self.names)

    def choose(self, windows):
        rng = self.rng
        boxes = [w for w in windows if forms.form_of(w) == "MessageBox"]
        if boxes and rng.random() < 0.75:
            # Ja only where a question may be: the box's own key does nothing on any other.
            return Yes() if rng.random() < 0.15 else self.answer()
        others = [w for w in windows if forms.form_of(w) not in (None, "MessageBox")]
        form_list = [forms.form_of(w) for w in others]
        editing = [w for w in others if forms.form_of(w) not in ("Manager", "Titel", "Infos")]
        # Towards the editors: a launcher alone opens a tool, a title screen starts it.
        weights = {"open": 8, "title": 6, "about": 2, "quit": 1.5, "click": 25, "context": 2, "wheel": 6,
                   "type": 20, "key": 15, "altf4": 3, "closebox": 2, "clip": 7, "paste": 10, "fill": 0, "press": 0,
                   "reopen": 2, "edit": 2}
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
            return Open(tool=rng.choice("ACIH"), way=rng.choice(["button", "menu", "shortcut"]))
        if roll == "title" and "Titel" in form_list:
            how = rng.choices(["click", "Return", "space", "Escape", "Delete"], [12, 2, 2, 1, 1])[0]
            return Title(how=how, button=rng.choice(TITLE_BUTTONS) if how == "click" else None)
        if roll == "about":
            return About(how=rng.choice(["ctrl+u", "menu"]))
        if roll == "quit":
            return Quit(how=rng.choice(["ctrl+q", "button", "menu"]))
        if roll == "reopen" and "Manager" in form_list:
            if rng.random() < 0.4:
                # A city or building the wizards open again, or one they continue.
                return Reopen(name=rng.choice(["stadt.txt", "gebaeude.txt", "halb.txt"]))
            return Reopen(name=rng.choice(self.names) + rng.choice([".txt", ".txt", ""]))
        if roll == "edit":
            return Edit(name=rng.choice(self.names) + ".txt")
        if roll == "type":
            return Type(text=self.text())
        if roll == "key":
            return Key(keys=[rng.choice(KEYS) for _ in range(rng.choice([1, 1, 1, 2, 3]))])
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
            return Clip(kind=kind, seed=rng.randrange(1 << 30))
        if not others:
            return Key(keys=[rng.choice(KEYS)])
        target = rng.choices(others, [1 if forms.form_of(w) in ("Manager", "Infos") else 3 if forms.form_of(w) == "Titel"
                                      else 6 for w in others])[0]
        form = forms.form_of(target)
        if roll == "fill" and form in FILE_NAME_BOX:
            boxes = [c for c in forms.controls()[form] if c.kind in ("TextBox", "MultiLineTextBox", "ComboBox")]
            if boxes:
                c = rng.choice(boxes + [c for c in boxes if c.name == FILE_NAME_BOX[form]] * 3)
                text = rng.choice(self.names) if c.name == FILE_NAME_BOX[form] and rng.random() < 0.8 else self.text()
                return Fill(form=form, at=[c.x + c.width // 2, c.y + c.height // 2], over=rng.random() < 0.6,
                            text=text)
        if roll == "press":
            buttons = [c for c in forms.controls().get(form, []) if c.kind == "CommandButton"]
            spots = [[c.x + c.width // 2, c.y + c.height // 2] for c in buttons]
            if (target.width, target.height) == forms.OPENED_SIZE_OF.get(form):
                # A list page of an opened report: its strip steps through the entries and removes.
                for name in ("EntryPrevious", "EntryNext", "EntryNext", "EntryRemove"):
                    x, y, width, height = forms.place(f"{form}.{name}")
                    spots += [[x + width // 2, y + height // 2]] * 2
            if spots:
                return Click(form=form, at=rng.choice(spots), button=1, repeat=1)
        if roll == "altf4":
            via = "manager" if "altf4-window" in self.avoid else rng.choice(["window", "manager"])
            return AltF4(form=form, via=via)
        if roll == "closebox" and form != "Titel":
            return CloseBox(form=form)
        if roll == "wheel":
            return Wheel(form=form, at=self.spot(target, controls=True), notches=rng.choice([-3, -2, -1, 1, 2, 3]))
        if roll == "paste":
            how = rng.choice(["ctrl+v", "shift+Insert", "middle"])
            return Paste(how=how, form=form, at=self.spot(target, controls=True, text=True))
        if roll == "context":
            return Context(form=form, at=self.spot(target, controls=True, text=True), entry=rng.randint(-1, 8))
        button = rng.choices([1, 3, 2], [90, 5, 5])[0]
        return Click(form=form, at=self.spot(target, controls=rng.random() < 0.75), button=button,
                     repeat=rng.choice([1, 1, 1, 1, 2]))

    def spot(self, window, controls, text=False):
        """A point in the window's client area, relative to it; on a control if CONTROLS."""
        rng = self.rng
        form = forms.form_of(window)
        dy = Driver.menu_height(window) if form == "Manager" else 0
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

    def answer(self):
        rng = self.rng
        how = rng.choices(["Return", "space", "Escape", "altf4-manager", "altf4-window", "closebox", "click",
                           "ok"], [30, 10, 15, 8, 0 if "altf4-window" in self.avoid else 8, 5, 10, 14])[0]
        return Answer(how=how, at=[rng.random(), rng.random()])
