"""A private X server, the real program on it, and what a person at that screen can do and see.

Run as a program, it is the one way the tests, the benchmarks and the scripts get an X server:

    xsession.py [--size WxH] -- COMMAND [ARG ...]

runs COMMAND with DISPLAY naming a fresh Xvfb of its own and ends the server with it.

Everything here goes through the X server only: windows are found, measured and photographed the
way a window manager or a screenshot tool would, and input arrives through XTEST (xdotool), so the
program cannot tell these sessions from a person at a keyboard and mouse.
"""

import argparse
import atexit
import ctypes
import ctypes.util
import operator
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

WINDOW_TITLE = "Quendravo Problem"
SCREEN = (1024, 768)

# Client geometry of the controls, as the window lays them out.
IMAGE1 = (317, 21, 137, 209)
IMAGE2 = (479, 21, 137, 209)
IMAGE3 = (317, 242, 137, 209)
IMAGE4 = (479, 242, 137, 209)
BUTTON2 = (31, 15, 215, 39)  # Stapel 1 mischen
BUTTON3 = (31, 73, 215, 40)  # Stapel 2 mischen
BUTTON4 = (31, 132, 215, 39)  # Stapel 1 aufblättern
BUTTON5 = (31, 190, 215, 40)  # Stapel 2 aufblättern
BUTTON1 = (31, 249, 215, 39)  # Beide Stapel aufblättern
SCROLLBAR1 = (41, 320, 16, 150)
# The count label grows to the right of its left edge; this band holds any count up to 32.
COUNT_BAND = (462, 460, 100, 30)
# A spot of the main window's client area that no control covers, for its context menu.
CLIENT_SPOT = (280, 120)

STATISTICS_TITLE = "Statistik"
# Client geometry of the statistics window's controls.
SIZE_LIST = (12, 12, 150, 28)
SIMULATE_BUTTON = (170, 12, 130, 28)
COPY_BUTTON = (602, 12, 130, 28)
CHART = (12, 364, 720, 270)



def _catalogue():
    """The file stems of the cards in code order, and of the pile pictures, read from the
    program's one catalogue so that the harness never keeps a list of its own."""
    header = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../cards/CardCatalogue.h")
    with open(header, encoding="utf-8") as f:
        text = f.read()
    cards = re.findall(r'\{\d+, TSuit::\w+, TRank::\w+, "(\w+)"', text)
    piles = re.findall(r'\{TPileState::\w+, "(\w+)"', text)
    if len(cards) != 32 or len(piles) != 4:
        raise RuntimeError(f"cannot read the catalogue in {header}")
    return cards, piles


CARD_NAMES, PILE_NAMES = _catalogue()


class TimeoutError_(AssertionError):
    pass


def poll(condition, timeout, what, interval=0.05):
    """The first true value of condition() within timeout seconds; else fails, naming what."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError_(f"timed out after {timeout:.1f} s waiting for {what}")
        time.sleep(interval)


def parse_copied_message_box(copied):
    """(title, text, buttons) from a message box as Ctrl+C copies it on Windows: each after a rule
    of dashes, the buttons' captions each followed by three spaces."""
    fields, current = [], None
    for line in copied.replace("\r\n", "\n").split("\n"):
        if line and set(line) == {"-"}:
            if current is not None:
                fields.append("\n".join(current))
            current = []
        elif current is not None:
            current.append(line)
    if len(fields) != 3:
        raise ValueError(f"not a copied message box: {copied!r}")
    return fields[0], fields[1], fields[2].split()


