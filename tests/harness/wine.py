"""The Windows build under Wine, on a private X server, for the same scenarios.

A build folder holds one prepared Wine prefix (`WinePrefix`). Each program gets a private copy of
it: programs that share a prefix share one wineserver and so one Windows desktop, where only one
window can be in the foreground, and parallel tests would take the keyboard from each other. The
copy is hard links (about 25 ms for the 700 MB a prefix holds) with the registry files copied
whole: running a program, and installing and uninstalling one, changes no other file of the
prefix in place.

`WineProgram` has the API of `program.Program`. The prefix lets Wine, not a window manager, own
the windows: it draws the frame itself and keeps the keyboard focus as Windows does, so the X
window is the window's outer rectangle and its client area starts at `FRAMES[dpi]`.
"""

import atexit
import fcntl
import os
import re
import shutil
import subprocess
import tempfile

from .program import WINDOW_TITLE, Program, parse_copied_message_box

# Where the client area starts inside the outer rectangle of a sizeable window, by the screen's
# dots per inch: Wine's frame has 4 px of sizing border and a caption of 19 px at 96, 24 at 120;
# a window of fixed size has a border of 3 px.
FRAMES = {96: (4, 23), 120: (4, 28)}

# fonts-wine puts its fonts here, but Debian's Wine 8 does not look there by itself: without a link
# in the prefix, "MS Sans Serif" is silently replaced by another face.
WINE_FONTS = "/usr/share/wine/fonts"

_SETTINGS = r"""Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"
"Decorated"="N"

[HKEY_CURRENT_USER\Software\Wine\DllOverrides]
"mscoree"=""
"mshtml"=""
"""


def wine_loader():
    for candidate in (shutil.which("wine64"), "/usr/lib/wine/wine64"):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    raise RuntimeError("wine64 is missing (scripts/bootstrap windows installs it)")


def wine_env(base, prefix):
    env = dict(base)
    env.update(
        WINEPREFIX=prefix,
        WINELOADER=wine_loader(),
        WINEDEBUG="-all",
        # No Mono or Gecko: their installers would ask, in a dialog nobody answers. No
        # winemenubuilder: it writes menu entries, icons and folders for them into the home of
        # whoever runs a benchmark or the monkey by hand.
        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d",
    )
    return env


def _run(args, env, timeout=120):
    # Never a pipe: Wine's helper processes inherit it and keep it open until the wineserver ends.
    subprocess.run(
        args,
        env=env,
        check=True,
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
        timeout=timeout,
    )


def stop_wineserver(env):
    """Ends every process of the prefix in env and waits until its wineserver is gone."""
    quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
    subprocess.run(["wineserver", "-k"], env=env, **quiet)
    subprocess.run(["wineserver", "-w"], env=env, timeout=30)


