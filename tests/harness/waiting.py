"""Waiting for something to come true, the one way the desktop tests, the page's tests and the
benchmarks wait: a timeout is an AssertionError, which names what did not come."""

import time


class TimeoutError_(AssertionError):
    pass


def poll(condition, timeout, what, interval=0.05, unless=None):
    """The first true value of condition() within timeout seconds; else fails, naming what.
    unless(), if given, is called before each look and raises as soon as waiting on cannot help."""
    deadline = time.monotonic() + timeout
    while True:
        if unless:
            unless()
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError_(f"timed out after {timeout:.1f} s waiting for {what}")
        time.sleep(interval)
