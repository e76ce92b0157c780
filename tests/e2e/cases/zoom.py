"""The window's size on other screens and fonts, and the zoom: its steps by keys, wheel and menu,
full screen, and the pictures decoded at the size they are shown at."""

import os
import subprocess
import time
from fractions import Fraction

import harness.pictures as pic
import harness.program as prog
from harness.session import RUN_TIMEOUT, StatisticsWindow, set_speed_by_keys


def fastest_run_leaves_pile_in(s, box, refs, where):
    """A run at the fastest pace leaves stapel1 on the left pile, drawn to box (refs are the
    pictures at box's size)."""
    set_speed_by_keys(s, "Home")
    s.server.keys("Return")
    s.poll(
        lambda: refs.shows(s.shot().crop(box), "stapel1"),
        RUN_TIMEOUT,
        f"the left pile to show stapel1, drawn to {where}, after the run",
    )


def case_scaled(s):
    """On a screen set to 120 dots per inch the desktop scales every window by 1.25: the window
    keeps its designed place and size in those units, and its pictures fill their boxes."""
    scale = s.args.dpi / 96
    scaled = lambda r: tuple(int(v * scale + 0.5) for v in r)
    outer = s.server.outer_geometry(s.program.window)
    assert outer == scaled(prog.WINDOW_GEOMETRY), f"outer geometry {outer}"
    box = scaled(prog.IMAGE3)
    fastest_run_leaves_pile_in(s, box, pic.References(s.args.pictures, box[2:]), "its scaled box")
    if s.args.label_widener:
        labels_hold_their_text(s)


# How far the labels are widened to show what a too narrow one cuts off.
WIDENING = 12


def labels_hold_their_text(s):
    """Each label that sizes itself to its text shows all of it at the screen's scale: widened,
    it shows nothing more. The count label holds the count of the run just played."""
    shots = [s.server.screenshot()]

    def at_rest():
        time.sleep(0.5)
        shots.append(s.server.screenshot())
        return shots[-1].data == shots[-2].data

    s.poll(at_rest, RUN_TIMEOUT, "the run to end")
    before = shots[-1]
    labels = [tuple(int(n) for n in line.split())
              for line in s.program.run_tool(s.args.label_widener, prog.WINDOW_TITLE, str(WIDENING))
              .splitlines()]
    try:
        # The labels have painted when the tool ends; the X server may show it a little later.
        time.sleep(0.3)
        after = s.server.screenshot()
    finally:
        s.program.run_tool(s.args.label_widener, prog.WINDOW_TITLE, str(-WIDENING))

    def seen(x, y, w, h):
        """The part of a label and the room beside it that the screen shows."""
        w, h = min(w + WIDENING, before.width - x), min(h, before.height - y)
        return (x, y, w, h) if w > 0 and h > 0 else None

    regions = [seen(*label) for label in labels]
    cut = [r for r in regions if r and after.crop(r).data != before.crop(r).data]
    assert len(labels) >= 4 and not cut, f"labels that cut their text: {cut} of {labels}"


def case_small_font(s):
    """On a system whose only font is DejaVu Sans, the window's text is 11 pixels high instead of
    the 13 the layout was made for: the window keeps its size, and every control shrinks by 11/13,
    the picture boxes with their pictures."""
    assert s.args.fonts, "needs a font configuration with DejaVu only"
    outer = s.server.outer_geometry(s.program.window)
    assert outer[2:] == prog.WINDOW_GEOMETRY[2:], f"outer geometry {outer}"
    scaled = lambda r: tuple(int(v * 11 / 13 + 0.5) for v in r)
    box = scaled(prog.IMAGE3)
    refs = pic.References(s.args.pictures, box[2:])
    assert not refs.shows(s.shot().crop(box), "stapel1")  # the initial fan, not a pile picture yet
    fastest_run_leaves_pile_in(s, box, refs, "its shrunk box")


