# What the tests know of the program's windows: which form a window is, where its controls sit.
# Both come from the layout file the build writes from the program's own tables (VSK_LAYOUT_FILE,
# set by the build for every test that drives the program); nothing here holds a place of its own.

import json
import os

# The about box and the farewell set their titles at run time; every other title is its form's caption.
ABOUT_TITLE = "Brannholt's VSK-Utilities-Info"
FAREWELL_TITLE = "Auf Wiedersehen !!!"
TITLE_SCREENS = ("ArmoryTitel", "CreaturesTitel", "CityTitel", "HouseTitel")
CLICKABLE = {"TextBox", "MultiLineTextBox", "ComboBox", "CheckBox", "OptionButton", "CommandButton",
             "PictureButton", "Frame", "Label", "Image", "PictureBox"}
# Spots that are no control: a bare place of a panel, in twips from a control's top left corner.
SPOTS = {"CreaturesTitel.Panel": ("CreaturesTitel.Frame1", 200, 3800)}


def px(twips):
    return (twips + 7) // 15 if twips >= 0 else -((-twips + 7) // 15)


_LAYOUT = None


def find_layout(program):
    """Unless VSK_LAYOUT_FILE names one, the layout file of the build PROGRAM comes from
    (tests/e2e/layout.json in a folder above it), for this process and those it starts."""
    if os.environ.get("VSK_LAYOUT_FILE"):
        return
    folder = os.path.dirname(os.path.abspath(program))
    for _ in range(4):
        candidate = os.path.join(folder, "tests", "e2e", "layout.json")
        if os.path.exists(candidate):
            os.environ["VSK_LAYOUT_FILE"] = candidate
            return
        folder = os.path.dirname(folder)


def layout():
    """Every form of the layout file: caption, client size in twips and pixels, its controls with
    their places in the client area in pixels."""
    global _LAYOUT
    if _LAYOUT is None:
        path = os.environ.get("VSK_LAYOUT_FILE")
        if not path:
            raise RuntimeError("VSK_LAYOUT_FILE is not set: it names the layout file the build writes "
                               "(tests/e2e/layout.json in the build folder)")
        with open(path, encoding="utf-8") as f:
            _LAYOUT = json.load(f)
    return _LAYOUT


def place(control):
    """FORM.NAME's rectangle in its form's client area, in pixels: x, y, width, height."""
    if control in SPOTS:
        at, dx, dy = SPOTS[control]
        x, y, _, _ = place(at)
        return x + px(dx), y + px(dy), 0, 0
    form, name = control.split(".", 1)
    # A list page's strip stands under its client area once the page holds stored entries.
    for c in layout()[form]["controls"] + layout()[form].get("strip", []):
        if c["name"] == name:
            return c["x"], c["y"], c["w"], c["h"]
    raise KeyError(f"no control {name} on {form} in the layout file")


def known(control):
    try:
        place(control)
        return True
    except KeyError:
        return False


class _Sizes:
    """Window sizes from the layout file, looked up when first asked for."""

    def __getattr__(self, name):
        forms = layout()
        if name == "LAUNCHER_TITLE":
            return forms["Manager"]["caption"]
        if name == "SIZE_TITLE":
            return tuple(forms["ArmoryTitel"]["size"])
        if name == "LAUNCHER_CLIENT":
            return tuple(forms["Manager"]["size"])
        pages = ("City", "City2", "City3", "City4", "House", "House2", "House3", "House4")
        if name == "PAGE_SIZES":
            sizes = {(forms[f]["caption"], tuple(forms[f]["size"])): f for f in pages}
            # A list page that holds stored entries is taller by its strip.
            sizes.update({(forms[f]["caption"], size): f for f, size in self.OPENED_SIZE_OF.items()})
            return sizes
        if name == "SIZE_OF":
            return {f: tuple(forms[f]["size"]) for f in pages}
        if name == "OPENED_SIZE_OF":
            return {f: tuple(forms[f]["openedSize"]) for f in pages if "openedSize" in forms[f]}
        raise AttributeError(name)


_sizes = _Sizes()


def __getattr__(name):
    return getattr(_sizes, name)


def form_of(window):
    """The form a window of the program shows, "MessageBox" for a message box, or None."""
    if window.dialog and window.transient_for:
        return "MessageBox"
    if window.title == _sizes.LAUNCHER_TITLE:
        return "Manager"
    if window.title == ABOUT_TITLE:
        return "Infos"
    for editor in ("Armory", "Creatures"):
        if window.title == layout()[editor]["caption"]:
            return editor
    if window.title in ("", "vsk-utilities") and (window.width, window.height) == _sizes.SIZE_TITLE:
        return "Titel"
    page = _sizes.PAGE_SIZES.get((window.title, (window.width, window.height)))
    if page:
        return page
    if window.dialog:
        return "MessageBox"
    return None


# --- every control of every form, from the layout file ---


class Control:
    def __init__(self, form, name, kind, x, y, width, height):
        self.form, self.name, self.kind = form, name, kind
        self.x, self.y, self.width, self.height = x, y, width, height

    def __repr__(self):
        return f"{self.form}.{self.name}"


_CONTROLS = None


def controls():
    """Every clickable control of every form, by form; the title screens share one entry,
    "Titel" (their windows look alike): their start buttons and their panel."""
    global _CONTROLS
    if _CONTROLS is None:
        result = {}
        for form, entry in layout().items():
            result[form] = [Control(form, c["name"], c["kind"], c["x"], c["y"], max(c["w"], 1), max(c["h"], 1))
                            for c in entry["controls"] if c["kind"] in CLICKABLE]
        titles, seen = [], set()
        screens = [result.pop(form) for form in TITLE_SCREENS]
        for name in ("Command1", "Frame1"):
            for c in (c for screen in screens for c in screen if c.name == name):
                if (c.name, c.x, c.y) not in seen:
                    seen.add((c.name, c.x, c.y))
                    titles.append(Control("Titel", c.name, c.kind, c.x, c.y, c.width, c.height))
        result["Titel"] = titles
        _CONTROLS = result
    return _CONTROLS
