"""The random robustness suite: a seeded random user drives the real program (keys, clicks, the
wheel, the clipboard, the window manager's close) and after every action checks that nothing is
crashed, hung, lost or falsely reported. Several programs run in parallel, each in its own X
session; program N of seed S runs seed S+N, so one of them replays alone.

  robust.py --program PROGRAM [--seed S|commit|fresh] [--actions N] [--workers W]
  robust.py --program PROGRAM --replay ACTIONS.jsonl
  robust.py --program PROGRAM --shrink ACTIONS.jsonl

A failure prints the seed, the commands that replay and shrink it and the actions that led there;
the full action list, the program's output and folder and a screenshot are kept in --out.

Three parts: robust_actions.py (what the user can do and how it chooses), robust_invariants.py
(what is checked after every action) and this runner (seeds, the programs in parallel, one
program's run, replay and shrinking).

Shrinking is our own delta debugging over the action list (ddmin: drop chunks, keep a smaller
list that still fails the same way, halve the chunks), not hypothesis's stateful testing, which
would bring shrinking for free but fits this suite badly: what the user does next depends on the
windows the real program shows, which hypothesis cannot replay from its own database; the seed
and the action list are this suite's way to reproduce a run, and hypothesis would take both over;
and its one-process engine cannot run a dozen programs side by side or try shrinking candidates in
parallel. A candidate here is an action list replayed in a program of its own, several at a time.
"""

import argparse
import json
import math
import os
import random
import re
import shutil
import signal
import stat
import subprocess
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import forms  # noqa: E402
import liveness  # noqa: E402
import robust_invariants as inv  # noqa: E402
from robust_actions import TRIGGERS, Action, Driver, RandomUser, clipboard_data  # noqa: E402
from robust_invariants import Ended, Fault  # noqa: E402
from xsession import (SessionError, XSession, is_windows_program, make_workdir, program_class,  # noqa: E402
                      session_options)

HERE = os.path.dirname(os.path.abspath(__file__))


