# The random suite's verdict on a program that does not answer: slow or hung, from fake samples of
# its processor time and state; no X session, no program.

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import liveness  # noqa: E402
from liveness import Sample, judge  # noqa: E402


def samples(seconds, cpu_per_second, state="S", every=0.25, cpu0=3.0):
    """Samples over SECONDS, the process gaining CPU_PER_SECOND of processor time each second."""
    n = int(seconds / every) + 1
    return [Sample(i * every, cpu0 + cpu_per_second * i * every, state) for i in range(n)]


class Judge(unittest.TestCase):
    def test_verdicts(self):
        w = liveness.STALL_WINDOW
        flat_then_busy = samples(w, 0.0) + [Sample(w + 1, 3.5, "S")]
        busy_then_flat = samples(5, 0.8) + [Sample(5 + i, 7.0, "S") for i in range(1, int(w) + 2)]
        cases = [
            # what the program did while unanswered, the verdict
            ("just asked", samples(0, 0.0), "waiting"),
            ("asleep, but not for a whole window yet", samples(w - 1, 0.0), "waiting"),
            ("working away on a loaded machine for minutes", samples(240, 0.3, "R"), "slow"),
            ("working, caught asleep between two keys", samples(3 * w, 0.05, "S"), "slow"),
            ("asleep over a whole window: a deadlock", samples(w + 1, 0.0, "S"), "hung"),
            ("a trickle of processor time below the threshold", samples(w + 1, 0.001, "S"), "hung"),
            ("worked, then fell asleep for a whole window", busy_then_flat, "hung"),
            ("asleep, then woke and worked", flat_then_busy, "slow"),
            ("no processor time, but wants it: starved, not hung", samples(w + 1, 0.0, "R"), "slow"),
            ("waiting for the disk", samples(w + 1, 0.0, "D"), "slow"),
            ("burning processor time without ever answering", samples(400, 1.0, "R"), "looping"),
        ]
        for what, taken, expected in cases:
            with self.subTest(what):
                verdict = judge(taken, pings=4)
                self.assertEqual(verdict.kind, expected, verdict.text)
                self.assertEqual(verdict.fault, expected in ("hung", "looping"))

    def test_without_proc_only_the_wall_clock_bound_is_left(self):
        unknown = [Sample(t, None, None) for t in range(0, 200, 5)]
        self.assertEqual(judge(unknown[:10]).kind, "waiting")
        self.assertEqual(judge(unknown).kind, "hung")

    def test_hang_text_says_why(self):
        text = judge(samples(liveness.STALL_WINDOW + 1, 0.0, "S"), pings=60).text
        self.assertIn("no answer to 60 pings", text)
        self.assertIn("asleep (S)", text)


class FakeSession:
    """Answers the Nth ping; every wait moves the fake clock on by its timeout."""

    def __init__(self, clock, answer_at=None):
        self.clock = clock
        self.answer_at = answer_at
        self.sent = 0

    def send_ping(self, wids):
        self.sent += 1
        return {self.sent: wids[0]}

    def wait_ping(self, waiting, timeout):
        self.clock[0] += timeout
        return next(iter(waiting.values())) if self.answer_at and self.sent >= self.answer_at else None


class Answers(unittest.TestCase):
    def run_wait(self, cpu_per_second, answer_at=None, still_there=lambda: True):
        clock = [0.0]
        session = FakeSession(clock, answer_at)

        def sampler(pid):
            return Sample(clock[0], cpu_per_second * clock[0], "S")
        return liveness.answers(session, 1234, [0x400001], still_there, sampler=sampler), session

    def test_a_slow_program_is_waited_for_until_it_answers(self):
        # Ten minutes of the wall clock: far past any fixed bound, yet it works and answers.
        answered, session = self.run_wait(0.2, answer_at=int(600 / liveness.PING_INTERVAL))
        self.assertTrue(answered)

    def test_a_sleeping_program_that_never_answers_hangs_after_one_window(self):
        with self.assertRaises(liveness.Unanswered) as caught:
            self.run_wait(0.0)
        self.assertEqual(caught.exception.verdict.kind, "hung")
        self.assertLess(caught.exception.watch.waited, liveness.STALL_WINDOW + 1)

    def test_a_window_that_went_away_ends_the_wait_without_verdict(self):
        answered, _ = self.run_wait(0.0, still_there=lambda: False)
        self.assertFalse(answered)


if __name__ == "__main__":
    unittest.main()
