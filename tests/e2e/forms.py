# What the tests know of the program's windows: which form a window is, where its controls sit.

import os
import re

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src"))

LAUNCHER_TITLE = "Brannholt's VSK-Utilities"
ABOUT_TITLE = "Brannholt's VSK-Utilities-Info"
FAREWELL_TITLE = "Auf Wiedersehen !!!"


def px(twips):
    return (twips + 7) // 15 if twips >= 0 else -((-twips + 7) // 15)


def sum_px(chain):
    """The pixel offset of a control inside nested containers whose positions in twips, outermost
    first, are CHAIN (each level is rounded on its own, as the forms do)."""
    return sum(px(t) for t in chain)


# Where the scenarios click: the forms' controls as their tables place them, in twips.
# Each entry: Left chain, Top chain, Width, Height. A chain lists the positions from the outermost
# container in (frames hold their controls relative to their own top left corner).
CTL = {
    # The launcher (its client area sits below the menu bar).
    "Manager.Command1": ((1320,), (960,), 975, 975),
    "Manager.Command2": ((4920,), (960,), 975, 975),
    "Manager.Command3": ((2040,), (5400,), 3015, 375),
    "Manager.Command4": ((1320,), (3360,), 975, 975),
    "Manager.Command5": ((4920,), (3360,), 975, 975),

    # The title screens: everything sits in Frame1 at 150, 60.
    "ArmoryTitel.Command1": ((150, 2160), (60, 3000), 2295, 495),
    "CreaturesTitel.Command1": ((150, 2280), (60, 3120), 2175, 495),
    "CityTitel.Command1": ((150, 2520), (60, 3480), 1935, 375),
    "HouseTitel.Command1": ((150, 2520), (60, 3480), 1935, 375),
    # A bare spot of the panel, left of the tagline and below the logo.
    "CreaturesTitel.Panel": ((150, 200), (60, 3800), 0, 0),

    # The weapon editor.
    "Armory.Text1": ((120, 120, 120), (120, 360, 240), 3975, 285),
    "Armory.Text4": ((120, 120, 120), (120, 1080, 240), 7815, 615),
    "Armory.Text11": ((5520, 120, 120), (2400, 1200, 240), 2415, 2055),
    "Armory.Combo1": ((120, 1800, 120), (2400, 360, 240), 2535, 315),
    "Armory.Text12": ((4560,), (6720,), 3855, 285),
    "Armory.Command1": ((120,), (7080,), 8295, 495),

    # The creature editor.
    "Creatures.Text6": ((120, 120, 120), (120, 240, 840), 3495, 285),
    "Creatures.Text1": ((120, 120, 3720), (120, 240, 360), 6615, 735),
    "Creatures.Check2": ((120, 120, 120), (120, 1560, 480), 3015, 255),
    "Creatures.Check3": ((120, 120, 120), (120, 1560, 720), 3015, 255),
    "Creatures.Text31": ((120, 120, 120), (120, 1560, 960), 3015, 285),
    "Creatures.Check10": ((120, 3480, 2760), (120, 1560, 720), 1095, 255),
    "Creatures.Check11": ((120, 3480, 2760), (120, 1560, 960), 1215, 255),
    "Creatures.Check13": ((120, 3480, 4080), (120, 1560, 480), 2895, 255),
    "Creatures.Check15": ((120, 120), (3240, 480), 3135, 255),
    "Creatures.Text29": ((120, 120), (3240, 1440), 3135, 285),
    "Creatures.Option2": ((3600, 120), (3240, 480), 3255, 255),
    "Creatures.Option6": ((3600, 120), (3240, 1440), 2175, 255),
    "Creatures.Text5": ((3600, 2400), (3240, 1440), 975, 285),
    "Creatures.Text2": ((7200, 120), (3240, 240), 495, 285),
    "Creatures.Text3": ((7200, 120), (3240, 600), 495, 285),
    "Creatures.Text4": ((7200, 120), (3240, 960), 495, 285),
    "Creatures.Text20": ((7200, 120), (3240, 1320), 495, 285),
    "Creatures.Text7": ((3600, 120), (5160, 600), 1575, 285),
    "Creatures.Text11": ((3600, 2160), (5160, 600), 1095, 285),
    "Creatures.Text15": ((3600, 3600), (5160, 600), 735, 285),
    "Creatures.Text23": ((3600, 4800), (5160, 600), 1215, 285),
    "Creatures.Text24": ((3600, 4800), (5160, 1320), 1215, 285),
    "Creatures.Text19": ((3600, 120), (5160, 2520), 735, 285),
    "Creatures.Text21": ((3600, 2160), (5160, 2520), 1095, 285),
    "Creatures.Text22": ((3600, 3600), (5160, 2520), 975, 285),
    "Creatures.Text25": ((3600, 5520), (5160, 2520), 1215, 285),
    "Creatures.Text27": ((120,), (5520,), 3375, 285),
    "Creatures.Text28": ((120,), (6240,), 3375, 285),
    "Creatures.Text26": ((120,), (6960,), 3375, 285),
    "Creatures.Command1": ((120,), (7320,), 3375, 855),

    # The city wizard.
    "City.Text1": ((0, 120), (720, 600), 4455, 285),
    "City.Command1": ((0,), (3000,), 4695, 255),
    "City2.Text1": ((0, 120), (0, 600), 4335, 285),
    "City2.Text2": ((0, 120), (0, 1200), 4335, 285),
    "City2.Text3": ((0, 120), (0, 1800), 4335, 285),
    "City2.Text4": ((0, 120), (0, 2400), 4335, 285),
    "City2.Command1": ((0, 120), (0, 2760), 4335, 255),
    "City2.Command2": ((0,), (3240,), 4695, 315),
    "City3.Text1": ((0, 120), (0, 600), 4335, 285),
    "City3.Text2": ((0, 120), (0, 1200), 4335, 285),
    "City3.Text3": ((0, 120), (0, 1800), 4335, 285),
    "City3.Text5": ((0, 120), (0, 2400), 4335, 285),
    "City3.Text4": ((0, 120), (0, 3000), 4335, 285),
    "City3.Command1": ((0, 120), (0, 3360), 4335, 255),
    "City3.Command2": ((0,), (3840,), 4575, 255),
    "City4.Text1": ((0, 120), (0, 600), 4335, 285),
    "City4.Command1": ((0,), (6480,), 4695, 315),

    # The house wizard.
    "House.Command1": ((0,), (2520,), 4575, 375),
    "House2.Command1": ((0,), (4080,), 4695, 255),
    "House3.Text1": ((0, 120), (0, 600), 4335, 285),
    "House3.Command1": ((0,), (3480,), 4575, 255),
    "House4.Text1": ((0, 120), (0, 600), 4455, 285),
    "House4.Text2": ((0, 120), (0, 1200), 4455, 285),
    "House4.Text3": ((0, 120), (0, 1800), 4455, 285),
    "House4.Text4": ((0, 120), (0, 2400), 4455, 285),
    "House4.Command1": ((0, 120), (0, 2760), 4455, 255),
    "House4.Command2": ((0,), (3240,), 4695, 255),
}

