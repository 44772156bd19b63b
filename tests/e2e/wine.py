# The Windows program (a .exe) under Wine, for the same driver and the same scenarios as the
# Linux program: its own Wine prefix for every run, copied by hard links from one template made
# once (a fresh prefix takes seconds and hundreds of megabytes), with the faces a Windows machine
# has in its font folder.
#
# What differs for the driver: a window without a title bar (the title screens) is an
# unmanaged X window, which the window manager never lists; and Wine reads the keymap once at
# its start and maps it to a layout it knows, so characters bound to spare key codes never reach
# it: a German layout holds what the scenarios type.

import fcntl
import hashlib
import os
import shutil
import subprocess
import time

import liveness

from xsession import Program, SessionError

FONTS = "/usr/share/wine/fonts"            # Debian's fonts-wine
# Without dead keys, so that ^, ` and ´ are characters of their own.
SESSION_OPTIONS = {"keymap": "de(nodeadkeys)", "unmanaged": True}
BASE_ENV = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}


def _tool(name, *fallbacks):
    for candidate in (shutil.which(name), *fallbacks):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    return None


# Debian's wine64 package installs no wine64 on PATH, only its loader under /usr/lib/wine.
WINE = _tool("wine64", "/usr/lib/wine/wine64") or _tool("wine")
WINESERVER = _tool("wineserver", "/usr/lib/wine/wineserver")


def missing_tools():
    """What a run under Wine needs and this machine lacks, for the scripts' own message."""
    missing = [name for name, path in (("wine64", WINE), ("wineserver", WINESERVER)) if path is None]
    if not os.path.isdir(FONTS):
        missing.append("fonts-wine")
    return missing


