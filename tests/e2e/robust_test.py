# The random suite's own parts that need no X session: shrinking a failing action list, telling
# faults of one kind, and action lists read and written unchanged.

import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import robust  # noqa: E402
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
    ]

    def test_every_kind_reads_and_writes_unchanged(self):
        self.assertEqual({json.loads(line)["do"] for line in self.LINES}, set(Action.KINDS))
        for line in self.LINES:
            with self.subTest(line):
                self.assertEqual(json.dumps(Action.from_json(json.loads(line)).to_json(), ensure_ascii=False), line)

    def test_an_unknown_kind_is_refused(self):
        with self.assertRaises(ValueError):
            Action.from_json({"do": "dance"})


if __name__ == "__main__":
    unittest.main()
