"""Closing the main window: while a run goes on, when idle, and through the window manager's close
box."""

import subprocess
import time

import harness.pictures as pic
import harness.program as prog
from harness.session import EXIT_TIMEOUT, RUN_TIMEOUT, set_speed_by_keys


def case_close_during_run(s):
    set_speed_by_keys(s, "Home", *["Down"] * 10)  # 100 ms a step: the run lasts 6.4 s
    s.server.keys("Return")
    s.poll(lambda: s.slot_pictures()[0] in pic.CARD_NAMES, 5, "the run to show its first cards")
    s.program.request_close()
    # What the left face-up slot shows for as long as the window is there.
    seen = []
    deadline = time.monotonic() + RUN_TIMEOUT
    while s.program.alive() and time.monotonic() < deadline:
        try:
            image = s.shot()
        except subprocess.CalledProcessError:
            break  # the window went away between the check and the screenshot
        left, difference, _ = s.refs.closest(image.crop(prog.IMAGE1))
        if difference > 0.05:
            continue  # no picture of the set: the window is going away as it is photographed
        if not seen or seen[-1] != left:
            seen.append(left)
        if not s.server.windows(prog.WINDOW_TITLE):
            break
    code = s.program.wait_for_exit(EXIT_TIMEOUT)
    assert code == 0, f"exit status {code} after closing during a run"
    # Sampled a few times a card; what counts is that the cards went on to the last quarter.
    cards = [n for n in seen if n in pic.CARD_NAMES]
    assert len(cards) >= 5, f"the run did not go on after the close request: saw {seen}"
    assert pic.CARD_NAMES.index(cards[-1]) >= 24, f"the window went before the run's end: {seen}"


def case_close_when_idle(s):
    started = time.monotonic()
    s.program.request_close()
    code = s.program.wait_for_exit(EXIT_TIMEOUT)
    assert code == 0, f"exit status {code} after closing an idle window"
    print(f"closed after {time.monotonic() - started:.2f} s")


def case_close_box(s):
    """The close box of the window manager's frame ends the program."""
    assert s.managed, "only a window manager draws a close box"
    x, y, w, _ = s.server.outer_geometry(s.program.window)
    s.server.click(x + w - 11, y + 10)
    code = s.program.wait_for_exit(EXIT_TIMEOUT)
    assert code == 0, f"exit status {code} after the close box"
