# The random suite's own parts that need no X session: shrinking a failing action list, telling
# faults of one kind, action lists read and written unchanged, and which ends are by design.

import json
import os
import sys
import types
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import robust  # noqa: E402
import robust_invariants as inv  # noqa: E402
from robust_actions import Action  # noqa: E402


class Shrinking(unittest.TestCase):
    def shrink(self, actions, culprits):
        calls = []

        def first_failing(candidates):
            calls.append(len(candidates))
            return next((c for c in candidates if culprits <= set(c)), None)
        return robust.ddmin(actions, first_failing), calls

    def test_keeps_exactly_the_actions_that_together_make_the_fault_in_their_order(self):
        for culprits in ({17}, {17, 62}, {0, 99}, {3, 4, 5, 80}):
            with self.subTest(culprits=culprits):
                smallest, _ = self.shrink(list(range(100)), culprits)
                self.assertEqual(smallest, sorted(culprits))

    def test_a_list_that_needs_all_its_actions_stays_whole(self):
        smallest, calls = self.shrink(list(range(8)), set(range(8)))
        self.assertEqual(smallest, list(range(8)))
        self.assertTrue(calls)

    def test_stops_when_time_is_up(self):
        ticks = iter(range(100))
        smallest = robust.ddmin(list(range(64)), lambda cs: cs[0], deadline=3, clock=lambda: next(ticks))
        self.assertEqual(len(smallest), 8)   # three halvings of 64 in the time given


class Signature(unittest.TestCase):
    def test_same_kind_despite_numbers_ids_and_names(self):
        same = [
            ('the program does not answer: no answer to 60 pings in 16 s (windows [0x400007 "VSK-City"])',
             'the program does not answer: no answer to 64 pings in 17 s (windows [0x600012 "VSK-House"])'),
            ('report "a b.txt" is malformed: a line feed without CR at byte 12',
             'report "neu.txt" is malformed: a line feed without CR at byte 4000'),
        ]
        for a, b in same:
            self.assertEqual(robust.signature(a), robust.signature(b))

    def test_other_kinds_differ(self):
        kinds = ["the program does not answer: x", "the program ended with status -11 (SIGSEGV)",
                 "sanitizer report in the program's output: ERROR: AddressSanitizer", 'report "x.txt" is malformed: y']
        self.assertEqual(len({robust.signature(k) for k in kinds}), len(kinds))


class ActionLists(unittest.TestCase):
    # One line of each kind as the suite writes them (and as older runs wrote them).
    LINES = [
        '{"do": "type", "text": "Bärenbeißer"}',
        '{"do": "key", "keys": ["ctrl+a", "Delete"]}',
        '{"do": "clip", "kind": "big", "seed": 123}',
        '{"do": "open", "tool": "I", "way": "menu"}',
        '{"do": "about", "how": "ctrl+u"}',
        '{"do": "quit", "how": "button"}',
        '{"do": "title", "how": "click", "button": "CityTitel.Command1"}',
        '{"do": "title", "how": "Escape"}',
        '{"do": "answer", "how": "ok", "at": [0.25, 0.5]}',
        '{"do": "altf4", "form": "Armory", "via": "window"}',
        '{"do": "closebox", "form": "City2"}',
        '{"do": "wheel", "form": "Creatures", "at": [10, 20], "notches": -3}',
        '{"do": "paste", "how": "middle", "form": "House", "at": [5, 6]}',
        '{"do": "context", "form": "Armory", "at": [1, 2], "entry": -1}',
        '{"do": "fill", "form": "City", "at": [156, 97], "over": false, "text": "中文"}',
        '{"do": "click", "form": "Manager", "at": [3, -4], "button": 1, "repeat": 2}',
        '{"do": "yes"}',
        '{"do": "reopen", "name": "vorhanden.txt"}',
        '{"do": "edit", "name": "Bärenbeißer.txt"}',
    ]

    def test_every_kind_reads_and_writes_unchanged(self):
        self.assertEqual({json.loads(line)["do"] for line in self.LINES}, set(Action.KINDS))
        for line in self.LINES:
            with self.subTest(line):
                self.assertEqual(json.dumps(Action.from_json(json.loads(line)).to_json(), ensure_ascii=False), line)

    def test_an_unknown_kind_is_refused(self):
        with self.assertRaises(ValueError):
            Action.from_json({"do": "dance"})