class Image:
    """An RGB picture, 8 bits per channel, rows top to bottom."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    @staticmethod
    def from_ppm(raw):
        # P6 header: magic, width, height, maxval, each separated by whitespace (no comments from
        # ImageMagick), then one whitespace byte and the samples.
        fields, pos = [], 0
        while len(fields) < 4:
            while raw[pos : pos + 1].isspace():
                pos += 1
            start = pos
            while not raw[pos : pos + 1].isspace():
                pos += 1
            fields.append(raw[start:pos])
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise ValueError("expected an 8-bit binary PPM")
        width, height = int(fields[1]), int(fields[2])
        data = raw[pos + 1 : pos + 1 + width * height * 3]
        if len(data) != width * height * 3:
            raise ValueError("truncated PPM")
        return Image(width, height, data)

    def crop(self, rect):
        x, y, w, h = rect
        if x < 0 or y < 0 or x + w > self.width or y + h > self.height:
            raise ValueError(f"{rect} lies outside a {self.width}x{self.height} picture")
        rows = [
            self.data[((y + row) * self.width + x) * 3 : ((y + row) * self.width + x + w) * 3]
            for row in range(h)
        ]
        return Image(w, h, b"".join(rows))

    def pixels(self):
        d = self.data
        return zip(d[0::3], d[1::3], d[2::3])

    def mean(self):
        n = self.width * self.height
        return tuple(sum(self.data[c::3]) / n for c in range(3))

    def rows(self, step):
        stride = self.width * 3
        rows = range(0, self.height, step)
        return b"".join(self.data[y * stride : (y + 1) * stride] for y in rows)

    def mean_abs_diff(self, other, row_step=1):
        """Mean absolute difference per sample, 0 (equal) to 1 (black against white), over every
        row_step-th row."""
        if (self.width, self.height) != (other.width, other.height):
            raise ValueError("sizes differ")
        if row_step == 1:
            a, b = self.data, other.data
        else:
            a, b = self.rows(row_step), other.rows(row_step)
        return sum(map(abs, map(operator.sub, a, b))) / (255 * len(a))

    def fraction(self, predicate):
        n = self.width * self.height
        return sum(1 for p in self.pixels() if predicate(p)) / n

    def ink_columns(self, background, threshold=60):
        """Columns that hold a pixel far from background: the horizontal extent of what is drawn."""
        columns = []
        for x in range(self.width):
            for y in range(self.height):
                i = (y * self.width + x) * 3
                if sum(abs(self.data[i + c] - background[c]) for c in range(3)) > threshold:
                    columns.append(x)
                    break
        return columns

    def save(self, path):
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.width, self.height) + self.data)


def load_picture(path, size):
    """A picture file as the window shows it in a box of the given size: stretched to fill it."""
    raw = subprocess.run(
        ["convert", path, "-resize", f"{size[0]}x{size[1]}!", "-depth", "8", "ppm:-"],
        check=True,
        capture_output=True,
    ).stdout
    return Image.from_ppm(raw)


class References:
    """Every picture of the set as a 137 x 209 box shows it, to tell which one a box shows."""

    def __init__(self, picture_dir, size=IMAGE1[2:]):
        self.pictures = {
            name: load_picture(os.path.join(picture_dir, name + ".jpg"), size)
            for name in CARD_NAMES + PILE_NAMES
        }

    def closest(self, region):
        """(name, difference, runner-up difference) of the picture nearest to what region shows.
        Every fourth row tells the pictures of the set apart well enough, at a quarter the cost."""
        scored = sorted((region.mean_abs_diff(p, 4), n) for n, p in self.pictures.items())
        return scored[0][1], scored[0][0], scored[1][0]

    def shows(self, region, name, tolerance=0.04):
        return region.mean_abs_diff(self.pictures[name]) < tolerance


# --- Xlib through ctypes: only for the one request no command-line tool sends ---------------------


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


_ClientMessage = 33
_NoEventMask = 0
_SubstructureNotifyMask = 1 << 19
_SubstructureRedirectMask = 1 << 20


def _xlib():
    lib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    lib.XInternAtom.restype = ctypes.c_ulong
    lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    lib.XSendEvent.argtypes = [
        ctypes.c_void_p,
        ctypes.c_ulong,
        ctypes.c_int,
        ctypes.c_long,
        ctypes.POINTER(_XEvent),
    ]
    lib.XFlush.argtypes = [ctypes.c_void_p]
    lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    lib.XDefaultRootWindow.restype = ctypes.c_ulong
    lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    return lib


def _send_client_message(display, target, window, message_type, data, event_mask):
    lib = _xlib()
    dpy = lib.XOpenDisplay(display.encode())
    if not dpy:
        raise RuntimeError(f"cannot open display {display}")
    try:
        event = _XEvent()
        event.xclient.type = _ClientMessage
        event.xclient.window = window
        event.xclient.message_type = lib.XInternAtom(dpy, message_type, 0)
        event.xclient.format = 32
        for i, value in enumerate(data):
            # Names stand for their atoms.
            if isinstance(value, bytes):
                value = lib.XInternAtom(dpy, value, 0)
            event.xclient.data[i] = value
        target = target if target is not None else lib.XDefaultRootWindow(dpy)
        if not lib.XSendEvent(dpy, target, 0, event_mask, ctypes.byref(event)):
            raise RuntimeError("XSendEvent failed")
        lib.XFlush(dpy)
    finally:
        lib.XCloseDisplay(dpy)


def send_wm_delete(display, window):
    """What a window manager sends when the user clicks a window's close button: a WM_PROTOCOLS
    ClientMessage carrying WM_DELETE_WINDOW (ICCCM 4.2.8.1). xdotool's windowclose destroys the
    window and windowkill drops the connection; neither is a close request."""
    # CurrentTime as the time stamp.
    _send_client_message(
        display, window, window, b"WM_PROTOCOLS", [b"WM_DELETE_WINDOW", 0], _NoEventMask
    )


def ask_manager_to_close(display, window):
    """Asks the window manager to close the window, as a task bar does (_NET_CLOSE_WINDOW of
    EWMH): the manager sends the window the request its close box or Alt+F4 would."""
    # CurrentTime, and 2: the request comes from a pager or task bar.
    _send_client_message(
        display,
        None,
        window,
        b"_NET_CLOSE_WINDOW",
        [0, 2],
        _SubstructureNotifyMask | _SubstructureRedirectMask,
    )


# --- the server and the program ------------------------------------------------------------------


class XServer:
    """An Xvfb of our own, on whichever display number is free (it picks and tells us); with
    managed=True, a window manager (openbox) runs on it, as on every user's desktop."""

    def __init__(self, size=SCREEN, managed=False, dpi=None):
        self.manager = None
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            [
                "Xvfb",
                "-displayfd",
                str(write_end),
                "-screen",
                "0",
                f"{size[0]}x{size[1]}x24",
                "-nolisten",
                "tcp",
                "-noreset",
            ],
            pass_fds=(write_end,),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        os.close(write_end)
        # A test that dies on an exception must not leave its server behind.
        atexit.register(self.close)
        number = b""
        deadline = time.monotonic() + 15
        while not number.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            if remaining <= 0 or not select.select([read_end], [], [], remaining)[0]:
                self.process.kill()
                raise RuntimeError("Xvfb did not report its display")
            chunk = os.read(read_end, 16)
            if not chunk:
                raise RuntimeError("Xvfb ended before it reported its display")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XAUTHORITY"):
            self.env.pop(name, None)
        # A session of its own, as a desktop would give: Qt wants a private runtime folder, and
        # the window manager a home without anyone's own settings.
        self.runtime_dir = tempfile.mkdtemp(prefix="quendravo-xdg-")
        self.env["XDG_RUNTIME_DIR"] = self.runtime_dir
        if dpi:
            # What a desktop's display settings do to scale the screen.
            subprocess.run(
                ["xrdb", "-merge"], input=f"Xft.dpi: {dpi}\n", text=True, env=self.env, check=True
            )
        if managed:
            self.start_manager()

    def start_manager(self):
        home = os.path.join(self.runtime_dir, "home")
        os.makedirs(home)
        self.manager = subprocess.Popen(
            ["openbox", "--sm-disable"],
            env=dict(self.env, HOME=home),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )

        def managing():
            if self.manager.poll() is not None:
                raise RuntimeError("the window manager ended at start")
            out = self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False).stdout
            return "window id" in out

        poll(managing, 15, "the window manager to take over the screen")

    def frame_extents(self, window):
        """(left, right, top, bottom) of the frame the window manager put around window."""
        out = self.run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS", check=False).stdout
        if "=" not in out:
            return (0, 0, 0, 0)
        return tuple(int(v) for v in out.split("=")[1].split(","))

    def outer_geometry(self, window):
        """The window's rectangle with the frame a window manager put around it."""
        x, y, w, h = self.geometry(window)
        left, right, top, bottom = self.frame_extents(window)
        return (x - left, y - top, w + left + right, h + top + bottom)

    def run(self, *args, check=True):
        return subprocess.run(
            list(args), env=self.env, check=check, capture_output=True, text=True, timeout=30
        )

    def screenshot(self, rect=None):
        """What the screen shows, or the part of it in rect (x, y, w, h). Always taken from the
        root: `import -window ID` can hang on a window that goes away while it reads."""
        crop = []
        if rect:
            crop = ["-crop", "%dx%d+%d+%d" % (rect[2], rect[3], rect[0], rect[1]), "+repage"]
        raw = subprocess.run(
            ["import", "-window", "root"] + crop + ["-depth", "8", "ppm:-"],
            env=self.env,
            check=True,
            capture_output=True,
            timeout=10,
        ).stdout
        return Image.from_ppm(raw)

    def windows(self, name):
        """Viewable top-level windows whose title is exactly name."""
        result = self.run("xdotool", "search", "--onlyvisible", "--name", f"^{name}$", check=False)
        return [int(w) for w in result.stdout.split()]

    def menus(self, class_name):
        """Viewable windows of the program's class that no window manager may manage: its open
        popup menus."""
        result = self.run("xdotool", "search", "--onlyvisible", "--class", class_name, check=False)
        return [
            int(w)
            for w in result.stdout.split()
            if "Override Redirect State: yes" in self.run("xwininfo", "-id", w, check=False).stdout
        ]

    def top_level_titles(self):
        """Titles of the viewable windows the root holds, the way a window list shows them."""
        tree = self.run("xwininfo", "-root", "-children").stdout
        titles = []
        for line in tree.splitlines():
            line = line.strip()
            if not line.startswith("0x"):
                continue
            window = line.split()[0]
            info = self.run("xwininfo", "-id", window, check=False).stdout
            if "IsViewable" in info and '"' in line:
                titles.append(line.split('"')[1])
        return titles

    def geometry(self, window):
        info = self.run("xwininfo", "-id", str(window)).stdout
        values = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (
            int(values["Absolute upper-left X"]),
            int(values["Absolute upper-left Y"]),
            int(values["Width"]),
            int(values["Height"]),
        )

    def fixed_size(self, window):
        """Whether the window asks to keep its size: as small at least as it is large at most."""
        hints = self.run("xprop", "-id", str(window), "WM_NORMAL_HINTS", check=False).stdout
        sizes = re.findall(r"program specified (minimum|maximum) size: (\d+ by \d+)", hints)
        return len(sizes) == 2 and sizes[0][1] == sizes[1][1]

    def keys(self, *keys):
        self.run("xdotool", "key", "--delay", "40", *keys)

    def click(self, x, y, button=1):
        self.run("xdotool", "mousemove", "--sync", str(x), str(y), "click", str(button))

    def close(self):
        if self.manager and self.manager.poll() is None:
            self.manager.terminate()
            try:
                self.manager.wait(10)
            except subprocess.TimeoutExpired:
                self.manager.kill()
                self.manager.wait()
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if getattr(self, "runtime_dir", None):
            shutil.rmtree(self.runtime_dir, ignore_errors=True)


