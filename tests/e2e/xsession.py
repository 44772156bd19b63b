# The one driver for every test that runs the real program under X: its own Xvfb and window
# manager, the program as a process of its own, its windows, the user's keys, clicks and wheel,
# the clipboard, the window manager's ping. Used by the end-to-end scenarios and the random suite.
#
# Input goes through xdotool (it types any character the keymap holds); everything that has to be
# read or answered fast (windows, geometry, ping, selection owners, the keymap) goes through one
# python-xlib connection of our own.

import os
import random
import select
import signal
import subprocess
import tempfile
import time

from Xlib import X, display as xdisplay, error as xerror
from Xlib.protocol import event as xevent

HERE = os.path.dirname(os.path.abspath(__file__))
SCREEN = (1280, 1024)
# Qt talks to D-Bus under X, and libdbus keeps an allocation it never frees: not ours.
LSAN_SUPPRESSIONS = "suppressions=" + os.path.join(HERE, "lsan-suppressions.txt")

# Characters the tests type that a US keymap lacks: bound once to spare key codes before the
# program starts. Left to xdotool, every such character remaps a key code on the fly, and
# thousands of remaps make the program reload its keymap and lag by seconds.
EXTRA_CHARACTERS = "äÄöÖüÜß„“”‚‘’–—€éÉèàçñÑłŁΩωжЖ中文😀§°µ²³«»"

# The keysyms older than Unicode's in the layouts a fixed keymap uses, with their characters.
LEGACY_KEYSYMS = {
    0x1A3: "Ł", 0x1B3: "ł", 0x1BD: "˝", 0x1F0: "đ", 0x20AC: "€", 0x2A1: "Ħ", 0x2B1: "ħ", 0x2B9: "ı",
    0x3A2: "ĸ", 0x3AC: "Ŧ", 0x3BC: "ŧ", 0x3BD: "Ŋ", 0x3BF: "ŋ", 0x7D9: "Ω", 0x8FB: "←", 0x8FC: "↑",
    0x8FD: "→", 0x8FE: "↓", 0xAA9: "—", 0xAAA: "–", 0xAC3: "⅛", 0xAC4: "⅜", 0xAC5: "⅝", 0xAC6: "⅞",
    0xAC9: "™", 0xAD0: "‘", 0xAD1: "’", 0xAD2: "“", 0xAD3: "”", 0xAFD: "‚", 0xAFE: "„",
}


class SessionError(Exception):
    pass


def _ignore_x_error(*_):
    pass


class Window:
    """A top-level window of a client as the window manager manages it."""

    def __init__(self, wid, title, x, y, width, height, dialog, transient_for):
        self.id = wid
        self.title = title
        self.x, self.y, self.width, self.height = x, y, width, height
        self.dialog = dialog
        self.transient_for = transient_for

    def __repr__(self):
        kind = " dialog" if self.dialog else ""
        return f'{self.id:#x} "{self.title}" {self.width}x{self.height}+{self.x}+{self.y}{kind}'

    def key(self):
        return (self.id, self.x, self.y, self.width, self.height)


