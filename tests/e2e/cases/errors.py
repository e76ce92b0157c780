"""Error boxes: what they say for broken, missing and hostile pictures, where they open, and that
the program and its keyboard live on after them."""

import os

import harness.pictures as pic
import harness.program as prog
from harness.corruption import bad_second_scan, claiming_size, spoil_decoding, with_header_segments
from harness.readings import CountLabel
from harness.references import jpeg_message_code
from harness.session import ERROR_BOX_TITLE, set_speed_by_keys


MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE = 1 << 3, 1 << 4
MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 1 << 5, 1 << 6


def check_dialog_frame(s, window):
    """An error box asks the window manager for a dialog's frame: a dialog that is neither
    minimised nor maximised nor resized. openbox keeps a minimise button on every dialog, whatever
    the window asks for, and so still allows minimising."""
    out = s.server.run(
        "xprop", "-id", str(window), "_NET_WM_WINDOW_TYPE", "_MOTIF_WM_HINTS",
        "_NET_WM_ALLOWED_ACTIONS",
    ).stdout
    props = dict(line.split(" = ", 1) for line in out.splitlines() if " = " in line)
    types = props.get("_NET_WM_WINDOW_TYPE(ATOM)", "").split(", ")
    assert types[0] == "_NET_WM_WINDOW_TYPE_DIALOG", out
    flags, functions, decorations = (
        int(v, 0) for v in props["_MOTIF_WM_HINTS(_MOTIF_WM_HINTS)"].split(", ")[:3]
    )
    assert flags & 1 and not functions & (1 | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE), out
    assert not flags & 2 or not decorations & (1 | MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE), out
    actions = props["_NET_WM_ALLOWED_ACTIONS(ATOM)"].split(", ")
    unwanted = [a for a in actions if "MAXIMIZE" in a or a == "_NET_WM_ACTION_RESIZE"]
    assert not unwanted, f"the error box may be {unwanted}"


def case_error_boxes(s):
    """A two-stack run over a zero-byte card, a card whose data fails, and a missing card: each
    box is read as Ctrl+C copies it, and the run goes on after the paint errors and ends at the
    missing card."""
    folder = os.path.join(s.program.cwd, "Tamselspiel")
    open(os.path.join(folder, "herz_dame.jpg"), "wb").close()  # position 2
    spoil_decoding(os.path.join(folder, "herz_ass.jpg"))  # position 3
    os.remove(os.path.join(folder, "sch_bube.jpg"))  # position 32
    empty = "JPEG-Fehler #%d." % jpeg_message_code("EmptyInput")
    spoilt = "JPEG-Fehler #%d." % jpeg_message_code("BadTableNumber")
    # Each face-up slot paints its own copy of the picture and reports it.
    expected = [empty, empty, spoilt, spoilt]
    expected.append("Datei Tamselspiel\\sch_bube.jpg kann nicht geöffnet werden.")

    # A box holds the run until it is answered: those of the failing cards are due before it
    # shows a card two places after them.
    later = set(pic.CARD_NAMES[4:])

    def run_went_on():
        name, difference, _ = s.refs.closest(s.shot().crop(prog.IMAGE1))
        assert difference > 0.04 or name not in later, f"the run went on to {name} without a box"

    set_speed_by_keys(s, "Home")
    s.server.keys("Return")
    for number, text in enumerate(expected, 1):
        unless = run_went_on if number < len(expected) else None
        window = s.wait_error_box(f"error box {number}", unless=unless)[0]
        box = s.message_box()
        assert box == ("quendravo", text, ["OK"]), f"error box {number}: {box}"
        if s.managed:
            check_dialog_frame(s, window)
        s.server.keys("Return")
        # The next box may follow at once, in a window of its own.
        s.poll(
            lambda: window not in s.server.windows("quendravo"), 10, f"error box {number} to close"
        )
    # The run ended at the missing card: both face-up slots keep the card before it.
    s.poll(
        lambda: s.slot_pictures() == ("sch_sieben", "sch_sieben"),
        5,
        "both face-up slots to keep the 31st card",
    )
    s.no_error_box()
    assert s.program.alive()