def wine_version():
    r = subprocess.run([WINE, "--version"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return r.stdout.strip() or "unknown"


# What a template holds besides what wineboot makes; a change here makes a new one, so a template
# an older build left (one without the faces, say) is never taken.
TEMPLATE_RECIPE = "wineboot --init; the faces of fonts-wine in C:\\windows\\Fonts"


def template_folder():
    """Where the template prefix lives: VSK_WINE_TEMPLATE (the build sets it), else a folder of
    this user's under the temporary folder; one for each Wine version, recipe and set of faces."""
    base = os.environ.get("VSK_WINE_TEMPLATE") or os.path.join(
        os.environ.get("TMPDIR", "/tmp"), f"vsk-e2e-wine-{os.getuid()}")
    faces = sorted(os.listdir(FONTS)) if os.path.isdir(FONTS) else []
    key = hashlib.sha1("\n".join([wine_version(), TEMPLATE_RECIPE, *faces]).encode()).hexdigest()[:12]
    return os.path.join(base, f"prefix-{key}")


def _quiet_env(prefix, tmp=None):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(BASE_ENV, WINEPREFIX=prefix)
    if tmp:
        env["TMPDIR"] = tmp
    return env


def manifest(prefix):
    """Every file of PREFIX with its inode, size and time of change: a scenario's prefix shares
    the template's files by hard links, so whatever writes into one of them shows here."""
    lines = []
    for folder, dirs, names in os.walk(prefix):
        dirs.sort()
        for name in sorted(names):
            path = os.path.join(folder, name)
            if name == ".manifest":
                continue
            st = os.lstat(path)
            lines.append(f"{os.path.relpath(path, prefix)} {st.st_ino} {st.st_size} {st.st_mtime_ns}")
    return "\n".join(lines) + "\n"


def template():
    """The template prefix, made once under a lock (scenarios start side by side)."""
    folder = template_folder()
    os.makedirs(os.path.dirname(folder), exist_ok=True)
    with open(folder + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if os.path.exists(os.path.join(folder, ".manifest")):
            return folder
        shutil.rmtree(folder, ignore_errors=True)
        env = _quiet_env(folder)
        r = subprocess.run([WINE, "wineboot", "--init"], env=env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        # wineboot returns before the server has written the registry.
        subprocess.run([WINESERVER, "-w"], env=env)
        if r.returncode != 0 or not os.path.exists(os.path.join(folder, "system.reg")):
            raise SessionError(f"wineboot could not make a prefix in {folder}: "
                               + r.stdout.decode(errors="replace")[-500:])
        fonts = os.path.join(folder, "drive_c", "windows", "Fonts")
        os.makedirs(fonts, exist_ok=True)
        for name in os.listdir(FONTS):
            shutil.copyfile(os.path.join(FONTS, name), os.path.join(fonts, name))
        with open(os.path.join(folder, ".manifest"), "w") as f:
            f.write(manifest(folder))
        return folder


def template_unchanged(folder):
    """None, or what differs in the template from when it was made."""
    with open(os.path.join(folder, ".manifest")) as f:
        before = f.read().splitlines()
    now = manifest(folder).splitlines()
    if before == now:
        return None
    changed = sorted(set(before) ^ set(now))
    return f"{len(changed)} lines differ, e.g. {changed[:3]}"


class WineProgram(Program):
    """The .exe started by Wine's loader in a prefix of its own inside the run's folder; stopped
    with everything of that prefix (its server, services and the program's own processes)."""

    def __init__(self, executable, session, cwd, home, log_path, extra_env=None):
        super().__init__(executable, session, cwd, home, log_path, extra_env)
        self.template = template()
        self.prefix = os.path.join(home, "wineprefix")
        # The server's socket folder goes to the temporary folder: the run's own, gone with it.
        self.tmp = os.path.join(home, "tmp")
        self.extra_env = dict(BASE_ENV, WINEPREFIX=self.prefix, TMPDIR=self.tmp, **self.extra_env)
        # The screen's resolution as the prefix tells it the program (Windows' display scaling),
        # None for Wine's own 96 DPI.
        self.dpi = None

    def command(self):
        return [WINE, self.executable]

    def fault(self):
        changed = template_unchanged(self.template)
        return f"the template Wine prefix {self.template} was changed: {changed}" if changed else None

    def start(self):
        os.makedirs(self.tmp, exist_ok=True)
        if not os.path.isdir(self.prefix):
            if subprocess.run(["cp", "-al", self.template, self.prefix], stderr=subprocess.DEVNULL).returncode:
                # Another file system than the template's (a temporary folder in memory): a copy.
                shutil.rmtree(self.prefix, ignore_errors=True)
                subprocess.run(["cp", "-a", self.template, self.prefix], check=True)
            os.remove(os.path.join(self.prefix, ".manifest"))
            # The server writes a registry file that has other links in place, not anew: those
            # are copies of their own.
            for name in os.listdir(self.prefix):
                if name.endswith(".reg"):
                    path = os.path.join(self.prefix, name)
                    os.remove(path)
                    shutil.copy2(os.path.join(self.template, name), path)
            if self.dpi:
                env = _quiet_env(self.prefix, self.tmp)
                subprocess.run([WINE, "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                                "/d", str(self.dpi), "/f"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               check=True)
                subprocess.run([WINESERVER, "-w"], env=env)
        super().start()

    def stop(self):
        super().stop()
        self.end_prefix()

    def drained(self, caught_up, bound=5.0):
        """CAUGHT_UP (the pings answered), then, once the program's processor time stood still
        between two looks with its main thread not waiting for the processor, CAUGHT_UP again;
        gives what that gives. Wine answers a ping when it reads the X connection, which it may
        do while key messages it read earlier still wait in the program's queue, and it shows a
        new window and gives it the focus after that; a program that has handled its queue goes
        idle. Bounded: a program busy with something else (a blinking cursor, a repaint) only
        makes this return later."""
        caught_up()
        deadline = time.monotonic() + bound
        last = liveness.read_sample(self.pid)
        while time.monotonic() < deadline and self.running():
            time.sleep(0.03)
            now = liveness.read_sample(self.pid)
            if now.cpu == last.cpu and now.state != "R":
                break
            last = now
        return caught_up()

    def end_prefix(self):
        if os.path.isdir(self.prefix):
            # Gone, not going: a program started next in this prefix would otherwise connect to
            # the server on its way out and fail ("recvmsg: Connection reset by peer").
            for option in ("-k", "-w"):
                subprocess.run([WINESERVER, option], env=_quiet_env(self.prefix, self.tmp),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
