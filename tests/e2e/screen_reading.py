# Reads the program's windows off the screen: every window shot (the launcher, the about box, the
# title screens, both editors, every wizard page, a message box), each caption read back by OCR
# (tesseract, German) and compared with its text from the layout file, and the ink of each caption
# checked against its box: no text beyond the frame it stands in, none cut at its box's edges (a
# descender at the lower edge, a last letter at the right).
#   screen_reading.py [--again] PROGRAM OUT_FOLDER [96dpi|144dpi]
# 144 DPI is Qt's scale factor 1.5 on Linux, the prefix's resolution under Wine; --again reads the
# pictures of an earlier run anew (to try the reading, not the program). OUT_FOLDER
# gets one picture a window and readings.txt, a line for each caption; ends with 1 when any
# caption is misread or its ink is out of place.
#
# The comparison: each caption is read nine ways (as a block, a line and a word, enlarged three,
# four and five times) and the reading nearest its text counts: the reader now and then gives
# nothing, or "ll" as "d", for a word drawn whole in one of them, never in all. Both texts are
# normalised (Unicode NFC, typographic quotes and dashes as plain ones, runs of white space as one
# space, and I, l and | as one letter: in the forms' sans faces they are the same stroke, which no
# reader can tell apart), then at most one edit for every 20 characters is allowed. Text drawn
# whole reads back exactly, or with a slip in a long wrapped caption; a lost stroke (a vanished
# colon, an "ö" read as "ä", a "g" as "a") costs an edit a glyph in every reading, and a caption
# shorter than 20 characters that loses one fails.

import concurrent.futures
import math
import os
import shutil
import subprocess
import sys
import time
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import forms  # noqa: E402
import scenario  # noqa: E402
from xsession import is_windows_program  # noqa: E402

# The decorative face is no text for a reader: its captions are left to the face tests.
DECORATIVE = "Nosferatu"
READ = {"Label", "CheckBox", "OptionButton", "CommandButton", "Frame"}
# Labels the program fills when it loads them (the about box's, the title screens' version).
FILLED_AT_LOAD = {("Infos", "lblTitle"), ("Infos", "lblVersion"), ("Infos", "lblDescription"), ("Titel", "lblVersion")}
INK = 200          # darker than this is ink, on the light grey of the forms (a disabled caption too)
DESCENDERS = set("gjpqy,;Q")
# What the city's second page confirms, the message box the check reads.
TEMPLE_ADDED = "Tempel erfolgreich hinzugefügt !!!"


# --- pictures ---

class Picture:
    """A window's picture in grey levels, 0 black to 255 white."""

    def __init__(self, path):
        size = subprocess.run(["identify", "-format", "%w %h", path], stdout=subprocess.PIPE, check=True, text=True)
        self.width, self.height = map(int, size.stdout.split())
        self.pixels = subprocess.run(["convert", path, "-colorspace", "Gray", "-depth", "8", "gray:-"],
                                     stdout=subprocess.PIPE, check=True).stdout
        if len(self.pixels) != self.width * self.height:
            raise RuntimeError(f"{path}: {len(self.pixels)} grey levels for {self.width}x{self.height} pixels")

    def inside(self, box):
        x, y, w, h = box
        x0, y0 = max(x, 0), max(y, 0)
        return x0, y0, min(x + w, self.width) - x0, min(y + h, self.height) - y0

    def ink(self, box):
        """The rows and columns of BOX that hold ink, as (x, y) points."""
        x0, y0, w, h = self.inside(box)
        points = []
        for y in range(y0, y0 + h):
            row = self.pixels[y * self.width + x0:y * self.width + x0 + w]
            points.extend((x0 + i, y) for i, v in enumerate(row) if v < INK)
        return points



def dotted(picture, box):
    """The points of BOX on a dotted line (a focus frame: every other pixel, along a row or a
    column), which belong to no text."""
    x0, y0, w, h = picture.inside(box)
    dark = {(x, y) for x, y in picture.ink(box)}
    found = set()
    for horizontal in (True, False):
        for a in range(y0, y0 + h) if horizontal else range(x0, x0 + w):
            run = []
            for b in list(range(x0, x0 + w)) + [None] if horizontal else list(range(y0, y0 + h)) + [None]:
                point = None if b is None else ((b, a) if horizontal else (a, b))
                if point is not None and (point in dark) == (len(run) % 2 == 0):
                    run.append(point)
                    continue
                if len(run) >= 9:
                    found.update(run[0::2])
                run = [point] if point is not None and point in dark else []
    return found