# The strip under a list page of an opened report: "<", ">", "Entfernen" across the page's width,
# just below its client area (forms/entry_strip.cpp).
STRIP_HEIGHT = 420
LIST_PAGES = {"City2": (4680, 3600), "City3": (4680, 4140), "House4": (4680, 3570)}
for _page, (_width, _height) in LIST_PAGES.items():
    CTL[f"{_page}.EntryPrevious"] = ((0,), (_height, 60), 450, 315)
    CTL[f"{_page}.EntryNext"] = ((_width - 900 - 60 - 450,), (_height, 60), 450, 315)
    CTL[f"{_page}.EntryRemove"] = ((_width - 900,), (_height, 60), 900, 315)


def client_px(width, height):
    return px(width), px(height)


# The pixel sizes of the windows' client areas, from their twips, to tell apart the pages that
# share one caption.
SIZE_TITLE = client_px(7380, 4245)
PAGE_SIZES = {
    ("VSK-City", client_px(4710, 3240)): "City",
    ("VSK-City", client_px(4680, 3600)): "City2",
    ("VSK-City", client_px(4680, 4140)): "City3",
    ("VSK-City", client_px(4680, 6810)): "City4",
    ("VSK-House", client_px(4680, 2955)): "House",
    ("VSK-House", client_px(4680, 4350)): "House2",
    ("VSK-House", client_px(4680, 3750)): "House3",
    ("VSK-House", client_px(4680, 3570)): "House4",
}
SIZE_OF = {form: size for (_, size), form in PAGE_SIZES.items()}
# A list page that holds stored entries is taller by its strip.
OPENED_SIZE_OF = {page: (px(w), px(h) + px(STRIP_HEIGHT)) for page, (w, h) in LIST_PAGES.items()}
for _page, _size in OPENED_SIZE_OF.items():
    PAGE_SIZES[("VSK-City" if _page.startswith("City") else "VSK-House", _size)] = _page
LAUNCHER_CLIENT = client_px(7305, 7080)