class WinePrefix:
    """The prefix of a build folder, made on first use (wineboot takes about 7 s) and then only
    copied. Safe to use from parallel tests: the first one makes it, the others wait."""

    def __init__(self, folder):
        self.folder = os.path.abspath(folder)
        self.template = os.path.join(self.folder, "template")

    def ensure(self):
        os.makedirs(self.folder, exist_ok=True)
        ready = os.path.join(self.template, ".ready")
        with open(os.path.join(self.folder, "lock"), "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            if not os.path.exists(ready):
                self._make()
                open(ready, "w").close()
        return self.template

    def _make(self):
        shutil.rmtree(self.template, ignore_errors=True)
        env = wine_env(os.environ, self.template)
        env.pop("DISPLAY", None)
        try:
            _run([env["WINELOADER"], "wineboot", "--init"], env)
            fonts = os.path.join(self.template, "drive_c", "windows", "Fonts")
            for name in os.listdir(WINE_FONTS):
                target = os.path.join(fonts, name)
                if not os.path.exists(target):
                    os.symlink(os.path.join(WINE_FONTS, name), target)
            settings = os.path.join(self.folder, "settings.reg")
            with open(settings, "w", encoding="utf-8") as f:
                f.write(_SETTINGS)
            _run([env["WINELOADER"], "regedit", "/S", "Z:" + settings.replace("/", "\\")], env)
        finally:
            # The registry reaches its files only when the wineserver ends.
            stop_wineserver(env)

    def private_copy(self):
        """A copy of the prefix that is this caller's alone; remove it with shutil.rmtree."""
        self.ensure()
        copy = tempfile.mkdtemp(prefix="prefix-", dir=self.folder)
        os.rmdir(copy)
        subprocess.run(["cp", "-al", self.template, copy], check=True)
        for name in os.listdir(self.template):
            if name.endswith(".reg"):
                target = os.path.join(copy, name)
                os.unlink(target)
                shutil.copy2(os.path.join(self.template, name), target)
        os.unlink(os.path.join(copy, ".ready"))
        return copy


def set_dpi(prefix_dir, dpi):
    """What Windows' display settings do to scale the screen, written into a prefix that no
    wineserver runs: its user registry file is the prefix's own copy (see private_copy)."""
    path = os.path.join(prefix_dir, "user.reg")
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    section = "[Control Panel\\\\Desktop]"
    header = next(i for i, line in enumerate(lines) if line.startswith(section))
    # Values follow the section's header and its time stamp.
    at = header + 2 if lines[header + 1].startswith("#time=") else header + 1
    lines.insert(at, '"LogPixels"=dword:%08x' % dpi)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def run_tool(env, tool, *args):
    """What a Windows program run in the prefix of env prints."""
    # Into a file: a pipe would stay open as long as the wineserver runs (see _run).
    with tempfile.TemporaryFile() as out:
        subprocess.run(
            [env["WINELOADER"], tool, *args],
            env=env,
            stdout=out,
            stderr=subprocess.DEVNULL,
            check=True,
            timeout=30,
        )
        out.seek(0)
        return out.read().decode()


def unix_path(prefix_dir, windows_path):
    """Where a path on the prefix's drive C: lies on this machine."""
    drive, _, rest = windows_path.partition(":")
    assert drive.upper() == "C", f"not on drive C: {windows_path}"
    return os.path.join(prefix_dir, "drive_c", *[p for p in rest.split("\\") if p])


def read_shortcut(path):
    """(target, working folder) of a Windows shortcut file (.lnk), as the shell starts it."""
    with open(path, "rb") as f:
        data = f.read()

    def number(at, size):
        return int.from_bytes(data[at : at + size], "little")

    flags = number(20, 4)
    at = 76  # past the header
    if flags & 0x01:  # the target as a list of shell items, which the location below repeats
        at += 2 + number(at, 2)
    target = None
    if flags & 0x02:  # the target's location on a local drive
        base = at + number(at + 16, 4)
        target = data[base : data.index(b"\0", base)].decode("latin-1")
        at += number(at, 4)
    strings = {}
    wide = flags & 0x80
    # Counted strings follow, each only where its flag is set: name, relative path, working
    # folder, arguments, icon.
    for flag in (0x04, 0x08, 0x10, 0x20, 0x40):
        if flags & flag:
            length = number(at, 2) * (2 if wide else 1)
            text = data[at + 2 : at + 2 + length].decode("utf-16-le" if wide else "latin-1")
            # Wine counts the string's terminating zero in.
            strings[flag] = text.rstrip("\0")
            at += 2 + length
    return target, strings.get(0x10)


# A text value in a registry file: "name"="text", or "name"=str(2):"text" where it expands.
TEXT_VALUE = re.compile(r'"((?:[^"\\]|\\.)*)"=(?:str\(\d+\):)?"((?:[^"\\]|\\.)*)"$')


def registry_values(prefix_dir, hive="system.reg"):
    """{key: {name: value}} of a prefix's registry file whose wineserver has ended: its keys, and
    the text values under each."""
    keys = {}
    current = None
    with open(os.path.join(prefix_dir, hive), encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("["):
                current = keys.setdefault(line[1 : line.index("]")].replace("\\\\", "\\"), {})
            elif current is not None and line.startswith('"'):
                match = TEXT_VALUE.match(line.rstrip("\n"))
                if match:
                    current[match[1]] = match[2].replace("\\\\", "\\")
    return keys


class WineProgram(Program):
    """A Windows program started under Wine the way a user starts it: from a folder that holds
    the picture set. Its prefix is a private copy of the build's, removed again by stop(), or a
    copy the caller made and removes (copy=). The command is a Windows program file, or with
    launcher=True a Windows command that starts the program and returns, such as
    ["start", SHORTCUT]."""

    def __init__(
        self,
        server,
        command,
        prefix,
        cwd=None,
        picture_dir=None,
        log_dir=None,
        dpi=96,
        copy=None,
        launcher=False,
    ):
        self.server = server
        self.launcher = launcher
        self.start_folder(cwd, picture_dir)
        self.frame = FRAMES[dpi]
        self.own_prefix = copy is None
        self.prefix_dir = copy or prefix.private_copy()
        if dpi != 96:
            set_dpi(self.prefix_dir, dpi)
        self.env = wine_env(server.env, self.prefix_dir)
        self.log_path = os.path.join(log_dir or self.cwd, "program.log")
        self.log = open(self.log_path, "wb")
        command = list(command)
        if os.path.exists(command[0]):
            command[0] = os.path.abspath(command[0])
        self.process = subprocess.Popen(
            [self.env["WINELOADER"]] + command,
            cwd=self.cwd,
            env=self.env,
            stdout=self.log,
            stderr=subprocess.STDOUT,
        )
        self.window = None
        atexit.register(self.stop)

    def wait_for_window(self, timeout=40):
        # A fresh wineserver starts its services first: about 1.5 s on an idle machine.
        return super().wait_for_window(timeout)

    def origin(self):
        return self.client_origin(self.window)

    def client_origin(self, window):
        x, y, _, _ = self.server.geometry(window)
        left, top = self.frame
        # A window of fixed size has no sizing border, and its frame is a pixel thinner.
        if self.server.fixed_size(window):
            left, top = left - 1, top - 1
        return x + left, y + top

    def client_size(self, window):
        _, _, width, height = self.server.geometry(window)
        left, top = self.frame
        if self.server.fixed_size(window):
            left, top = left - 1, top - 1
        # The frame is as wide below as on either side.
        return width - 2 * left, height - top - left

    window_class = "quendravo.exe"

    def menus(self):
        # All of Wine's windows bypass the window manager here; a menu is the one without a name.
        windows = self.server.run(
            "xdotool", "search", "--onlyvisible", "--class", self.window_class, check=False
        ).stdout.split()
        return [
            int(w)
            for w in windows
            if not self.server.run("xdotool", "getwindowname", w, check=False).stdout.strip()
        ]

    def client_image(self):
        x, y = self.origin()
        _, _, width, height = self.geometry
        left, top = self.frame
        return self.server.screenshot((x, y, width - 2 * left, height - top - left))

    def alive(self):
        if self.launcher:
            return bool(self.server.windows(WINDOW_TITLE))
        return super().alive()

    def wait_for_exit(self, timeout):
        """The exit status; for a program a launcher started, None once every process of the
        prefix has ended."""
        if not self.launcher:
            return super().wait_for_exit(timeout)
        try:
            subprocess.run(["wineserver", "-w"], env=self.env, timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program did not end within {timeout} s") from None
        return None

    def run_tool(self, tool, *args):
        """What a Windows program run beside the program, on its desktop, prints."""
        return run_tool(self.env, tool, *args)

    def start_tool(self, tool, *args, out):
        """The same, left running, printing into the file out."""
        return subprocess.Popen(
            [self.env["WINELOADER"], tool, *args],
            env=self.env,
            stdout=out,
            stderr=subprocess.DEVNULL,
        )

    def message_box(self, reader):
        """(title, text, buttons) of the message box that is up, read from its windows by
        reader, a Windows program that prints them as Ctrl+C copies them on Windows."""
        return parse_copied_message_box(self.run_tool(reader))

    def scroll_bar_positions(self, reader):
        """The positions the program last gave the scroll bars of its main window, read by reader
        (tests/wine/read_scroll_bar.cpp)."""
        return [int(line) for line in self.run_tool(reader, WINDOW_TITLE).split()]

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if getattr(self, "prefix_dir", None):
            stop_wineserver(self.env)
            if self.own_prefix:
                shutil.rmtree(self.prefix_dir, ignore_errors=True)
            self.prefix_dir = None
        super().stop()