def save_crops(picture, boxes, paths, zoom, hidden):
    """Each box of the picture, with the points HIDDEN gives for it painted white, then all
    enlarged ZOOM times (smoothly: the reader knows printed letters, not blocks) with a white
    margin, in one run."""
    for (x, y, w, h), path, hide in zip(boxes, paths, hidden):
        x, y, w, h = picture.inside((x, y, w, h))
        w, h = max(w, 1), max(h, 1)
        rows = []
        for row in range(y, y + h):
            line = bytearray(picture.pixels[row * picture.width + x:row * picture.width + x + w].ljust(w, b"\xff"))
            for col in range(w):
                if hide((x + col, row)):
                    line[col] = 255
            rows.append(bytes(line))
        with open(path, "wb") as f:
            f.write(b"P5\n%d %d\n255\n" % (w, h) + b"".join(rows))
    if paths:
        subprocess.run(["mogrify", "-format", "png", "-auto-level", "-resize", f"{zoom * 100}%", "-bordercolor", "white",
                        "-border", "16", *paths], check=True)
    return [p[:-4] + ".png" for p in paths]


def read_texts(paths, work, name, psm=6):
    """The texts tesseract reads in the pictures PATHS, in one run (the model loads once)."""
    listing = os.path.join(work, f"{name}.txt")
    with open(listing, "w") as f:
        f.write("\n".join(paths) + "\n")
    env = dict(os.environ, OMP_THREAD_LIMIT="1")
    r = subprocess.run(["tesseract", listing, "stdout", "-l", "deu", "--psm", str(psm)], stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, env=env)
    if r.returncode != 0:
        raise RuntimeError("tesseract failed: " + r.stderr.decode(errors="replace")[-300:])
    pages = r.stdout.decode("utf-8", errors="replace").split("\f")
    return [p.strip() for p in pages[:len(paths)]] + [""] * (len(paths) - len(pages))


# --- comparing ---

_SAME = str.maketrans({"„": '"', "“": '"', "”": '"', "‚": "'", "‘": "'", "’": "'", "´": "'", "`": "'",
                       "–": "-", "—": "-", "‐": "-", "I": "l", "|": "l"})


def shown(caption):
    """A caption as drawn: an ampersand marks the access key and is not shown, two show one."""
    return caption.replace("&&", "\0").replace("&", "").replace("\0", "&")


def normalised(text):
    return " ".join(unicodedata.normalize("NFC", text).translate(_SAME).split())


def distance(a, b):
    """Edits (insert, delete, replace) from a to b."""
    previous = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        current = [i]
        for j, cb in enumerate(b, 1):
            current.append(min(previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (ca != cb)))
        previous = current
    return previous[-1]


def distance_within(needle, text):
    """Edits from NEEDLE to the best-matching part of TEXT."""
    previous = [0] * (len(text) + 1)
    for i, cn in enumerate(needle, 1):
        current = [i]
        for j, ct in enumerate(text, 1):
            current.append(min(previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (cn != ct)))
        previous = current
    return min(previous)


def allowed(text):
    return len(text) // 20


# --- where each caption's text stands ---

class Caption:
    def __init__(self, form, name, kind, text, box, frame, autosize, others, above, shared):
        self.form, self.name, self.kind, self.text = form, name, kind, text
        self.box, self.frame, self.autosize = box, frame, autosize   # in the window's pixels
        self.others = others   # the controls beside it, whose ink is theirs
        self.above = above     # captions laid over it (later in the table): hidden for the reader
        self.shared = shared   # where captions overlap it: ink there is nobody's for sure