class Worker:
    """One program's run: its X session and folder, the random user or the action list replayed,
    and the checks after every action; the program started again after each end by design."""

    def __init__(self, args, seed, actions, out):
        self.args = args
        self.seed = seed
        self.count = actions
        self.out = out
        self.rng = random.Random(seed)
        self.avoid = set(filter(None, args.avoid.split(",")))
        unknown = self.avoid - set(TRIGGERS)
        if unknown:
            raise SystemExit(f"robust: unknown trigger(s) {', '.join(sorted(unknown))}")
        self.user = RandomUser(self.rng, self.avoid)
        self.work = make_workdir("vsk-robust.")
        self.cwd = os.path.join(self.work, "cwd")
        self.session = XSession(self.work, **session_options(args.program))
        self.hands = Driver(self.session, self.rng, self.cwd)
        self.program = program_class(args.program)(args.program, self.session, self.cwd, self.work,
                                                   os.path.join(self.work, "program.log"))
        # With a fixed keymap (Wine) random text loses what the layout lacks; some characters are
        # typed one at a time, each once the program handled the one before.
        self.session.skip_untypable = True
        drained = getattr(self.program, "drained", None)
        self.session.input_handled = (lambda: drained(self.input_handled)) if drained else self.input_handled
        with open(args.notice, encoding="utf-8") as f:
            self.banners = inv.banners(f.read())
        self.actions = []
        self.done = 0
        self.restarts = 0
        self.reports = 0
        self.neins = 0  # warning boxes answered otherwise than Ja, files checked unchanged
        self.visits = {}
        self.timing = {}
        self.ends = {}
        self.trace = bool(os.environ.get("VSK_ROBUST_TRACE"))
        # What the checks remember between actions (robust_invariants.py reads and sets these).
        self.suspects = {}
        self.seen_boxes = {}
        self.farewell = False
        self.house_finish = None
        self.end_question_at = None  # the action after which a question with the launcher's title was seen
        self.kept_reports = {}  # the opened reports' bytes as their last finish left them
        self.last_starts = [time.time_ns()] * 2
        self.log_offset = 0
        self.restarted_at = None
        self.last_forms = set()
        self.last_active = None
        self.launcher_closed_by = -10
        self.launcher_seen = True
        self.forms_earlier = 1
        # The longest wait for an answer: seconds, the program's processor seconds in it, the action.
        self.longest_wait = (0.0, 0.0, -1)
        self.long_waits = []

    # --- the folder the program works in ---

    def prepare_folder(self):
        """A report, a folder, links, a FIFO and a loop under the names the user types."""
        os.makedirs(self.cwd)
        with open(os.path.join(HERE, "expected", "weapon.txt"), "rb") as f:
            report = f.read()
        _, rest = report.split(b"\n", 1)
        with open(os.path.join(self.cwd, "vorhanden.txt"), "wb") as f:
            f.write(self.banners["weapon"] + rest)
        os.makedirs(os.path.join(self.cwd, "ordner.txt"))
        os.makedirs(os.path.join(self.cwd, "ordner"))
        os.symlink("vorhanden.txt", os.path.join(self.cwd, "verweis.txt"))
        os.symlink("ziel.txt", os.path.join(self.cwd, "kaputt.txt"))
        os.symlink("schleife.txt", os.path.join(self.cwd, "schleife.txt"))
        os.mkfifo(os.path.join(self.cwd, "fifo.txt"))
        # Reports the wizards open again: a finished city and building, and a city stopped after
        # its second temple, which the program offers to continue.
        for name, expected in inv.WIZARD_REPORTS.items():
            with open(os.path.join(HERE, "expected", expected), "rb") as f:
                _, rest = f.read().split(b"\n", 1)
            kind = "house" if expected.startswith("house") else "city"
            with open(os.path.join(self.cwd, name), "wb") as f:
                f.write(self.banners[kind] + rest)
        self.kept_reports = {name: inv.read(self, name) for name in inv.KEPT_REPORTS}

    # --- the program's life ---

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
        self.end_question_at = None
        # However long a start takes while the program makes progress (liveness.py).
        watch = liveness.Watch(self.program.pid)
        while not any(forms.form_of(w) == "Manager" for w in self.program.windows()):
            if not self.program.running():
                raise Fault(f"the program ended (status {self.program.status}) while starting")
            verdict = watch.look()
            if verdict.fault:
                raise Fault(f"the program does not show its launcher: {verdict.text}")
            time.sleep(0.02)

    def answered(self, forms_before, index):
        """The program's windows once it answered; an end by design on the way starts it again."""
        drained = getattr(self.program, "drained", None)
        while True:
            try:
                if drained:
                    # Under Wine a new window is shown and takes the focus after the answers.
                    return drained(lambda: inv.program_answers(self, index))
                return inv.program_answers(self, index)
            except Ended:
                why = inv.program_ends_only_by_design(self, forms_before, index)
            self.ends[why] = self.ends.get(why, 0) + 1
            for check in inv.AFTER_EVERY_ACTION:
                check(self)
            self.suspects = {}
            self.log_offset = len(self.program.log_text())
            self.restarts += 1
            self.restarted_at = index
            self.start_program()

    def input_handled(self):
        try:
            inv.program_answers(self, len(self.actions) - 1)
        except Ended:
            pass

    def note_wait(self, watch, index):
        """The longest wait for an answer, for the summary; every long one in the result."""
        if watch.waited >= 2:
            self.long_waits.append([index, round(watch.waited, 1), round(watch.cpu, 2)])
        if watch.waited > self.longest_wait[0]:
            self.longest_wait = (watch.waited, watch.cpu, index)

    def closes_launcher(self, a):
        """Whether action A may be the user's close of the launcher (its close box, Alt+F4, the exit
        button or menu item, which end in the farewell)."""
        # Keys sent to a window go to the one with the focus (the program routes them there), and
        # through the window manager Alt+F4 closes the active window, which may still be the
        # launcher when the window meant was not activated yet: any Alt+F4 may close it.
        form = getattr(a, "form", None)
        return (form == "Manager" and a.do in ("closebox", "altf4") or a.do == "quit"
                or (a.do == "altf4" and (a.via == "manager" or self.last_active == "Manager"))
                or getattr(a, "how", None) in ("altf4-manager", "altf4-window"))

    # --- the run ---

    def step(self, action, windows, index):
        """Does ACTION and checks everything after it; the windows then."""
        self.actions.append(action)
        for w in windows:
            form = forms.form_of(w) or "?"
            self.visits[form] = self.visits.get(form, 0) + 1
        # The windows open before the action, less those the last actions closed: a close
        # through the window manager may take effect a step late.
        closing = {getattr(a, "form", None) for a in self.actions[-4:] if a.do in ("closebox", "altf4")}
        if any(a.do in ("title", "type", "key") or (a.do == "click" and a.form == "Titel")
               for a in self.actions[-4:]):
            # Every character key closes the title screen it reaches, and so does a click beside
            # its button: a double click, the one below it as well.
            closing.add("Titel")
        forms_before = len([w for w in windows if forms.form_of(w) not in (None, "MessageBox", *closing)])
        active = self.session.active_window()
        self.last_active = next((forms.form_of(w) for w in windows if w.id == active), None)
        if self.closes_launcher(action):
            self.launcher_closed_by = index
        self.last_starts = [self.last_starts[1], time.time_ns()]
        kept = inv.files_before_a_nein(self, action, windows)
        performed = time.monotonic()
        skipped = action.perform(self.hands, windows)
        answered = time.monotonic()
        had_launcher = self.launcher_seen
        self.last_forms = {forms.form_of(w) for w in windows}
        windows = self.answered(min(forms_before, self.forms_earlier), index)
        answered, performed = time.monotonic() - answered, answered - performed
        inv.launcher_closes_only_when_closed(self, windows, had_launcher, index)
        if self.trace:
            print(f"{index:5d} {json.dumps(action.to_json(), ensure_ascii=False)[:160]}"
                  + (f" (skipped: {skipped})" if skipped else "")
                  + " -> " + ", ".join(forms.form_of(w) or w.title for w in windows)
                  + f" ({performed:.2f} s to do, {answered:.2f} s to answer)", flush=True)
        self.forms_earlier = forms_before
        if kept is not None:
            inv.nein_changes_no_file(self, kept)
        inv.confirmation_only_for_complete_report(self, windows, index)
        for check in inv.AFTER_EVERY_ACTION:
            check(self)
        return windows

    def run(self, replay=None):
        started = time.monotonic()
        log = open(os.path.join(self.out, "actions.jsonl"), "w", encoding="utf-8")
        try:
            self.session.start()
            self.prepare_folder()
            self.session.set_clipboard(None)
            self.start_program()
            windows = self.answered(1, -1)
            total = len(replay) if replay is not None else self.count
            for index in range(total):
                windows = self.program.windows() or windows
                inv.confirmation_only_for_complete_report(self, windows, index)
                action = replay[index] if replay is not None else self.user.choose(windows)
                log.write(json.dumps(action.to_json(), ensure_ascii=False) + "\n")
                log.flush()
                t0 = time.monotonic()
                windows = self.step(action, windows, index)
                self.done = index + 1
                spent = time.monotonic() - t0
                t = self.timing.setdefault(action.label, [0, 0.0, 0.0])
                t[0] += 1
                t[1] += spent
                t[2] = max(t[2], spent)
            # What the last actions set going (a close through the window manager) has taken
            # effect once the window manager and then the program have caught up; then the last look.
            self.session.wm_caught_up()
            had_launcher = self.launcher_seen
            windows = self.answered(2, total)
            inv.launcher_closes_only_when_closed(self, windows, had_launcher, total)
            for _ in range(2):
                for check in inv.AFTER_EVERY_ACTION:
                    check(self)
            fault = self.program.fault()
            if fault:
                raise Fault(fault)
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
        if os.path.exists(self.program.log_path):
            shutil.copyfile(self.program.log_path, os.path.join(self.out, "program.log"))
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


