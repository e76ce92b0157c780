"""What a screen reader on Linux hears: an accessibility bus of the test's own, and a client on it
(atspi_listener.py) that writes down what it hears."""

import os
import re
import shutil
import subprocess
import tempfile
import threading


class AccessibilityBus:
    """A session bus of our own, on which the accessibility bus starts as it does on a desktop, and
    a client on it that hears what a screen reader hears (atspi_listener.py)."""

    def __init__(self, display_env):
        # The bus starts the accessibility bus for the test's own display and runtime folder,
        # never the caller's. Its socket lies in a folder of ours, which goes with it: the
        # session's default, a file straight in /tmp, would outlive a daemon that is killed.
        self.folder = tempfile.mkdtemp(prefix="quendravo-bus-")
        self.daemon = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1",
             f"--address=unix:dir={self.folder}"],
            stdout=subprocess.PIPE,
            text=True,
            env=display_env,
        )
        address = self.daemon.stdout.readline().strip()
        self.env = dict(display_env, DBUS_SESSION_BUS_ADDRESS=address)
        self.heard = []
        # Debian's own interpreter: the AT-SPI bindings are its package, not any other Python's.
        self.listener = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(os.path.dirname(__file__), "atspi_listener.py")],
            env=self.env,
            stdout=subprocess.PIPE,
            text=True,
        )
        assert self.listener.stdout.readline().strip() == "ready", "the listener did not start"
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.listener.stdout:
            self.heard.append(line.rstrip("\n").split("\t"))

    def counts_said(self):
        """The counts heard so far: descriptions such as "1 Treffer", which Orca speaks on the
        focused control."""
        return [
            event[3]
            for event in self.heard
            if len(event) == 4
            and event[1].endswith("accessible-description")
            and re.fullmatch(r"\d+ Treffer", event[3])
        ]

    def close(self):
        for process in (self.listener, self.daemon):
            process.kill()
            process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)