def captions(form, scale, dy, dx=0):  # noqa: C901
    """Every caption a reader can check on FORM, in the picture's pixels (DY: the menu bar)."""
    entry = forms.layout()[form]
    by_name = {c["name"]: c for c in entry["controls"]}
    shown = "Titel" if form.endswith("Titel") else form

    def box(c):
        # Every device pixel the control's logical pixels touch (at 1.5 a box's edge can fall on
        # half a pixel).
        x0, y0 = math.floor(c["x"] * scale), math.floor(c["y"] * scale)
        x1, y1 = math.ceil((c["x"] + c["w"]) * scale), math.ceil((c["y"] + c["h"]) * scale)
        return x0 + dx, y0 + dy, x1 - x0, y1 - y0

    result = []
    for c in entry["controls"]:
        if c["kind"] not in READ or not c["caption"] or c.get("font") == DECORATIVE:
            continue
        if (shown, c["name"]) in FILLED_AT_LOAD or (form, c["name"]) in FILLED_AT_LOAD:
            continue
        holders, at = set(), c
        while at and at["in"]:
            holders.add(at["in"])
            at = by_name.get(at["in"])
        container = by_name.get(c["in"])
        frame = box(container) if container and container["kind"] == "Frame" else None
        # On the launcher the boxes are rectangles drawn round their controls.
        shapes = [o for o in entry["controls"] if o["kind"] == "Rectangle" and o["in"] == c["in"]
                  and o["x"] <= c["x"] < o["x"] + o["w"] and o["y"] <= c["y"] < o["y"] + o["h"]]
        if frame is None and shapes:
            frame = box(min(shapes, key=lambda o: o["w"] * o["h"]))
        others, above, shared = [], [], []
        later = False
        for o in entry["controls"]:
            if o is c:
                later = True
                continue
            if o["name"] in holders:
                if o["kind"] == "Frame":
                    others.extend(("box",) + b for b in outline(box(o), scale))
                continue
            if o["kind"] == "Frame" and c["kind"] == "Frame":
                continue
            if o["kind"] == "Line":
                # Its columns are its two ends, relative to its container.
                ox, oy = o["x"] - forms.px(o["left"]), o["y"] - forms.px(o["top"])
                ends = (o["x"], o["y"], ox + forms.px(o["width"]), oy + forms.px(o["height"]))
                others.append(("line",) + tuple(round(v * scale) + (dy if i % 2 else dx) for i, v in enumerate(ends)))
            elif o["kind"] == "Rectangle":
                others.extend(("box",) + b for b in outline(box(o), scale))
            elif o["kind"] in ("Label", "CheckBox", "OptionButton") and o["in"] == c["in"] and overlapping(box(o), box(c)):
                # Captions the table lays over each other: whose ink is whose, no picture tells.
                shared.append(("box",) + box(o))
                if later:
                    above.append(("box",) + box(o))
            elif o["kind"] != "Frame":
                others.append(("box",) + box(o))
        result.append(Caption(form, c["name"], c["kind"], c["caption"], box(c), frame, c.get("autoSize", False),
                              others, above, shared))
    return result