# A projector's screen: the main window fits it at 200 %, and at 300 % it does not.
ZOOM_SCREEN = (1920, 1080)


def blurred_picture(path, small, size):
    """The picture as a zoom that scaled up a smaller decode would show it."""
    raw = subprocess.run(
        ["convert", path, "-resize", "%dx%d!" % small, "-resize", "%dx%d!" % size,
         "-depth", "8", "ppm:-"],
        check=True,
        capture_output=True,
    ).stdout
    return pic.Image.from_ppm(raw)


def case_zoom(s):
    server, program, main = s.server, s.program, s.program.window
    client = program.client_size(main)
    start = server.screenshot(program.client_origin(main) + client)

    def client_shot(window=main):
        return server.screenshot(program.client_origin(window) + program.client_size(window))

    def wait_client(size, what, window=main):
        s.poll(lambda: program.client_size(window) == size, 10, what)

    def outer(window):
        return server.outer_geometry(window) if s.managed else server.geometry(window)

    def on_screen(window):
        x, y, w, h = outer(window)
        return x >= 0 and y >= 0 and x + w <= ZOOM_SCREEN[0] and y + h <= ZOOM_SCREEN[1]

    frame = outer(main)[2] - client[0]

    def settled_shot():
        shots = [client_shot()]

        def still():
            time.sleep(0.2)
            shots.append(client_shot())
            return shots[-1].data == shots[-2].data

        s.poll(still, 10, "the window to come to rest")
        return shots[-1]

    # Ctrl+Plus steps 125, 150, 175 and 200 %, and the window stays on the screen as it grows.
    server.keys(*["ctrl+plus"] * 3)
    at_175 = prog.zoomed((0, 0) + client, Fraction(7, 4))[2:]
    wait_client(at_175, "the window to grow to 175 %")
    grown = settled_shot()
    server.keys("ctrl+plus")
    wait_client(prog.zoomed((0, 0) + client, 2)[2:], "the window to grow to 200 %")
    assert on_screen(main), f"the window at 200 % leaves the screen: {server.geometry(main)}"
    server.keys("ctrl+minus")
    wait_client(at_175, "the window to shrink to 175 %")
    # Every control shrank, and shows nothing of what it showed larger. (A picture may differ in
    # its last bits, scaled down from the decode for 200 % rather than decoded anew.)
    s.last_image = settled_shot()
    left = (0, 0, prog.zoomed(prog.IMAGE1, Fraction(7, 4))[0], at_175[1])
    assert s.last_image.crop(left).data == grown.crop(left).data, (
        "the controls at 175 % look otherwise coming down from 200 %")
    # Ctrl+0: exactly the window as it started.
    server.keys("ctrl+0")
    wait_client(client, "the window to come back to 100 %")
    def as_started():
        s.last_image = client_shot()
        return s.last_image.mean_abs_diff(start) == 0

    s.poll(as_started, 10, "the window at 100 % to look exactly as it started")

    # At 300 % the window is larger than the screen: it is cut to it, and scrolls.
    pointer = program.client_origin(main)
    server.run("xdotool", "mousemove", "--sync", str(pointer[0] + prog.CLIENT_SPOT[0]),
               str(pointer[1] + prog.CLIENT_SPOT[1]), "keydown", "ctrl",
               *["click", "4"] * 7, "keyup", "ctrl")
    s.poll(lambda: outer(main)[2] == min(3 * client[0] + frame, ZOOM_SCREEN[0]), 10,
           "Ctrl with the wheel to zoom to 300 %")
    assert on_screen(main), f"the window at 300 % leaves the screen: {server.geometry(main)}"
    server.run("xdotool", "keydown", "ctrl", *["click", "5"] * 2, "keyup", "ctrl")
    wait_client(prog.zoomed((0, 0) + client, 2)[2:], "Ctrl with the wheel to zoom out to 200 %")

    # A run at 200 %: the cards are decoded at twice the size, as sharp as the picture file
    # scaled down to that size, not a smaller picture scaled up.
    set_speed_by_keys(s, "Home")
    server.keys("Return")
    boxes = {
        rect: prog.zoomed(rect, 2) for rect in (prog.IMAGE1, prog.IMAGE2, prog.IMAGE3, prog.IMAGE4)
    }
    card = boxes[prog.IMAGE3][2:]
    assert card == (274, 418), card
    refs = pic.References(s.args.pictures, card)

    def ended():
        image = client_shot()
        s.last_image = image
        return image if all(refs.shows(image.crop(boxes[r]), "leer1")
                            for r in (prog.IMAGE1, prog.IMAGE2)) else None

    image = s.poll(ended, RUN_TIMEOUT, "the run at 200 % to end")
    for rect, name in ((prog.IMAGE3, "stapel1"), (prog.IMAGE4, "stapel3")):
        shown = image.crop(boxes[rect])
        path = os.path.join(s.args.pictures, name + ".jpg")
        sharp = shown.mean_abs_diff(pic.load_picture(path, card))
        blurred = shown.mean_abs_diff(blurred_picture(path, pic.BOX, card))
        assert sharp < 0.02 and sharp < blurred / 2, f"{name} at 200 %: {sharp:.4f} against " \
            f"the picture at that size, {blurred:.4f} against one scaled up"

    # F11: the whole screen, the layout scaled to fit it and centred, its shape kept.
    server.keys("F11")
    s.poll(lambda: server.geometry(main) == (0, 0) + ZOOM_SCREEN, 10, "the window to go full screen")
    factor = min(Fraction(ZOOM_SCREEN[0], client[0]), Fraction(ZOOM_SCREEN[1], client[1]))
    offset = tuple(
        (screen - prog.mul_div(size, factor)) // 2 for screen, size in zip(ZOOM_SCREEN, client)
    )

    def full_screen_piles():
        image = server.screenshot((0, 0) + ZOOM_SCREEN)
        s.last_image = image
        diffs = []
        for rect, name in ((prog.IMAGE3, "stapel1"), (prog.IMAGE4, "stapel3")):
            box = prog.zoomed(rect, factor, offset)
            reference = pic.load_picture(os.path.join(s.args.pictures, name + ".jpg"), box[2:])
            diffs.append(image.crop(box).mean_abs_diff(reference))
        return diffs if max(diffs) < 0.03 else None

    s.poll(full_screen_piles, 10, "the piles in their places on the full screen")
    server.keys("F11")
    wait_client(prog.zoomed((0, 0) + client, 2)[2:], "F11 to give back the window at 200 %")

    # The context menu's entries do the same; "Originalgröße" is its fourth.
    x, y = program.client_origin(main)
    server.click(x + 2 * prog.CLIENT_SPOT[0], y + 2 * prog.CLIENT_SPOT[1], 3)
    s.poll(program.menus, 10, "the context menu to open")
    server.keys("Down", "Down", "Down", "Down", "Return")
    wait_client(client, "Originalgröße in the menu to come back to 100 %")
    image = client_shot()
    for rect, name in ((prog.IMAGE3, "stapel1"), (prog.IMAGE4, "stapel3")):
        assert s.refs.shows(image.crop(rect), name), f"{name} at 100 % after the zoom"

    # The statistics window zooms on its own, and keeps fitting its tables.
    server.keys("F2")
    stats = StatisticsWindow(s)
    designed = program.client_size(stats.window)
    server.keys("ctrl+plus")
    wait_client(prog.zoomed((0, 0) + designed, Fraction(5, 4))[2:],
                "the statistics window to grow to 125 %", stats.window)
    assert server.fixed_size(stats.window), "the statistics window at 125 % can be resized"
    server.keys("ctrl+0")
    wait_client(designed, "the statistics window to come back to 100 %", stats.window)
    s.no_error_box()