# Broken and over-bound pictures in place of a card, as the decoder's own tests have them: what
# each makes of the card's bytes, the libjpeg code its box shows, and how many boxes come. A
# picture that fails to load shows one box and ends the run; one that fails to paint shows a box
# for each face-up slot, and the run goes on. A file of 64 MiB and a byte is made sparse.
HOSTILE = [
    # First, while the face-up slots show no empty picture yet, so that the wait for the run's
    # end cannot pass before it begins.
    ("data cut short", lambda d: d[: len(d) * 2 // 3], None, 0),
    ("no JPEG", lambda d: b"GIF89a, or so it says", "NotJpeg", 1),
    ("a header cut short", lambda d: d[: d.index(b"\xff\xda")], "NoScan", 1),
    ("8192 x 6401 pixels", lambda d: claiming_size(d, 8192, 6401), "TooManyPixels", 1),
    ("65501 pixels wide", lambda d: claiming_size(d, 65501, 8), "TooManyPixels", 1),
    ("1001 header segments", lambda d: with_header_segments(d, 1001), "TooMuchMemory", 1),
    ("a file of 64 MiB and a byte", lambda d: d, "TooMuchMemory", 1),
    ("a bad second scan", bad_second_scan, "BadComponentId", 2),
]


def case_hostile_pictures(s):
    """Each hostile picture in place of the second card in turn: a two-stack run shows the boxes
    it is due and the program lives on; with the card back, a run counts 32 without a box."""
    path = os.path.join(s.program.cwd, "Tamselspiel", "herz_dame.jpg")
    with open(path, "rb") as f:
        card = f.read()
    set_speed_by_keys(s, "Home")
    for what, make, code, boxes in HOSTILE:
        with open(path, "wb") as f:
            f.write(make(card))
            if what.startswith("a file of 64 MiB"):
                f.truncate(64 * 1024 * 1024 + 1)
        s.server.keys("Return")
        text = "JPEG-Fehler #%d." % jpeg_message_code(code) if code else None
        for number in range(1, boxes + 1):
            window = s.wait_error_box(f"box {number} of {what}")[0]
            box = s.message_box()
            assert box == (ERROR_BOX_TITLE, text, ["OK"]), f"box {number} of {what}: {box}"
            s.server.keys("Return")
            s.poll(
                lambda: window not in s.server.windows(ERROR_BOX_TITLE),
                10,
                f"box {number} of {what} to close",
            )
        if boxes != 1:
            s.wait_run_end()
        s.no_error_box()
    with open(path, "wb") as f:
        f.write(card)
    s.server.keys("Return")
    count = CountLabel(s.wait_run_end())
    assert count.glyphs == 2, f"count label after an unshuffled run: {count}"


def case_keys_after_error_box(s):
    """An error box opens centred on the main window and above it, stays above it when the main
    window is clicked, and answering it hands the keyboard back to the main window."""
    os.remove(os.path.join(s.program.cwd, "Tamselspiel", "herz_koenig.jpg"))
    # Away from both windows, so no focus follows the pointer.
    s.server.run("xdotool", "mousemove", "--sync", "5", "5")
    main = s.server.outer_geometry(s.program.window)
    for attempt in ("first", "second"):
        before = s.server.screenshot(main)
        s.server.keys("Return")  # Beide Stapel aufblättern fails at its first card
        boxes = s.wait_error_box(f"the {attempt} error box", 10)
        box = s.server.outer_geometry(boxes[0])
        centre = lambda r: (r[0] + r[2] / 2, r[1] + r[3] / 2)
        (bx, by), (mx, my) = centre(box), centre(main)
        # Within what a dialog's frame may differ from the main window's.
        assert abs(bx - mx) <= 4 and abs(by - my) <= 4, f"box {box} not centred on {main}"
        # What a user sees where the box lies on the main window is the box, not the window.
        over_box = lambda: before.crop(inside(box, main)).mean_abs_diff(
            s.server.screenshot(box)
        ) > 0.05
        s.poll(over_box, 5, "the box to be drawn above the main window")
        if s.managed and attempt == "first":
            # Clicking the main window raises it, but the manager keeps its box above it.
            s.server.click(main[0] + 40, main[1] + main[3] - 10)
            assert over_box(), "the error box went below the main window"
            s.server.run("xdotool", "windowactivate", "--sync", str(boxes[0]))
        s.server.keys("Return")  # OK
        s.poll(lambda: not s.server.windows("quendravo"), 10, f"the {attempt} box to close")
    assert s.program.alive()


def inside(rect, within):
    """rect as a rectangle relative to the origin of within."""
    return (rect[0] - within[0], rect[1] - within[1], rect[2], rect[3])