class Program:
    """The program started the way a user starts it: from a folder that holds the picture set."""

    def start_folder(self, cwd, picture_dir):
        """The folder to start in: cwd, or a fresh one of our own with a copy of picture_dir."""
        self.own_dir = None
        if cwd is None:
            self.own_dir = tempfile.mkdtemp(prefix="quendravo-e2e-")
            cwd = self.own_dir
            if picture_dir:
                shutil.copytree(picture_dir, os.path.join(cwd, "Tamselspiel"))
        self.cwd = cwd

    def __init__(self, server, command, cwd=None, picture_dir=None, log_dir=None, env=None):
        self.server = server
        self.start_folder(cwd, picture_dir)
        self.log_path = os.path.join(log_dir or self.cwd, "program.log")
        self.log = open(self.log_path, "wb")
        command = [os.path.abspath(command[0])] + list(command[1:])
        self.process = subprocess.Popen(
            command,
            cwd=self.cwd,
            env=dict(server.env, **(env or {})),
            stdout=self.log,
            stderr=subprocess.STDOUT,
        )
        self.window = None
        atexit.register(self.stop)

    # The command is the program itself, not something that starts it and returns.
    launcher = False

    def wait_for_window(self, timeout=20):
        def found():
            if self.process.poll() is not None and not self.launcher:
                raise AssertionError(f"the program ended with {self.process.returncode} at start")
            windows = self.server.windows(WINDOW_TITLE)
            return windows[0] if len(windows) == 1 else None

        self.window = poll(found, timeout, "the main window to be mapped", interval=0.1)
        self.wait_painted(timeout)
        return self.window

    def wait_painted(self, timeout=20):
        """A window is mapped before it is painted, and reads black until then; a window manager
        frames and may resize it meanwhile. It counts as painted once it shows more than one
        colour and two looks in a row see the same place, size and picture."""
        last = [None]

        def painted():
            geometry = self.server.geometry(self.window)
            data = self.server.screenshot(geometry).data
            colours = len(set(data[i : i + 3] for i in range(0, len(data), 3 * 61)))
            settled = (geometry, data) == last[0] and colours > 1
            last[0] = (geometry, data)
            return settled

        poll(painted, timeout, "the main window to be painted")
        self.geometry = self.server.geometry(self.window)

    def origin(self):
        x, y, _, _ = self.server.geometry(self.window)
        return x, y

    def client_image(self):
        return self.server.screenshot(self.geometry)

    def click_control(self, rect):
        x, y = self.origin()
        self.server.click(x + rect[0] + rect[2] // 2, y + rect[1] + rect[3] // 2)

    def alive(self):
        return self.process.poll() is None

    def client_origin(self, window):
        """Where the client area of one of the program's windows starts on the screen."""
        x, y, _, _ = self.server.geometry(window)
        return x, y

    def menus(self):
        """The program's open popup menus."""
        return self.server.menus("quendravo")

    def message_box(self, reader=None):
        """(title, text, buttons) of the message box that has the keyboard, as Ctrl+C in it copies
        them to the clipboard. Only the Windows build under Wine needs a reader."""
        # Empties the clipboard first, so that two boxes with the same text are told apart. xclip
        # stays behind to hold the empty selection, so its output must go nowhere.
        subprocess.run(
            ["xclip", "-selection", "clipboard", "-i", "/dev/null"],
            env=self.server.env,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
            check=True,
            timeout=10,
        )
        self.server.keys("ctrl+c")

        def copied():
            done = self.server.run("xclip", "-selection", "clipboard", "-o", check=False)
            return done.returncode == 0 and done.stdout

        return parse_copied_message_box(poll(copied, 5, "the message box's text on the clipboard"))

    def rss_kib(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return None

    def request_close(self):
        """As a user closes a window: through the window manager where one runs, else with the
        request its close box would send. Not with the manager's Alt+F4: under load openbox now
        and then misses that key, when a person would simply press it again."""
        if self.server.manager:
            ask_manager_to_close(self.server.display, self.window)
        else:
            send_wm_delete(self.server.display, self.window)

    def wait_for_exit(self, timeout):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program did not end within {timeout} s") from None

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if not self.log.closed:
            self.log.close()
        if self.own_dir:
            shutil.rmtree(self.own_dir, ignore_errors=True)

    def log_text(self):
        self.log.flush()
        with open(self.log_path, "rb") as f:
            return f.read().decode(errors="replace")


def main():
    parser = argparse.ArgumentParser(description="Runs a command on a private X server.")
    parser.add_argument("--size", default="%dx%d" % SCREEN, help="screen size, WxH")
    parser.add_argument("--managed", action="store_true", help="with a window manager")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no command given")
    width, height = (int(v) for v in args.size.split("x"))
    server = XServer((width, height), managed=args.managed)
    try:
        return subprocess.run(command, env=server.env).returncode
    finally:
        server.close()


if __name__ == "__main__":
    sys.exit(main())