def overlapping(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def covered(p, others, scale):
    """Whether the point P lies on one of OTHERS (boxes, and lines with their width)."""
    for kind, a, b, c, d in others:
        if kind == "box":
            if a <= p[0] < a + c and b <= p[1] < b + d:
                return True
        else:
            dx, dy = c - a, d - b
            length = dx * dx + dy * dy
            t = 0 if length == 0 else max(0.0, min(1.0, ((p[0] - a) * dx + (p[1] - b) * dy) / length))
            if (p[0] - a - t * dx) ** 2 + (p[1] - b - t * dy) ** 2 <= (max(1, round(scale)) + 1) ** 2:
                return True
    return False


def outline(b, scale):
    """The lines of a drawn rectangle (or a line from corner to corner), as thin boxes."""
    x, y, w, h = b
    t = max(1, round(scale)) + 1
    if w <= 1 or h <= 1:
        return [(x - t, y - t, w + 2 * t, h + 2 * t)]
    return [(x - t, y - t, w + 2 * t, 2 * t), (x - t, y + h - t, w + 2 * t, 2 * t),
            (x - t, y - t, 2 * t, h + 2 * t), (x + w - t, y - t, 2 * t, h + 2 * t)]


def text_area(c, scale):
    """The part of a control that holds its caption's text."""
    x, y, w, h = c.box
    s = scale
    if c.kind in ("CheckBox", "OptionButton"):
        indicator = round(17 * s)
        return x + indicator, y, w - indicator, h
    if c.kind == "CommandButton":
        inset = round(2 * s)
        return x + inset, y + inset, w - 2 * inset, h - 2 * inset
    if c.kind == "Frame":
        return x + round(4 * s), y, w - round(8 * s), round(15 * s)
    if c.autosize:
        # A right-aligned label that sizes itself keeps its right edge and grows to the left.
        return x - w, y, 2 * w, h
    return c.box


def title_area(c, picture, scale):
    """A frame's title: the columns of its strip that hold text, not only the frame's line."""
    x, y, w, h = picture.inside(text_area(c, scale))
    rows = [picture.pixels[(y + r) * picture.width + x:(y + r) * picture.width + x + w] for r in range(h)]
    def longest_run(row):
        best = run = 0
        for v in row:
            run = run + 1 if v < 230 else 0
            best = max(best, run)
        return best
    # The frame's line: a run no letter makes.
    line = {r for r, row in enumerate(rows) if longest_run(row) >= 20 * scale}
    columns = [i for i in range(w) if any(rows[r][i] < 140 for r in range(h) if r not in line)]
    if not columns:
        return x, y, w, h
    # The title is one run of letters from the left; what stands apart to the right is not its.
    for i in range(1, len(columns)):
        if columns[i] - columns[i - 1] > 8 * scale:
            columns = columns[:i]
            break
    margin = round(3 * scale)
    left, right = max(columns[0] - margin, 0), min(columns[-1] + margin + 1, w)
    return x + left, y, right - left, h


def area_of(c, picture, scale):
    return title_area(c, picture, scale) if c.kind == "Frame" else text_area(c, scale)


def ink_faults(c, picture, scale):
    """Where the caption's ink is out of place, in words; empty when it is whole and inside."""
    faults = []
    area = area_of(c, picture, scale)

    points = [p for p in picture.ink(area) if p not in c.focus and not covered(p, c.others + c.shared, scale)]
    if c.frame is not None:
        fx, fy, fw, fh = c.frame
        out = [p for p in points if p[0] >= fx + fw - 1 or p[1] >= fy + fh - 1]
        if out:
            faults.append(f"its text crosses the edge of the frame it stands in at {out[0][0]},{out[0][1]}")
    x, y, w, h = picture.inside(area)
    if c.kind == "Label" and not c.autosize:
        if any(p[0] == x + w - 1 for p in points):
            faults.append("its last letters are cut at the right edge of its box")
        if any(p[1] == y + h - 1 for p in points):
            faults.append("its lowest line is cut at the lower edge of its box"
                          + (" (descenders)" if DESCENDERS & set(c.text) else ""))
    if c.kind == "CommandButton" and any(p[1] == y + h - 1 for p in points):
        faults.append("its text runs into the button's lower border"
                      + (" (descenders cut)" if DESCENDERS & set(c.text) else ""))
    if c.kind in ("CommandButton", "CheckBox", "OptionButton") and set("gjpqy") & set(shown(c.text)):
        # One line of text: most letters end on the baseline, a g or a p reaches a fifth of the
        # size (10 px) below it; cut by a clip, it ends a pixel or so under the baseline.
        rows = {}
        for px_, py in points:
            if picture.pixels[py * picture.width + px_] < 140:
                rows[py] = rows.get(py, 0) + 1
        if rows:
            most = max(rows.values())
            baseline = max(r for r, n in rows.items() if n >= 0.5 * most)
            if max(rows) - baseline < round(2 * scale):
                faults.append(f"its descenders are cut ({max(rows) - baseline} px below the baseline)")
    return faults


# --- one window ---

class Window:
    def __init__(self, name, form, picture_path, scale, expected_text=None):
        self.name, self.form, self.path, self.scale = name, form, picture_path, scale
        self.expected_text = expected_text   # a message box: its text as the program gives it


def client_origin(win, picture):
    """Where the form's client area starts in its picture: below the launcher's menu bar; inside
    the frame of a window Wine frames itself (the about box); else at the corner."""
    width, height = (round(v * win.scale) for v in forms.layout()[win.form]["size"])
    if win.form == "Manager":
        return 0, picture.height - height
    if width < picture.width < width + 40 and height < picture.height < height + 60:
        left = (picture.width - width) // 2
        return left, picture.height - height - left
    return 0, 0


def check_window(win, work):
    """Lines of readings.txt for WIN, and how many of them fail."""
    picture = Picture(win.path)
    lines, failed = [], 0
    if win.form is None:
        crop = save_crops(picture, [(0, 0, picture.width, picture.height)], [os.path.join(work, f"{win.name}-whole.pgm")],
                          4 / win.scale, [lambda p: False])[0]
        got = read_texts([crop], work, win.name, 11)[0]
        expected = normalised(win.expected_text)
        edits = distance_within(expected, normalised(got))
        ok = edits <= allowed(expected)
        failed += not ok
        lines.append(f"{'ok  ' if ok else 'FAIL'} {win.name}: {edits} edits, read {normalised(got)!r} for {expected!r}")
        return lines, failed
    dx, dy = client_origin(win, picture)
    items = captions(win.form, win.scale, dy, dx)
    areas = [area_of(c, picture, win.scale) for c in items]
    focus = [dotted(picture, a) for a in areas]
    for c, f in zip(items, focus):
        c.focus = f
    # Nine readings of each caption (see the top of this file).
    readings = []
    for zoom in (4, 3, 5):
        crops = save_crops(picture, areas, [os.path.join(work, f"{win.name}-{i:03}-{c.name}-{zoom}.pgm") for i, c in enumerate(items)],
                           zoom / win.scale, [lambda p, c=c: p in c.focus or covered(p, c.others + c.above, win.scale) for c in items])
        readings += [read_texts(crops, work, f"{win.name}-{zoom}-{psm}", psm) if crops else [] for psm in (6, 7, 8)]
    for i, c in enumerate(items):
        expected = normalised(shown(c.text))
        candidates = [normalised(r[i]) for r in readings]
        if c.kind == "Frame":
            # The frame's line runs on both sides of its title; read as dashes, it is no text.
            candidates = [r.lstrip(" -_~=—:.,'").rstrip(" -_~=—") for r in candidates]
        read = min(candidates, key=lambda r: distance(expected, r))
        edits = distance(expected, read)
        faults = ink_faults(c, picture, win.scale)
        ok = edits <= allowed(expected) and not faults
        failed += not ok
        lines.append(f"{'ok  ' if ok else 'FAIL'} {win.name}.{c.name}: {edits} edits, read {read!r}"
                     + ("" if edits == 0 else f" for {expected!r}") + "".join(f"; {f}" for f in faults))
    return lines, failed


# --- the user's way to every window ---

def drive(out, scale, windows):
    def shoot(t, name, w, form, expected_text=None):
        t.caught_up()
        path = os.path.join(out, f"{name}.png")
        subprocess.run(["import", "-display", t.session.env["DISPLAY"], "-window", str(w.id), path],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30, check=True)
        windows.append(Window(name, form, path, scale, expected_text))
        t.log(f"shot {name}")

    def click(t, w, control):
        x, y, cw, ch = forms.place(control)
        current = t.session.window(w.id) or w
        t.session.click(current.x + round((x + cw / 2) * scale), current.y + round((y + ch / 2) * scale))
        t.caught_up()

    def new_window(t, title, *old):
        ids = {w.id for w in old}

        def find():
            return next((w for w in t.windows() if w.title in title and w.id not in ids
                         and not (w.dialog and w.transient_for)), None)
        w = t.poll(f"a new window titled {title}", find)
        w = t.settle(w, f"the window {title}")
        t.wait_active(w, f"the window {title}")
        return w

    def launcher(t):
        w = t.wait_for_window(forms.LAUNCHER_TITLE, timeout=scenario.WAIT * 3)
        return w

    def body(t):
        w = launcher(t)
        shoot(t, "Manager", w, "Manager")
        t.key("ctrl+u")
        about = t.wait_for_window(forms.ABOUT_TITLE)
        shoot(t, "Infos", about, "Infos")
        for key, title_form, page in (("ctrl+a", "ArmoryTitel", "Armory"), ("ctrl+c", "CreaturesTitel", "Creatures"),
                                      ("ctrl+i", "CityTitel", "City"), ("ctrl+h", "HouseTitel", "House")):
            t.restart_program()
            w = launcher(t)
            t.key(key)
            title = new_window(t, ("", "vsk-utilities"), w)
            shoot(t, title_form, title, title_form)
            click(t, title, f"{title_form}.Command1")
            caption = forms.layout()[page]["caption"]
            p = new_window(t, (caption,), w, title)
            shoot(t, page, p, page)
            if page == "City":
                t.type_text("Südhafen")
                t.key("Tab"); t.type_text("12000")
                t.key("Tab"); t.type_text("suedhafen")
                t.key("Tab"); t.key("space")
                p2 = new_window(t, (caption,), w, p)
                shoot(t, "City2", p2, "City2")
                t.type_text("Praios")
                click(t, p2, "City2.Command1")
                box = t.wait_for_dialog(caption, p2)
                shoot(t, "MessageBox", box, None, TEMPLE_ADDED)
                t.dismiss_dialog(box)
                t.wait_active(p2, "page 2")
                click(t, p2, "City2.Command2")
                p3 = new_window(t, (caption,), w, p, p2)
                shoot(t, "City3", p3, "City3")
                click(t, p3, "City3.Command2")
                p4 = new_window(t, (caption,), w, p, p2, p3)
                shoot(t, "City4", p4, "City4")
            elif page == "House":
                t.type_text("Jörg")
                t.key("Tab"); t.type_text("Weißmüller")
                t.key("Tab"); t.type_text("muehle")
                click(t, p, "House.Command1")
                p2 = new_window(t, (caption,), w, p)
                shoot(t, "House2", p2, "House2")
                t.type_text("Alte Mühle")
                click(t, p2, "House2.Command1")
                p3 = new_window(t, (caption,), w, p, p2)
                shoot(t, "House3", p3, "House3")
                t.type_text("Fachwerk")
                click(t, p3, "House3.Command1")
                p4 = new_window(t, (caption,), w, p, p2, p3)
                shoot(t, "House4", p4, "House4")
        t.program.stop()
        t.program.process = None
    return body


def main(argv):
    again = argv[1:2] == ["--again"]
    if again:
        argv = argv[1:]
    if len(argv) not in (3, 4):
        print("usage: screen_reading.py [--again] PROGRAM OUT_FOLDER [96dpi|144dpi]", file=sys.stderr)
        return 2
    program, out = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    dpi = argv[3] if len(argv) == 4 else "96dpi"
    if not (dpi.endswith("dpi") and dpi[:-3].isdigit() and int(dpi[:-3]) >= 96):
        print(f"screen_reading: {dpi}: a resolution of 96 DPI or more, as 144dpi", file=sys.stderr)
        return 2
    scale = int(dpi[:-3]) / 96
    for tool in ("tesseract", "convert", "import"):
        if shutil.which(tool) is None:
            print(f"screen_reading: {tool} is missing (scripts/setup.sh installs it)", file=sys.stderr)
            return 1
    if "deu" not in subprocess.run(["tesseract", "--list-langs"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                   text=True).stdout.split():
        print("screen_reading: tesseract's German model is missing (tesseract-ocr-deu)", file=sys.stderr)
        return 1
    forms.find_layout(program)
    started = time.monotonic()
    if again:
        names = sorted(n[:-4] for n in os.listdir(out) if n.endswith(".png") and not n.startswith("screen-reading"))
        windows = [Window(n, n if n in forms.layout() else None, os.path.join(out, n + ".png"), scale,
                          None if n in forms.layout() else TEMPLE_ADDED) for n in names]
        shutil.rmtree(os.path.join(out, "read"), ignore_errors=True)
        return read_windows(out, windows, scale, started)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    windows = []
    t = scenario.Scenario(program, f"screen-reading-{scale:g}", scenario.DEFAULT_NOTICE, out)
    if scale != 1.0:
        if is_windows_program(program):
            t.program.dpi = round(96 * scale)
        else:
            t.program.extra_env["QT_SCALE_FACTOR"] = f"{scale:g}"
    status = t.run(drive(out, scale, windows))
    if status:
        return status
    return read_windows(out, windows, scale, started)


def read_windows(out, windows, scale, started):
    # What the reader was given stays beside the pictures, to see what it read.
    work = os.path.join(out, "read")
    os.makedirs(work)
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        results = list(pool.map(lambda w: check_window(w, work), windows))
    lines = [line for window_lines, _ in results for line in window_lines]
    failed = sum(f for _, f in results)
    with open(os.path.join(out, "readings.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    for line in lines:
        if line.startswith("FAIL"):
            print(line)
    print(f"screen_reading: {len(lines)} captions in {len(windows)} windows at scale {scale:g}, {failed} failed "
          f"({time.monotonic() - started:.0f}s); every reading in {out}/readings.txt")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