def read_actions(path):
    with open(path, encoding="utf-8") as f:
        return [Action.from_json(json.loads(line)) for line in f if line.strip()]


def write_actions(path, actions):
    with open(path, "w", encoding="utf-8") as f:
        for a in actions:
            f.write(json.dumps(a.to_json(), ensure_ascii=False) + "\n")


def interrupted(*_):
    # Ended from outside (timeout signals the whole group, then the runner its workers): the
    # second signal must not cut short the cleanup the first one began.
    signal.signal(signal.SIGTERM, signal.SIG_IGN)
    raise KeyboardInterrupt


def worker_main(args):
    # Ended from outside, a worker still stops its program and X session.
    signal.signal(signal.SIGTERM, interrupted)
    os.makedirs(args.out, exist_ok=True)
    replay = read_actions(args.replay) if args.replay else None
    w = Worker(args, args.seed, args.actions, args.out)
    fault = w.run(replay)
    result = {"seed": args.seed, "actions": w.done, "seconds": round(w.elapsed, 1), "restarts": w.restarts,
              "reports": w.reports, "neins": w.neins, "fault": fault, "long_waits": w.long_waits,
              "longest_wait": [round(w.longest_wait[0], 1), round(w.longest_wait[1], 1), w.longest_wait[2]],
              "windows": w.visits, "ends": w.ends,
              "slowest": sorted(([k, v[0], round(v[1], 1), round(v[2], 2)] for k, v in w.timing.items()),
                                key=lambda e: -e[2])[:5]}
    with open(os.path.join(args.out, "result.json"), "w", encoding="utf-8") as f:
        json.dump(result, f)
    return 1 if fault else 0