class NeinKeepsFiles(unittest.TestCase):
    """A question answered Nein, or a warning closed: every file byte for byte as before."""

    def setUp(self):
        import tempfile
        self.folder = tempfile.TemporaryDirectory()
        self.run_ = types.SimpleNamespace(cwd=self.folder.name, seen_boxes={7: "warning", 8: "info"}, neins=0)
        with open(os.path.join(self.folder.name, "a.txt"), "wb") as f:
            f.write(b"REPORT\r\n")
        os.mkfifo(os.path.join(self.folder.name, "fifo.txt"))

    def tearDown(self):
        self.folder.cleanup()

    def box(self, wid):
        return types.SimpleNamespace(id=wid, title="VSK-Armory", dialog=True, transient_for=1, width=300, height=100)

    def test_only_a_no_on_a_box_with_the_warning_sign_is_judged(self):
        answer = Action.from_json
        cases = [
            (answer({"do": "answer", "how": "Return", "at": [0, 0]}), 7, True),
            (answer({"do": "answer", "how": "Escape", "at": [0, 0]}), 7, True),
            (answer({"do": "answer", "how": "closebox", "at": [0, 0]}), 7, True),
            (answer({"do": "answer", "how": "click", "at": [0.5, 0.9]}), 7, False),
            (answer({"do": "yes"}), 7, False),
            (answer({"do": "answer", "how": "Return", "at": [0, 0]}), 8, False),
        ]
        for action, wid, judged in cases:
            with self.subTest(action=action, box=wid):
                kept = inv.files_before_a_nein(self.run_, action, [self.box(wid)])
                self.assertEqual(kept is not None, judged)

    def test_a_changed_added_or_removed_file_is_a_fault(self):
        action = Action.from_json({"do": "answer", "how": "Escape", "at": [0, 0]})
        kept = inv.files_before_a_nein(self.run_, action, [self.box(7)])
        self.assertEqual(kept, {"a.txt": b"REPORT\r\n"})
        inv.nein_changes_no_file(self.run_, kept)
        for change in (lambda p: open(p, "ab").write(b"x"), lambda p: os.remove(p),
                       lambda p: open(os.path.join(os.path.dirname(p), "neu.txt"), "wb").close()):
            with self.subTest(change=change):
                path = os.path.join(self.folder.name, "a.txt")
                with open(path, "wb") as f:
                    f.write(b"REPORT\r\n")
                change(path)
                with self.assertRaises(inv.Fault):
                    inv.nein_changes_no_file(self.run_, kept)
                if os.path.exists(os.path.join(self.folder.name, "neu.txt")):
                    os.remove(os.path.join(self.folder.name, "neu.txt"))


class EditBehindTheBack(unittest.TestCase):
    def test_a_line_goes_in_after_the_first_and_a_held_or_special_file_is_left(self):
        import tempfile
        from robust_actions import Driver
        with tempfile.TemporaryDirectory() as folder:
            d = Driver(None, None, folder)
            with open(os.path.join(folder, "a.txt"), "wb") as f:
                f.write(b"BANNER\r\nZeile\r\n")
            os.mkfifo(os.path.join(folder, "fifo.txt"))
            edit = Action.from_json
            self.assertIsNone(edit({"do": "edit", "name": "a.txt"}).perform(d, []))
            with open(os.path.join(folder, "a.txt"), "rb") as f:
                self.assertEqual(f.read(), "BANNER\r\nVon Hand ergänzt\r\nZeile\r\n".encode("cp1252"))
            self.assertEqual(edit({"do": "edit", "name": "fifo.txt"}).perform(d, []), "no plain file")
            self.assertEqual(edit({"do": "edit", "name": "fehlt.txt"}).perform(d, []), "no such file")
            with open(os.path.join(folder, "a.txt"), "rb"):
                self.assertEqual(edit({"do": "edit", "name": "a.txt"}).perform(d, []), "held open")


class EndsByDesign(unittest.TestCase):
    """The program ended after keys: which of them make an end by design."""

    class Run:
        def __init__(self, last_active, keys):
            self.program = types.SimpleNamespace(status=0, log_text=lambda: "")
            self.log_offset = 0
            self.actions = [Action.from_json({"do": "key", "keys": keys})]
            self.house_finish = None
            self.farewell = False
            self.launcher_seen = True
            self.launcher_closed_by = -10
            self.last_active = last_active
            self.last_forms = {"Manager", "Titel"}

    def test_keys_that_close_a_title_screen_then_press_exit_and_answer_the_farewell(self):
        run = self.Run("Titel", ["BackSpace", "Return", "KP_Enter"])
        self.assertEqual(inv.program_ends_only_by_design(run, 2, 0), "the farewell")

    def test_the_farewell_after_the_question_before_the_end(self):
        run = self.Run("Manager", ["Return"])
        run.end_question_at = 5
        self.assertEqual(inv.program_ends_only_by_design(run, 3, 7), "the farewell")
        run.end_question_at = 2
        with self.assertRaises(inv.Fault):
            inv.program_ends_only_by_design(run, 3, 7)

    def test_other_ends_after_keys_are_faults(self):
        for active, keys in (("Titel", ["Return", "KP_Enter"]),       # the first key starts the editor
                             ("Creatures", ["BackSpace", "Return", "KP_Enter"]),
                             ("Titel", ["BackSpace", "Return", "Tab"])):
            with self.subTest(active=active, keys=keys):
                with self.assertRaises(inv.Fault):
                    inv.program_ends_only_by_design(self.Run(active, keys), 2, 0)


if __name__ == "__main__":
    unittest.main()