def form_of(window):
    """The form a window of the program shows, "MessageBox" for a message box, or None."""
    if window.dialog and window.transient_for:
        return "MessageBox"
    if window.title == LAUNCHER_TITLE:
        return "Manager"
    if window.title == ABOUT_TITLE:
        return "Infos"
    if window.title == "VSK-Armory":
        return "Armory"
    if window.title == "VSK-Creatures":
        return "Creatures"
    if window.title in ("", "vsk-utilities") and (window.width, window.height) == SIZE_TITLE:
        return "Titel"
    page = PAGE_SIZES.get((window.title, (window.width, window.height)))
    if page:
        return page
    if window.dialog:
        return "MessageBox"
    return None


# --- every control of every form, read from the forms' own tables ---

_ROW = re.compile(r'\{"([^"]+)",\s*Kind::(\w+),\s*"([^"]*)",\s*(?:"(?:[^"\\]|\\.)*"\s*|[\w:.]+\s*)+,'
                  r'\s*(-?\d+),\s*(-?\d+),\s*(-?\d+),\s*(-?\d+)')
_TABLES = {
    "weapon/armory.cpp": {"kControls": "Armory"},
    "creature/creatures.cpp": {"kControls": "Creatures"},
    "app/manager.cpp": {"table": "Manager"},
    "app/infos.cpp": {"table": "Infos"},
    "city/city_pages.cpp": {"kPage1": "City", "kPage2": "City2", "kPage3": "City3", "kPage4": "City4"},
    "house/house_pages.cpp": {"kPage1": "House", "kPage2": "House2", "kPage3": "House3", "kPage4": "House4"},
}
# The title screens' rows are built from variables: their start buttons and panel, as above.
_TITLE_CONTROLS = [("Command1", "CommandButton", "ArmoryTitel.Command1"),
                   ("Command1", "CommandButton", "CreaturesTitel.Command1"),
                   ("Command1", "CommandButton", "CityTitel.Command1"),
                   ("Frame1", "Frame", None)]
CLICKABLE = {"TextBox", "MultiLineTextBox", "ComboBox", "CheckBox", "OptionButton", "CommandButton",
             "PictureButton", "Frame", "Label", "Image", "PictureBox"}


class Control:
    def __init__(self, form, name, kind, x, y, width, height):
        self.form, self.name, self.kind = form, name, kind
        self.x, self.y, self.width, self.height = x, y, width, height

    def __repr__(self):
        return f"{self.form}.{self.name}"


def _read_tables():
    forms = {}
    for path, tables in _TABLES.items():
        with open(os.path.join(SOURCE, path), encoding="utf-8") as f:
            text = f.read()
        for variable, form in tables.items():
            start = re.search(r"ControlTable\s+" + variable + r"\s*=\s*\{", text)
            if not start:
                raise RuntimeError(f"no control table {variable} in src/{path}")
            end = text.find("\n};", start.end())
            rows = {}
            for m in _ROW.finditer(text[start.end():end]):
                name, kind, container = m.group(1), m.group(2), m.group(3)
                rows[name] = (kind, container, *map(int, m.group(4, 5, 6, 7)))
            controls = []
            for name, (kind, container, left, top, width, height) in rows.items():
                if kind not in CLICKABLE:
                    continue
                x, y = px(left), px(top)
                seen = set()
                while container and container not in seen:
                    seen.add(container)
                    parent = rows.get(container)
                    if parent is None:
                        break
                    x, y = x + px(parent[2]), y + px(parent[3])
                    container = parent[1]
                controls.append(Control(form, name, kind, x, y, max(px(width), 1), max(px(height), 1)))
            forms[form] = controls
    titles = []
    for name, kind, key in _TITLE_CONTROLS:
        if key:
            lefts, tops, width, height = CTL[key]
            titles.append(Control("Titel", name, kind, sum_px(lefts), sum_px(tops), px(width), px(height)))
        else:
            titles.append(Control("Titel", name, kind, px(150), px(60), px(7080), px(4050)))
    forms["Titel"] = titles
    return forms


_CONTROLS = None


def controls():
    """Every clickable control of every form, by form; fails loudly when a table cannot be read."""
    global _CONTROLS
    if _CONTROLS is None:
        _CONTROLS = _read_tables()
        for form, minimum in (("Armory", 40), ("Creatures", 60), ("Manager", 10), ("Infos", 3),
                              ("City", 5), ("City4", 15), ("House", 5), ("House4", 8)):
            if len(_CONTROLS.get(form, [])) < minimum:
                raise RuntimeError(f"the control table of {form} was not read: {len(_CONTROLS.get(form, []))} rows")
    return _CONTROLS