# --- the programs in parallel ---

def spawn(args, seed, actions, out, replay=None):
    """A worker process: one program in its own X session; its result goes to OUT/result.json."""
    cmd = [sys.executable, os.path.abspath(__file__), "--worker", "--program", args.program, "--seed", str(seed),
           "--actions", str(actions), "--out", out, "--notice", args.notice, "--avoid", args.avoid]
    if replay:
        cmd += ["--replay", replay]
    return subprocess.Popen(cmd)


def wait_all(children):
    """Waits for the worker processes; ended from outside, ends them first."""
    try:
        for child in children:
            child.wait()
    except KeyboardInterrupt:
        for child in children:
            child.terminate()
        for child in children:
            child.wait()
        raise


def result_of(out, seed, child):
    try:
        with open(os.path.join(out, "result.json"), encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return {"seed": seed, "actions": 0, "seconds": 0, "fault": f"the worker ended with status {child.returncode}"}


# --- shrinking ---

def signature(fault):
    """What makes two faults the same kind: their text without numbers, window ids and quoted
    texts, up to the first detail."""
    text = re.sub(r"0x[0-9a-f]+|\d+(\.\d+)?", "#", fault)
    text = re.sub(r'"[^"]*"', '"…"', text)
    return text.split(":")[0][:80]


def ddmin(actions, first_failing, deadline=math.inf, clock=time.monotonic):
    """Delta debugging: the smallest list found before DEADLINE that still fails. FIRST_FAILING
    takes candidate lists (ACTIONS less one of N equal chunks, for each chunk) and gives the first
    that fails, or None; a failing candidate is kept and the chunks grow again, else they halve."""
    chunks = 2
    while len(actions) > 1 and clock() < deadline:
        size = math.ceil(len(actions) / chunks)
        candidates = [actions[:i] + actions[i + size:] for i in range(0, len(actions), size)]
        smaller = first_failing([c for c in candidates if c])
        if smaller is not None:
            actions = smaller
            chunks = max(chunks - 1, 2)
        elif chunks >= len(actions):
            break
        else:
            chunks = min(chunks * 2, len(actions))
    return actions


def shrink(args, actions, fault, workers, budget):
    """The smallest action list found within BUDGET seconds that still fails with a fault of
    FAULT's kind; the candidates replayed WORKERS at a time, each in a program of its own."""
    wanted = signature(fault)
    deadline = time.monotonic() + budget
    tried = [0]

    def first_failing(candidates):
        for start in range(0, len(candidates), workers):
            runs = []
            for candidate in candidates[start:start + workers]:
                out = os.path.join(args.out, f"shrink-{tried[0]}")
                tried[0] += 1
                os.makedirs(out, exist_ok=True)
                write_actions(os.path.join(out, "candidate.jsonl"), candidate)
                runs.append((candidate, out, spawn(args, args.seed, len(candidate), out,
                                                   os.path.join(out, "candidate.jsonl"))))
            wait_all([child for _, _, child in runs])
            found = None
            for candidate, out, child in runs:
                result = result_of(out, args.seed, child)
                if found is None and result["fault"] and signature(result["fault"]) == wanted:
                    found = candidate
                shutil.rmtree(out, ignore_errors=True)
            if found is not None:
                print(f"robust:   {len(found)} actions still fail that way ({tried[0]} replays)", flush=True)
                return found
            if time.monotonic() >= deadline:
                return None
        return None

    print(f"robust: shrinking {len(actions)} actions that fail with: {fault}", flush=True)
    smallest = ddmin(actions, first_failing, deadline)
    print(f"robust: shrunk to {len(smallest)} actions after {tried[0]} replays"
          + (" (time is up)" if time.monotonic() >= deadline else ""), flush=True)
    return smallest


# --- the command ---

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


def main():
    p = argparse.ArgumentParser(description="Random robustness suite over the whole program.")
    p.add_argument("--program", required=True)
    p.add_argument("--seed",
                   help="the run's seed: a number; 'commit' (the default) for one derived from the commit "
                   "checked out, so that a rerun of a commit runs the same actions; 'fresh' for a new one")
    p.add_argument("--actions", type=int, default=2000, help="actions in all, shared among the programs")
    p.add_argument("--workers", type=int, help="programs in parallel, each on its own X display")
    p.add_argument("--replay", help="an action list (actions.jsonl) to play instead of random actions")
    p.add_argument("--shrink", help="an action list that fails: replays ever smaller parts of it and keeps "
                   "the smallest that fails the same way (shrunk.jsonl in --out)")
    p.add_argument("--shrink-minutes", type=float, default=30, help="how long shrinking may take")
    p.add_argument("--out", default=os.path.join(os.environ.get("TMPDIR", "/tmp"), "vsk-robust"))
    p.add_argument("--notice", help="a file with the build's maker notice (UTF-8)")
    p.add_argument("--avoid", default="", help="comma-separated triggers of known faults to leave out while "
                   "hunting for others: " + ", ".join(sorted(TRIGGERS)) + " (the test command avoids none)")
    p.add_argument("--worker", action="store_true", help=argparse.SUPPRESS)
    args = p.parse_args()
    # The test command may set the seed or the number of actions from outside.
    if args.seed is None:
        args.seed = os.environ.get("VSK_ROBUST_SEED") or "commit"
    args.seed, seed_origin = seed_of(args.seed)
    if os.environ.get("VSK_ROBUST_ACTIONS") and not args.worker:
        args.actions = int(os.environ["VSK_ROBUST_ACTIONS"])
    args.program = os.path.abspath(args.program)
    forms.find_layout(args.program)
    if args.notice is None:
        guess = os.path.join(os.path.dirname(args.program), "..", "..", "tests", "e2e", "maker_notice.txt")
        args.notice = guess if os.path.exists(guess) else None
    if args.notice is None:
        fallback = os.path.join(make_workdir("vsk-notice."), "notice.txt")
        with open(fallback, "w", encoding="utf-8") as f:
            f.write(inv.DEFAULT_NOTICE)
        args.notice = fallback
    args.notice = os.path.abspath(args.notice)
    if args.worker:
        return worker_main(args)

    for tool in ("Xvfb", "xdotool", "openbox", "setxkbmap", "xclip"):
        if shutil.which(tool) is None:
            print(f"robust: {tool} is missing (scripts/setup.sh installs it)", file=sys.stderr)
            return 1
    if is_windows_program(args.program):
        import wine
        for tool in wine.missing_tools():
            print(f"robust: {tool} is missing (scripts/setup.sh installs it)", file=sys.stderr)
            return 1
    forms.controls()   # fails loudly when a form's table can no longer be read
    cores = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else (os.cpu_count() or 2)
    if args.shrink:
        return shrink_main(args, max(1, args.workers or max(2, min(8, cores // 2))))
    seed = args.seed
    if args.replay:
        workers = 1
    else:
        workers = args.workers or max(2, min(8, cores // 2))
        workers = max(1, min(workers, args.actions))
    per = math.ceil(args.actions / workers)
    print(f"robust: seed {seed}{seed_origin}, {args.actions if not args.replay else 'replayed'} actions, "
          f"{workers} program(s) in parallel", flush=True)
    replay_copy = None
    if args.replay:
        replayed = read_actions(args.replay)
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    if args.replay:
        # The evidence of the run replayed goes away with the new run's folder: keep a copy.
        replay_copy = os.path.join(args.out, "replayed.jsonl")
        write_actions(replay_copy, replayed)
    started = time.monotonic()
    children = []
    for n in range(workers):
        out = os.path.join(args.out, f"program-{n}")
        children.append((n, seed + n, out, spawn(args, seed + n, per, out, replay_copy)))
    signal.signal(signal.SIGTERM, interrupted)
    wait_all([child for _, _, _, child in children])
    failed = 0
    total = 0
    for n, wseed, out, child in children:
        result = result_of(out, wseed, child)
        total += result["actions"]
        rate = result["actions"] / result["seconds"] if result["seconds"] else 0
        ends = ", ".join(f"{v} {k}" for k, v in sorted(result.get("ends", {}).items())) or "none"
        print(f"robust: program {n} (seed {wseed}): {result['actions']} actions in {result['seconds']} s "
              f"({rate:.1f}/s), ends by design: {ends}; "
              f"{result.get('reports', 0)} confirmed reports checked, "
              f"{result.get('neins', 0)} answers without Ja that kept every file", flush=True)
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


def shrink_main(args, workers):
    actions = read_actions(args.shrink)
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    # First the whole list, to learn how it fails here (a fault of a loaded machine may not repeat).
    whole = os.path.join(args.out, "whole")
    os.makedirs(whole)
    write_actions(os.path.join(whole, "candidate.jsonl"), actions)
    child = spawn(args, args.seed, len(actions), whole, os.path.join(whole, "candidate.jsonl"))
    wait_all([child])
    fault = result_of(whole, args.seed, child)["fault"]
    if not fault:
        print(f"robust: the {len(actions)} actions of {args.shrink} fail no more: nothing to shrink", flush=True)
        return 1
    smallest = shrink(args, actions, fault, workers, args.shrink_minutes * 60)
    path = os.path.join(args.out, "shrunk.jsonl")
    write_actions(path, smallest)
    me = os.path.relpath(os.path.abspath(__file__))
    print(f"robust: {len(smallest)} actions in {path}; replay them with\n"
          f"  /usr/bin/python3 {me} --program {args.program} --replay {path}"
          + (f" --avoid {args.avoid}" if args.avoid else ""), flush=True)
    return 0


def report_fault(args, n, wseed, per, out, fault):
    me = os.path.relpath(os.path.abspath(__file__))
    actions_file = os.path.join(out, "actions.jsonl")
    print(f"\nROBUSTNESS FAULT in program {n}, seed {wseed}: {fault}", file=sys.stderr)
    avoid = f" --avoid {args.avoid}" if args.avoid else ""
    print(f"  replay the seed:    /usr/bin/python3 {me} --program {args.program} --seed {wseed} "
          f"--actions {per} --workers 1{avoid}", file=sys.stderr)
    print(f"  replay the actions: /usr/bin/python3 {me} --program {args.program} --replay {actions_file}{avoid}",
          file=sys.stderr)
    print(f"  shrink the actions: /usr/bin/python3 {me} --program {args.program} --shrink {actions_file}"
          f" --out {out}-shrunk{avoid}", file=sys.stderr)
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
