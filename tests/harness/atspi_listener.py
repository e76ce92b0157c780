#!/usr/bin/env python3
"""What a screen reader on Linux hears of the program: listens on the session's accessibility bus
and prints one line for each change of an object's description or name, as Orca would get it:
seconds since the start, the kind of change, the object's role, and the new text. Prints "ready"
once it listens. Runs until it is killed."""

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

started = time.monotonic()


def changed(event):
    # The event names the object only: like Orca, read the text back from it.
    try:
        role = event.source.get_role_name()
        if event.type.endswith("description"):
            text = event.source.get_description()
        else:
            text = event.source.get_name()
    except GLib.Error:
        role, text = "?", ""
    print(f"{time.monotonic() - started:.3f}\t{event.type}\t{role}\t{text}", flush=True)


listener = Atspi.EventListener.new(changed)
for kind in ("object:property-change:accessible-description", "object:property-change:accessible-name"):
    listener.register(kind)
print("ready", flush=True)
sys.stdout.flush()
Atspi.event_main()
