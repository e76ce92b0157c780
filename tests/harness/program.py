"""The real program on a private X server, started the way a user starts it, and what its
windows lay out where: the controls' rectangles, the error box as Ctrl+C copies it, closing and
ending.
"""

import atexit
import os
import shutil
import subprocess
import tempfile
from fractions import Fraction

from .pictures import BOX
from .xserver import ask_manager_to_close, poll, send_wm_delete

WINDOW_TITLE = "Quendravo Problem"
# The main window's designed rectangle, its frame included.
WINDOW_GEOMETRY = (241, 119, 653, 530)

# Client geometry of the controls, as the window lays them out.
IMAGE1 = (317, 21) + BOX
IMAGE2 = (479, 21) + BOX
IMAGE3 = (317, 242) + BOX
IMAGE4 = (479, 242) + BOX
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
RESET_BUTTON = (464, 12, 130, 28)
COPY_BUTTON = (602, 12, 130, 28)
SUMMARY_GRID = (12, 52, 562, 144)
CARDS_LIST = (582, 76, 150, 28)
WHY_BUTTON = (582, 168, 150, 28)
DISTRIBUTION_GRID = (12, 208, 720, 192)
CHART = (12, 412, 354, 222)
RUNNING_CHART = (378, 412, 354, 222)

WHY_TITLE = "Warum 1/e?"
# Client geometry of its controls.
WHY_COPY_BUTTON = (646, 12, 130, 28)
WHY_CHART = (12, 456, 764, 180)


def mul_div(value, factor):
    """value * factor rounded half away from zero, as the program scales its layout."""
    scaled = value * Fraction(factor)
    return int(scaled + Fraction(1, 2)) if scaled >= 0 else -int(-scaled + Fraction(1, 2))


def zoomed(rect, factor, offset=(0, 0)):
    """A rectangle of the layout as the program zooms it: each of its numbers on its own."""
    x, y, w, h = (mul_div(v, factor) for v in rect)
    return (x + offset[0], y + offset[1], w, h)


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
            self.check_running("the main window")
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

    def check_running(self, what):
        """Fails at once if the program has ended, or the launcher that was to start it failed:
        whatever it was waited for will not come."""
        code = self.process.poll()
        if code is not None and not self.launcher:
            raise AssertionError(f"the program ended with {code} while waiting for {what}")
        if code and self.launcher:
            raise AssertionError(f"the launcher failed with {code} while waiting for {what}")

    # The class X knows the program's windows by; Wine names it after the program file.
    window_class = "quendravo"

    def window_titles(self):
        """The titles of the program's viewable windows that have one (menus have none)."""
        found = self.server.run(
            "xdotool", "search", "--onlyvisible", "--class", self.window_class, check=False
        ).stdout.split()
        titles = (self.server.run("xdotool", "getwindowname", w, check=False).stdout.strip()
                  for w in found)
        return [title for title in titles if title]

    def client_origin(self, window):
        """Where the client area of one of the program's windows starts on the screen."""
        x, y, _, _ = self.server.geometry(window)
        return x, y

    def client_size(self, window):
        _, _, width, height = self.server.geometry(window)
        return width, height

    def menus(self):
        """The program's open popup menus."""
        return self.server.menus(self.window_class)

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
