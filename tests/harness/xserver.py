"""A private X server, and what a person at that screen can do and see.

Run as a module, it is the one way the tests, the benchmarks and the scripts get an X server:

    PYTHONPATH=tests python3 -m harness.xserver [--size WxH] [--managed] -- COMMAND [ARG ...]

runs COMMAND with DISPLAY naming a fresh Xvfb of its own and ends the server with it.

Everything here goes through the X server only: windows are found, measured and photographed the
way a window manager or a screenshot tool would, and input arrives through XTEST (xdotool), so the
program cannot tell these sessions from a person at a keyboard and mouse.
"""

import argparse
import atexit
import ctypes
import ctypes.util
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

from .pictures import Image
from .waiting import TimeoutError_, poll  # noqa: F401

SCREEN = (1024, 768)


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


# --- the server -----------------------------------------------------------------------------------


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
        # Nothing of the caller's desktop session, real or gone, reaches what runs on this server:
        # not its Wayland display, not its session bus (where a screen reader of the caller's
        # would listen).
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS"):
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
        """Viewable top-level windows whose title is exactly name, such as "Warum 1/e?"."""
        literal = re.sub(r"([][.^$*+?(){}|\\])", r"\\\1", name)
        result = self.run("xdotool", "search", "--onlyvisible", "--name", f"^{literal}$",
                          check=False)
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