class XSession:
    def __init__(self, workdir, log=print, screen=SCREEN, wm_config=None, keymap=None, unmanaged=False):
        """KEYMAP: an XKB layout ("de", "de(nodeadkeys)") for a program that reads the keymap
        only once (Wine); None: the US layout with the typed characters bound to spare key
        codes. UNMANAGED: the
        program's windows also count where the window manager does not manage them (Wine makes
        a window without a title bar an override-redirect one), and it answers pings the way Wine
        does."""
        self.workdir = workdir
        self.keymap = keymap
        self.unmanaged = unmanaged
        # Waits until the program has handled the input sent so far: the scenario's or the random
        # suite's own, where typing needs it.
        self.input_handled = None
        self._levels = {}
        # Characters the fixed layout lacks: an error, or (for random text) left out.
        self.skip_untypable = False
        self.log = log
        self.screen = screen
        self.wm_config = wm_config or os.path.join(HERE, "openbox-rc.xml")
        self.xvfb = None
        self.wm = None
        self.number = None
        self.x = None
        self.env = None
        self._serial = int(time.time()) & 0xFFFF
        self._clip_owners = []
        self._atoms = {}

    # --- the X server and the window manager ---

    def start(self, timeout=20):
        # Servers starting side by side can race for one display number: the loser gives up
        # after telling it, and a connection to it fails or is closed. Then start another, after
        # a random pause that grows, so that servers which lost together do not race again.
        attempts = 10
        for attempt in range(attempts):
            try:
                return self._start(timeout)
            except (xerror.DisplayError, xerror.ConnectionClosedError, OSError,
                    subprocess.CalledProcessError) as e:
                self.stop()
                if attempt == attempts - 1:
                    raise SessionError(f"cannot start an X session: {e!r} " + self._tail("xvfb.log"))
                time.sleep(random.uniform(0, 0.1 * (attempt + 1)))

    def _start(self, timeout):
        number = self._start_server(timeout)
        self.x = xdisplay.Display(f":{number}")
        if self.xvfb.poll() is not None:
            raise OSError(f"Xvfb on :{number} ended")
        self.number = number
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("WAYLAND_DISPLAY", "XAUTHORITY", "SESSION_MANAGER")}
        self.env["DISPLAY"] = f":{number}"
        # xdotool reads the text it types in the locale's encoding: in C, every character after
        # the first that is not ASCII is lost. The user's own locale does not matter here.
        self.env.update(LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.x.set_error_handler(_ignore_x_error)
        self.root = self.x.screen().root
        # The program sends its answer to a ping to the root window, for StructureNotify and
        # SubstructureRedirect; the window manager holds the latter. Wine sends it for
        # SubstructureNotify and SubstructureRedirect.
        mask = X.StructureNotifyMask | (X.SubstructureNotifyMask if self.unmanaged else 0)
        self.root.change_attributes(event_mask=mask)
        if self.keymap is None:
            subprocess.run(["setxkbmap", "-layout", "us", "-model", "pc105"], env=self.env, check=True)
            self._bind_characters(EXTRA_CHARACTERS)
        else:
            layout, _, variant = self.keymap.rstrip(")").partition("(")
            subprocess.run(["setxkbmap", "-layout", layout, "-variant", variant, "-model", "pc105"],
                           env=self.env, check=True)
            self._levels = self._read_levels()
        self.wm = subprocess.Popen(
            ["openbox", "--sm-disable", "--config-file", self.wm_config],
            env=self.env, stdout=open(os.path.join(self.workdir, "openbox.log"), "wb"),
            stderr=subprocess.STDOUT, start_new_session=True)
        self.wait_until(lambda: self.root.get_full_property(self.atom("_NET_SUPPORTING_WM_CHECK"),
                                                            X.AnyPropertyType) is not None,
                        "the window manager", timeout)

    def _start_server(self, timeout):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.screen[0]}x{self.screen[1]}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=open(os.path.join(self.workdir, "xvfb.log"), "wb"),
            stderr=subprocess.STDOUT, start_new_session=True)
        os.close(write_end)
        # The server writes its display number once it accepts clients.
        ready, _, _ = select.select([read_end], [], [], timeout)
        number = os.read(read_end, 64).decode().strip() if ready else ""
        os.close(read_end)
        if not number:
            # Servers started side by side can race for one display number, and the loser ends:
            # an OSError, so the start is tried again.
            raise OSError("Xvfb did not start: " + self._tail("xvfb.log"))
        return number

    def stop(self):
        for p in self._clip_owners:
            _end(p)
        self._clip_owners = []
        if self.x is not None:
            try:
                self.x.close()
            except Exception:
                pass
            self.x = None
        for p in (self.wm, self.xvfb):
            if p is not None:
                _end(p)
        self.wm = self.xvfb = None

    def _tail(self, name, lines=5):
        try:
            with open(os.path.join(self.workdir, name), errors="replace") as f:
                return "".join(f.readlines()[-lines:])
        except OSError:
            return ""

    def atom(self, name):
        if name not in self._atoms:
            self._atoms[name] = self.x.intern_atom(name)
        return self._atoms[name]

    def _bind_characters(self, characters):
        first = self.x.display.info.min_keycode
        count = self.x.display.info.max_keycode - first + 1
        mapping = self.x.get_keyboard_mapping(first, count)
        present = set()
        for syms in mapping:
            present.update(s for s in syms[:2] if s)
        # Spare: no symbol at all, or only the multimedia keys' symbols no test presses.
        free = [first + i for i, syms in enumerate(mapping)
                if first + i > 8 and all(s == 0 or 0x1008FF00 <= s <= 0x1008FFFF for s in syms)]
        wanted = []
        for c in characters:
            sym = _keysym(c)
            if sym not in present and sym not in wanted:
                wanted.append(sym)
        # A lower case letter and its capital share a key, as on a real keyboard.
        pairs = []
        for sym in wanted:
            c = _char_of(sym)
            upper = _keysym(c.upper()) if c.upper() != c and len(c.upper()) == 1 else None
            if any(sym in p for p in pairs):
                continue
            pairs.append((sym, upper) if upper in wanted else (sym,))
        if len(pairs) > len(free):
            raise SessionError("not enough spare key codes for the typed characters")
        for code, syms in zip(free, pairs):
            row = list(syms) + [0] * (len(mapping[0]) - len(syms))
            self.x.change_keyboard_mapping(code, [row])
        self.x.sync()

    # --- waiting ---

    def wait_until(self, condition, what, timeout, interval=0.02, abort=None):
        """Polls CONDITION until it gives a true value; ABORT (if given) may raise first."""
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if abort is not None:
                abort()
            if time.monotonic() >= deadline:
                raise SessionError(f"timed out after {timeout}s waiting for {what}")
            time.sleep(interval)

    # --- windows ---

    def _prop(self, wid, name, kind=X.AnyPropertyType):
        try:
            p = self.x.create_resource_object("window", wid).get_full_property(self.atom(name), kind)
        except (xerror.XError, ValueError):
            return None
        return p.value if p is not None else None

    def windows(self, pid):
        """The viewable top-level windows of the process PID, in the window manager's order; then
        (where the session counts them) its unmanaged ones, from the bottom of the stack up."""
        clients = list(self._prop(self.root.id, "_NET_CLIENT_LIST") or [])
        if self.unmanaged:
            clients += self._unmanaged()
        result = []
        for wid in clients:
            owner = self._prop(wid, "_NET_WM_PID")
            if not owner or owner[0] != pid:
                continue
            w = self.window(wid)
            if w is not None:
                result.append(w)
        return result

    def _unmanaged(self):
        try:
            children = self.root.query_tree().children
        except xerror.XError:
            return []
        found = []
        for xw in children:
            try:
                if xw.get_attributes().override_redirect:
                    found.append(xw.id)
            except xerror.XError:
                continue
        return found

    def window(self, wid):
        xw = self.x.create_resource_object("window", wid)
        try:
            if xw.get_attributes().map_state != X.IsViewable:
                return None
            g = xw.get_geometry()
            origin = self.root.translate_coords(xw, 0, 0)
        except (xerror.XError, AttributeError):
            return None
        name = self._prop(wid, "_NET_WM_NAME")
        if name is None:
            name = self._prop(wid, "WM_NAME") or b""
        title = name.decode("utf-8", "replace") if isinstance(name, bytes) else str(name)
        types = self._prop(wid, "_NET_WM_WINDOW_TYPE") or []
        dialog = self.atom("_NET_WM_WINDOW_TYPE_DIALOG") in types
        transient = self._prop(wid, "WM_TRANSIENT_FOR")
        return Window(wid, title, origin.x, origin.y, g.width, g.height, dialog,
                      transient[0] if transient else None)

    def active_window(self):
        if self.unmanaged:
            # The window manager knows nothing of an unmanaged window: it is active when it holds
            # the keyboard focus.
            top = self._focused_top()
            if top is not None and self._override_redirect(top.id):
                return top.id
        value = self._prop(self.root.id, "_NET_ACTIVE_WINDOW")
        return value[0] if value else None

    def _focused_top(self):
        """The top-level window that holds the keyboard focus or a window inside it, or None."""
        try:
            w = self.x.get_input_focus().focus
            while isinstance(w, xdisplay.drawable.Window) and w.id != self.root.id:
                parent = w.query_tree().parent
                if parent.id == self.root.id:
                    return w
                w = parent
        except (xerror.XError, AttributeError):
            pass
        return None

    def frame_extents(self, wid):
        value = self._prop(wid, "_NET_FRAME_EXTENTS")
        return tuple(value) if value else (0, 0, 0, 0)

    def viewable(self, wid):
        try:
            return self.x.create_resource_object("window", wid).get_attributes().map_state == X.IsViewable
        except xerror.XError:
            return False

    # --- the window manager's ping: is the program's event loop answering? ---

    def ping(self, wids, timeout):
        """The first of the windows WIDS (one or several of one client) whose client answers
        _NET_WM_PING within TIMEOUT seconds, or None. Any answer shows the event loop runs; a
        window that is closing never answers."""
        return self.wait_ping(self.send_ping(wids), timeout)

    def send_ping(self, wids):
        """Sends _NET_WM_PING to each of the windows WIDS; gives {serial: window} to wait for."""
        if isinstance(wids, int):
            wids = [wids]
        ping = self.atom("_NET_WM_PING")
        waiting = {}
        for wid in wids:
            self._serial = (self._serial + 1) & 0x7FFFFFFF
            waiting[self._serial] = wid
            message = xevent.ClientMessage(window=wid, client_type=self.atom("WM_PROTOCOLS"),
                                           data=(32, [ping, self._serial, wid, 0, 0]))
            try:
                self.x.create_resource_object("window", wid).send_event(message, event_mask=0)
            except xerror.XError:
                pass
        self.x.flush()
        return waiting

    def wait_ping(self, waiting, timeout):
        """The window of the first answer to one of the pings WAITING ({serial: window}, from
        send_ping) within TIMEOUT seconds, or None."""
        ping = self.atom("_NET_WM_PING")
        deadline = time.monotonic() + timeout
        while True:
            while self.x.pending_events():
                e = self.x.next_event()
                if (e.type == X.ClientMessage and e.window.id == self.root.id
                        and e.data[1][0] == ping and e.data[1][1] in waiting):
                    return waiting[e.data[1][1]]
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                return None
            select.select([self.x.display.socket], [], [], remaining)

    def wm_caught_up(self, timeout=20):
        """Waits until the window manager has handled what reached it so far (a click on a close
        box): it answers a _NET_REQUEST_FRAME_EXTENTS, sent after that, in order. False where it
        does not support the request or did not answer in time."""
        supported = self._prop(self.root.id, "_NET_SUPPORTED") or []
        if self.atom("_NET_REQUEST_FRAME_EXTENTS") not in supported:
            return False
        probe = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        try:
            message = xevent.ClientMessage(window=probe, client_type=self.atom("_NET_REQUEST_FRAME_EXTENTS"),
                                           data=(32, [0, 0, 0, 0, 0]))
            self.root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
            self.x.flush()
            try:
                self.wait_until(lambda: self._prop(probe.id, "_NET_FRAME_EXTENTS") is not None,
                                "the window manager's answer", timeout)
            except SessionError:
                return False
            return True
        finally:
            probe.destroy()
            self.x.flush()

    # --- the user's input ---

    def xdo(self, *args, timeout=30):
        r = subprocess.run(["xdotool", *map(str, args)], env=self.env, timeout=timeout,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        return r.returncode == 0

    def key(self, *keys, window=None, delay=12):
        """Key strokes (xdotool's names: "alt+F4", "Return") to the focused window, through the
        server as typed; or sent to WINDOW itself as events, so that they reach the program and
        not the window manager's key bindings."""
        if window is None:
            self.xdo("key", "--delay", delay, *keys)
            return
        for combination in keys:
            self.send_keys(window, combination)
            time.sleep(delay / 1000)   # a person's pace between keys, as xdotool's --delay; no wait for the program

    MODIFIERS = {"alt": ("Alt_L", X.Mod1Mask), "ctrl": ("Control_L", X.ControlMask),
                 "shift": ("Shift_L", X.ShiftMask), "super": ("Super_L", X.Mod4Mask)}

    def send_keys(self, wid, combination):
        """One key combination ("alt+F4") sent to the window WID as key events."""
        from Xlib import XK
        names = combination.split("+")
        presses = []
        for name in names[:-1]:
            sym, mask = self.MODIFIERS[name.lower()]
            presses.append((self.x.keysym_to_keycode(XK.string_to_keysym(sym)), mask))
        code = self.x.keysym_to_keycode(XK.string_to_keysym(names[-1]))
        if not code:
            raise SessionError(f"no key for {names[-1]}")
        window = self.x.create_resource_object("window", wid)

        def send(kind, keycode, state):
            e = kind(time=X.CurrentTime, root=self.root, window=window, same_screen=1, child=X.NONE,
                     root_x=0, root_y=0, event_x=0, event_y=0, state=state, detail=keycode)
            window.send_event(e, event_mask=X.KeyPressMask | X.KeyReleaseMask)
        state = 0
        for keycode, mask in presses:
            send(xevent.KeyPress, keycode, state)
            state |= mask
        send(xevent.KeyPress, code, state)
        send(xevent.KeyRelease, code, state)
        for keycode, mask in reversed(presses):
            state &= ~mask
            send(xevent.KeyRelease, keycode, state | mask)
        self.x.flush()

    def type_text(self, text, delay=8):
        """Types TEXT into the focused control; a newline is the Return key (xdotool's own typing
        of a newline is not a Return that Qt takes)."""
        for i, line in enumerate(text.split("\n")):
            if i:
                self.xdo("key", "Return")
            for part in self._parts(line):
                self.xdo("type", "--delay", delay, "--", part, timeout=60 + len(part) // 20)
                if self.keymap is not None and self._levels.get(part) == 3 and self.input_handled:
                    self.input_handled()

    def _parts(self, line):
        """LINE as xdotool types it: in one go with the spare key codes; with a fixed layout,
        without the characters the layout lacks (typed, xdotool would remap a key the program
        never sees), and each character of the third level (AltGr) on its own: Wine takes
        AltGr's state from the last key it read off the connection, not from the key it
        translates, so the next key may only come once the program handled that one."""
        if self.keymap is None:
            return [line] if line else []
        parts, run = [], ""
        for c in line:
            level = self._levels.get(c)
            if level is None:
                if not self.skip_untypable:
                    raise SessionError(f"the keymap {self.keymap} has no key for {c!r}")
            elif level == 3:
                parts += [run, c] if run else [c]
                run = ""
            else:
                run += c
        return parts + ([run] if run else [])

    def _read_levels(self):
        """Each character the keymap holds, with 1 where a key gives it alone or with Shift, 3
        where it needs AltGr."""
        first = self.x.display.info.min_keycode
        mapping = self.x.get_keyboard_mapping(first, self.x.display.info.max_keycode - first + 1)
        levels = {}
        # The core keymap of an XKB layout: group 1's levels 1 and 2, group 2's, group 1's 3 and 4.
        for syms in mapping:
            for index, sym in enumerate(syms[:6]):
                if not sym or index in (2, 3):
                    continue
                c = _char_of(sym) if sym & 0x01000000 or sym < 0x100 else LEGACY_KEYSYMS.get(sym)
                if c is not None and c.isprintable():
                    levels[c] = min(levels.get(c, 9), 1 if index < 2 else 3)
        levels[" "] = 1
        return levels

    def click(self, x, y, button=1, repeat=1):
        # No --sync: it waits for a motion that never comes when the pointer is already there;
        # the server takes the motion and the click in order anyway.
        self.xdo("mousemove", int(x), int(y), "click", "--repeat", repeat, "--delay", 20, button)

    def wheel(self, x, y, notches):
        """Positive NOTCHES turn the wheel up (away from the user), negative down."""
        button = 4 if notches > 0 else 5
        self.click(x, y, button, abs(notches))

    def activate(self, wid):
        if self.unmanaged and self._override_redirect(wid):
            # No window manager to ask: the focus itself, which Wine takes as the activation.
            self.xdo("windowfocus", wid)
            return
        self.xdo("windowactivate", wid)

    def _override_redirect(self, wid):
        try:
            return bool(self.x.create_resource_object("window", wid).get_attributes().override_redirect)
        except xerror.XError:
            return False

    def close_box(self, w):
        """A click on the close box at the right end of the window manager's title bar."""
        left, right, top, bottom = self.frame_extents(w.id)
        if top <= 4:
            raise SessionError(f"window {w} has no title bar (frame extents {left},{right},{top},{bottom})")
        self.click(w.x + w.width + right - 11, w.y - top // 2)

    # --- the clipboard (CLIPBOARD for Ctrl+V and Shift+Insert, PRIMARY for the middle click) ---

    def set_clipboard(self, data=None, mime="text/plain;charset=utf-8"):
        """DATA (bytes) in both selections, or None: no owner at all, as before anything was copied."""
        for p in self._clip_owners:
            _end(p)
        self._clip_owners = []
        selections = ("CLIPBOARD", "PRIMARY")
        if data is None:
            # Take both selections and let them go with our window: then nobody owns them.
            w = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
            for s in selections:
                w.set_selection_owner(self.atom(s), X.CurrentTime)
            w.destroy()
            self.x.sync()
            self.wait_until(lambda: all(self.selection_owner(s) == 0 for s in selections),
                            "the selections to be empty", 5)
            return
        path = os.path.join(self.workdir, "clipboard.data")
        with open(path, "wb") as f:
            f.write(data)
        targets = [mime] if mime.startswith("image/") else ["UTF8_STRING"]
        for s in selections:
            for target in targets:
                before = self.selection_owner(s)
                p = subprocess.Popen(["xclip", "-quiet", "-selection", s.lower(), "-t", target, "-i", path],
                                     env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, start_new_session=True)
                self._clip_owners.append(p)
                self.wait_until(lambda: self.selection_owner(s) not in (0, before) or p.poll() is not None,
                                f"xclip to own {s}", 5)

    def selection_owner(self, name):
        owner = self.x.get_selection_owner(self.atom(name))
        return owner.id if hasattr(owner, "id") else int(owner)

    # --- message boxes ---

    def message_icon(self, box):
        """ "info" or "warning" by the colours of a message box's icon (the blue circle or the
        yellow triangle in its top left corner); None while it is not drawn yet. The text of a
        box cannot be read over X."""
        try:
            xw = self.x.create_resource_object("window", box.id)
            data = xw.get_image(0, 0, min(box.width, 80), min(box.height, 80), X.ZPixmap, 0xFFFFFFFF).data
        except (xerror.XError, AttributeError):
            return None
        yellow = blue = 0
        for i in range(0, len(data) - 3, 4):
            b, g, r = data[i], data[i + 1], data[i + 2]
            if r > 180 and g > 120 and b < 90:
                yellow += 1
            elif b > 150 and r < 110 and g < 170:
                blue += 1
        if yellow > 20:
            return "warning"
        if blue > 20:
            return "info"
        return None

    def screenshot(self, path):
        subprocess.run(["import", "-display", self.env["DISPLAY"], "-window", "root", path],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)


class Program:
    """The program in its own folder with a clean environment; its output goes to a log.
    EXECUTABLE is its path, or its whole command line as a list (a program run through a loader)."""

    def __init__(self, executable, session, cwd, home, log_path, extra_env=None):
        self.executable = executable
        self.session = session
        self.cwd = cwd
        self.home = home
        self.log_path = log_path
        self.extra_env = extra_env or {}
        self.process = None
        self.status = None
        self.arguments = []  # the program's command line after its name

    @property
    def pid(self):
        return self.process.pid

    def command(self):
        return [self.executable] if isinstance(self.executable, str) else list(self.executable)

    def fault(self):
        """What went wrong around the program that its windows do not show (none here)."""
        return None

    def start(self):
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, exist_ok=True)
        os.chmod(runtime, 0o700)
        env = {k: v for k, v in self.session.env.items()
               if k not in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                            "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_FONT_DPI")}
        env.update(LANG="C.UTF-8", LC_ALL="C.UTF-8", XDG_RUNTIME_DIR=runtime, HOME=self.home)
        env.update(self.extra_env)
        # A sanitizer build reports every fault; the one leak that is not ours is suppressed.
        env.setdefault("ASAN_OPTIONS", "halt_on_error=1:abort_on_error=0:detect_leaks=1:"
                       "detect_stack_use_after_return=1:check_initialization_order=1")
        env.setdefault("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1")
        env.setdefault("LSAN_OPTIONS", LSAN_SUPPRESSIONS)
        self.status = None
        with open(self.log_path, "ab") as log:
            self.process = subprocess.Popen([*self.command(), *self.arguments], cwd=self.cwd, env=env, stdout=log,
                                            stderr=subprocess.STDOUT, start_new_session=True)

    def running(self):
        if self.process is None:
            return False
        if self.process.poll() is None:
            return True
        self.status = self.process.returncode
        return False

    def windows(self):
        return self.session.windows(self.pid) if self.running() else []

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            _end(self.process)
        if self.process is not None:
            self.status = self.process.returncode

    def log_text(self):
        try:
            with open(self.log_path, "rb") as f:
                return f.read().decode("utf-8", "replace")
        except OSError:
            return ""


def _end(process, grace=5):
    if process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except (ProcessLookupError, PermissionError):
        process.terminate()
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except (ProcessLookupError, PermissionError):
            process.kill()
        process.wait()


def _keysym(c):
    code = ord(c)
    if 0x20 <= code <= 0x7E or 0xA0 <= code <= 0xFF:
        return code
    return 0x01000000 | code


def _char_of(sym):
    return chr(sym & 0xFFFFFF) if sym & 0x01000000 else chr(sym)


def sanitizer_report(text):
    """The first line of a sanitizer report in TEXT and its summary (what failed where), or None."""
    first = summary = None
    for line in text.splitlines():
        if first is None and ("ERROR: AddressSanitizer" in line or "ERROR: LeakSanitizer" in line
                              or "runtime error:" in line or "ERROR: UndefinedBehaviorSanitizer" in line):
            first = line.strip()
        if first is not None and line.startswith("SUMMARY: "):
            summary = line.strip()
            break
    if first is None:
        return None
    return first if summary is None else f"{first} ... {summary}"


def is_windows_program(executable):
    return isinstance(executable, str) and executable.lower().endswith(".exe")


def session_options(executable):
    """The XSession arguments the program needs: a Windows program runs under Wine."""
    if is_windows_program(executable):
        import wine
        return dict(wine.SESSION_OPTIONS)
    return {}


def program_class(executable):
    if is_windows_program(executable):
        import wine
        return wine.WineProgram
    return Program


def make_workdir(prefix):
    return tempfile.mkdtemp(prefix=prefix, dir=os.environ.get("TMPDIR", "/tmp"))


def run_under_x(arguments):
    """xsession.py [--screen WxH] [--wm-config FILE] PROGRAM [ARGUMENTS...]: runs a test program
    under an X server and window manager of its own and ends with its status. For the widget
    tests that only a real X session can show (clipboards without an owner, window frames)."""
    import argparse
    parser = argparse.ArgumentParser(prog="xsession.py")
    parser.add_argument("--screen", default=f"{SCREEN[0]}x{SCREEN[1]}")
    parser.add_argument("--wm-config")
    parser.add_argument("program")
    parser.add_argument("arguments", nargs=argparse.REMAINDER)
    options = parser.parse_args(arguments)
    width, height = (int(n) for n in options.screen.split("x"))
    work = make_workdir("vsk-under-x.")
    os.chmod(work, 0o755)  # the test programs drop to nobody when started as root
    session = XSession(work, screen=(width, height), wm_config=options.wm_config)
    try:
        session.start()
        env = dict(session.env, QT_QPA_PLATFORM="xcb")
        previous = env.get("LSAN_OPTIONS")
        env["LSAN_OPTIONS"] = f"{previous}:{LSAN_SUPPRESSIONS}" if previous else LSAN_SUPPRESSIONS
        return subprocess.call([options.program] + options.arguments, env=env)
    finally:
        session.stop()
        subprocess.call(["rm", "-rf", work])


if __name__ == "__main__":
    import sys
    sys.exit(run_under_x(sys.argv[1:]))
