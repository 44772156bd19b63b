# How faithfully the program shows its windows, for comparing one build with another (the Linux
# program against the Windows program under Wine): every form opened the user's way, its place,
# the size of its own area, its frame, whether it fills the screen, and a picture of it.
#   fidelity.py PROGRAM OUT_FOLDER [OTHER_GEOMETRY]
# writes OUT_FOLDER/geometry.txt and one PNG a window; with OTHER_GEOMETRY (another build's
# geometry.txt) it prints the lines that differ, and for each window of the same size the share of
# its pixels that differ from the other build's picture by more than a tenth, and ends with 1 when
# any line differs.

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import forms  # noqa: E402
import scenario  # noqa: E402

# The launcher's key for each tool, and what its title screen's start button opens.
TOOLS = [("ctrl+a", "ArmoryTitel", "VSK-Armory", None), ("ctrl+c", "CreaturesTitel", "VSK-Creatures", None),
         ("ctrl+i", "CityTitel", None, "City"), ("ctrl+h", "HouseTitel", None, "House")]


def measure(out):
    lines = []

    def record(t, name, w):
        w = t.session.window(w.id) or w
        left, right, top, bottom = t.session.frame_extents(w.id)
        screen_w, screen_h = t.session.screen
        fills = w.width + left + right == screen_w and w.y + w.height + bottom >= screen_h - 1
        lines.append(f"{name}: client {w.width}x{w.height} at +{w.x}+{w.y}, frame {left},{right},{top},{bottom}"
                     + (", fills the screen" if fills else ""))
        subprocess.run(["import", "-display", t.session.env["DISPLAY"], "-window", str(w.id),
                        os.path.join(out, f"{name}.png")],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)

    def body(t):
        launcher = t.wait_for_launcher()
        record(t, "Manager", launcher)
        t.key("ctrl+u")
        about = t.wait_for_window(forms.ABOUT_TITLE)
        record(t, "Infos", about)
        for key, title_form, editor, page in TOOLS:
            t.restart_program()
            t.wait_for_launcher()
            t.key(key)
            title = t.wait_for_title_screen()
            record(t, title_form, title)
            t.click(title, f"{title_form}.Command1")
            w = t.wait_for_page(page) if page else t.wait_for_window(editor)
            record(t, page or editor.split("-")[1], w)
        t.program.stop()
        t.program.process = None
    return lines, body


def pixels_differ(a, b):
    """The share of pixels of two pictures of one size that differ by more than a tenth."""
    r = subprocess.run(["compare", "-metric", "AE", "-fuzz", "10%", a, b, "null:"],
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    size = subprocess.run(["identify", "-format", "%w %h", a], stdout=subprocess.PIPE, text=True).stdout.split()
    try:
        count = float(r.stderr.split()[0])
        return f"{100 * count / (int(size[0]) * int(size[1])):.1f}% of the pixels differ"
    except (IndexError, ValueError):
        return "not comparable (" + r.stderr.strip()[:80] + ")"


def main(argv):
    if len(argv) not in (3, 4):
        print("usage: fidelity.py PROGRAM OUT_FOLDER [OTHER_GEOMETRY]", file=sys.stderr)
        return 2
    program, out = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    os.makedirs(out, exist_ok=True)
    lines, body = measure(out)
    notice = os.path.join(out, "notice.txt")
    with open(notice, "w", encoding="utf-8") as f:
        f.write(scenario.DEFAULT_NOTICE)
    status = scenario.Scenario(program, "fidelity", scenario.DEFAULT_NOTICE, out).run(body)
    with open(os.path.join(out, "geometry.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print("\n".join(lines))
    if status or len(argv) == 3:
        return status
    with open(argv[3], encoding="utf-8") as f:
        other = f.read().splitlines()
    differ = [(a, b) for a, b in zip(other, lines) if a != b]
    for a, b in differ:
        print(f"- {a}\n+ {b}")
    for name in sorted(f for f in os.listdir(out) if f.endswith(".png")):
        theirs = os.path.join(os.path.dirname(os.path.abspath(argv[3])), name)
        if os.path.exists(theirs):
            print(f"{name[:-4]}: {pixels_differ(os.path.join(out, name), theirs)}")
    return 1 if differ or len(other) != len(lines) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
