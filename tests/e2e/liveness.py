"""Whether a program that has not answered the window manager's ping yet is slow or hung.

A wall-clock bound cannot tell the two apart: a sanitized program typing into a box that holds a
big paste takes seconds on a quiet machine and minutes on a busy one. What the program does can:
while it has not answered, its processor time (utime + stime in /proc/PID/stat) and the state of
its main thread are sampled, and the verdict rests on those alone.

- slow: the program used processor time in the last STALL_WINDOW seconds, or its main thread was
  seen waiting for the processor (R) or for the disk (D). It is working through its input; Qt has
  read every event off the X connection into its own queue by then, so that queue cannot be seen
  from outside, but the work on it shows as processor time.
- hung: no processor time to speak of over a whole STALL_WINDOW, the main thread asleep, and none
  of the pings sent meanwhile answered: a deadlock or a wait that never ends.
- looping: LOOP_CPU seconds of processor time used without one answer. Processor time does not
  stretch with the machine's load the way the wall clock does, so this bound holds on any machine.

Where the process cannot be looked at (no /proc), only a wall-clock bound is left: FALLBACK_BOUND.
"""

import os
import time
from dataclasses import dataclass

STALL_WINDOW = 15.0
# Less than this much processor time over a whole window is no progress (the odd wake-up of Qt's
# X reader thread for each ping costs microseconds).
STALL_CPU = 0.05
LOOP_CPU = 300.0
FALLBACK_BOUND = 120.0

CLOCK_TICKS = os.sysconf("SC_CLK_TCK") if hasattr(os, "sysconf") else 100


@dataclass(frozen=True)
class Sample:
    at: float            # time.monotonic() of the look
    cpu: float | None    # processor seconds the process has used; None where it cannot be read
    state: str | None    # the main thread's state: R runs or waits for the processor, S sleeps, D waits for I/O


@dataclass(frozen=True)
class Verdict:
    kind: str            # "waiting" (too early to tell), "slow", "hung" or "looping"
    text: str

    @property
    def fault(self):
        return self.kind in ("hung", "looping")


def read_sample(pid, now=None):
    """The process PID as it is now; cpu and state None where /proc does not tell."""
    at = time.monotonic() if now is None else now
    try:
        with open(f"/proc/{pid}/stat", "rb") as f:
            text = f.read().decode("ascii", "replace")
    except OSError:
        return Sample(at, None, None)
    # The command name in parentheses may hold spaces and parentheses itself.
    fields = text[text.rfind(")") + 2:].split()
    try:
        return Sample(at, (int(fields[11]) + int(fields[12])) / CLOCK_TICKS, fields[0])
    except (IndexError, ValueError):
        return Sample(at, None, None)


def judge(samples, pings=0, window=STALL_WINDOW, stall_cpu=STALL_CPU, loop_cpu=LOOP_CPU,
          fallback=FALLBACK_BOUND):
    """The verdict on a program that answered none of PINGS pings while SAMPLES (oldest first,
    from the first ping on) were taken."""
    if not samples:
        return Verdict("waiting", "not looked at yet")
    first, last = samples[0], samples[-1]
    waited = last.at - first.at
    known = [s for s in samples if s.cpu is not None]
    if len(known) < 2 or known[0] is not first:
        if waited >= fallback:
            return Verdict("hung", f"no answer to {pings} pings in {waited:.0f} s "
                                   "(its processor time cannot be read)")
        return Verdict("waiting", f"{waited:.1f} s without an answer")
    used = known[-1].cpu - first.cpu
    if used >= loop_cpu:
        return Verdict("looping", f"{used:.0f} s of processor time in {waited:.0f} s without answering "
                                  f"any of {pings} pings")
    if waited < window:
        return Verdict("waiting", f"{waited:.1f} s without an answer, {used:.2f} s of processor time")
    recent = [s for s in known if s.at >= last.at - window]
    # The sample just before the window starts is where the window's processor time is counted from.
    start = max((s for s in known if s.at <= last.at - window), key=lambda s: s.at, default=recent[0])
    progress = known[-1].cpu - start.cpu
    if progress >= stall_cpu:
        return Verdict("slow", f"{progress:.2f} s of processor time in the last {window:.0f} s")
    busy = sorted({s.state for s in recent if s.state in ("R", "D")})
    if busy:
        return Verdict("slow", f"its main thread waits for the machine ({', '.join(busy)})")
    states = "".join(sorted({s.state or "?" for s in recent}))
    return Verdict("hung", f"no answer to {pings} pings in {waited:.0f} s, {progress:.2f} s of processor "
                           f"time in the last {window:.0f} s, its main thread asleep ({states})")


class Watch:
    """The samples of one wait for an answer."""

    def __init__(self, pid, sampler=read_sample, every=0.2):
        self.pid = pid
        self.sampler = sampler
        self.every = every
        self.samples = [sampler(pid)]
        self.pings = 0

    def look(self):
        """The verdict now; a new sample at most every EVERY seconds, however often it is asked."""
        sample = self.sampler(self.pid)
        if sample.at - self.samples[-1].at >= self.every:
            self.samples.append(sample)
        return judge(self.samples, self.pings)

    @property
    def waited(self):
        return self.samples[-1].at - self.samples[0].at

    @property
    def cpu(self):
        known = [s.cpu for s in self.samples if s.cpu is not None]
        return known[-1] - known[0] if len(known) >= 2 else 0.0


class Unanswered(Exception):
    def __init__(self, verdict, watch):
        super().__init__(verdict.text)
        self.verdict = verdict
        self.watch = watch


# How often a wait sends another ping and looks at the program.
PING_INTERVAL = 0.25


def answers(session, pid, wids, still_there, sampler=read_sample, on_wait=None):
    """Pings the windows WIDS of the process PID (through SESSION's send_ping and wait_ping) until
    one of them answers: True. False once STILL_THERE() says the program or one of the windows went
    away (a window that closes never answers). Raises Unanswered when the verdict is a hang. The
    wait has no bound of its own: the program's progress decides. ON_WAIT(watch) sees each wait
    that took more than one look."""
    watch = Watch(pid, sampler)
    waiting = {}
    try:
        while True:
            waiting.update(session.send_ping(wids))
            watch.pings += len(wids)
            if session.wait_ping(waiting, PING_INTERVAL) is not None:
                return True
            if not still_there():
                return False
            verdict = watch.look()
            if verdict.fault:
                raise Unanswered(verdict, watch)
    finally:
        if on_wait is not None and len(watch.samples) > 1:
            on_wait(watch)
