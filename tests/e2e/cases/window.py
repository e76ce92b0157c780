"""The main window as it opens, and a run driven by the mouse and by the keyboard alone; where the
focus is, in both windows, a keyboard user sees it."""

import time

import harness.contrast as contrast
import harness.program as prog
from harness.readings import CountLabel
from harness.session import StatisticsWindow, set_speed_by_keys

BLANK_SLOT = (250, 242, 200)  # the pale yellow of an untouched face-up slot


def is_blue(pixel):
    r, g, b = pixel
    return b > 120 and b > r + 50 and b > g + 30


def case_window(s):
    # The designed rectangle is the outer one: with a window manager, its frame included.
    outer = s.server.outer_geometry(s.program.window)
    assert outer == prog.WINDOW_GEOMETRY, f"outer geometry {outer}"
    if not s.managed:
        assert s.server.geometry(s.program.window) == prog.WINDOW_GEOMETRY
    image = s.shot()
    for rect in (prog.IMAGE1, prog.IMAGE2):
        slot = image.crop(rect)
        mean = slot.mean()
        assert all(abs(m - e) < 12 for m, e in zip(mean, BLANK_SLOT)), f"slot {rect}: {mean}"
        assert slot.fraction(lambda p: max(abs(a - b) for a, b in zip(p, BLANK_SLOT)) < 20) > 0.97
    for rect in (prog.IMAGE3, prog.IMAGE4):
        pile = image.crop(rect)
        blue = pile.fraction(is_blue)
        pale = pile.fraction(lambda p: max(abs(a - b) for a, b in zip(p, BLANK_SLOT)) < 20)
        assert 0.25 < blue < 0.7 and pale > 0.2, f"pile {rect}: blue {blue:.2f}, pale {pale:.2f}"
        name, diff, _ = s.refs.closest(pile)
        assert diff > 0.06, f"pile {rect} already shows {name} before any command"
    assert CountLabel(image).glyphs == 0, "the count label shows something before any run"

    # Drag the scroll bar's thumb to the top (schnell) with the mouse, then click the button.
    x0, y0 = s.program.origin()
    bar_x = x0 + prog.SCROLLBAR1[0] + prog.SCROLLBAR1[2] // 2
    bar_mid = y0 + prog.SCROLLBAR1[1] + prog.SCROLLBAR1[3] // 2
    s.server.run("xdotool", "mousemove", "--sync", str(bar_x), str(bar_mid), "mousedown", "1")
    # Past the bar's end, but near enough: on Windows a thumb dragged far from its bar springs back.
    s.server.run("xdotool", "mousemove", "--sync", str(bar_x), str(y0 + prog.SCROLLBAR1[1] - 10))
    if s.args.scroll_reader:
        # The position, and with it the pace, follows the thumb before the button is let go.
        s.poll(
            lambda: s.program.scroll_bar_positions(s.args.scroll_reader) == [0],
            5,
            "the position to follow the thumb while it is dragged",
        )
    s.server.run("xdotool", "mouseup", "1")
    started = time.monotonic()
    s.program.click_control(prog.BUTTON1)
    image = s.wait_run_end()
    took = time.monotonic() - started
    # At 500 ms a step the run would take over half a minute: the drag reached the fast end.
    assert took < 10, f"the run took {took:.1f} s: the drag did not make it fast"
    count = CountLabel(image)
    assert count.glyphs == 2 and not count.is_one(), f"count label after an unshuffled run: {count}"
    piles = tuple(s.refs.closest(image.crop(r))[0] for r in (prog.IMAGE3, prog.IMAGE4))
    assert piles == ("stapel1", "stapel3"), f"piles after the run: {piles}"
    s.no_error_box()


def case_keyboard(s):
    set_speed_by_keys(s, "Home")
    s.server.keys("Tab", "Tab", "space")  # Stapel 1 mischen
    # The pile flickers to empty while it is shuffled and shows the full pile when done.
    s.wait_shows(prog.IMAGE3, "leer1", 5, "pile 1 to go empty while it is shuffled")
    s.wait_shows(prog.IMAGE3, "stapel1", 8, "pile 1 to show the full pile after the shuffle")
    s.server.keys("Tab", "space")  # Stapel 2 mischen
    s.wait_shows(prog.IMAGE4, "leer1", 5, "pile 2 to go empty while it is shuffled")
    s.wait_shows(prog.IMAGE4, "stapel1", 8, "pile 2 to show the full pile after the shuffle")
    s.server.keys("shift+Tab", "shift+Tab", "shift+Tab", "Return")  # Beide Stapel aufblättern
    image = s.wait_run_end()
    count = CountLabel(image)
    assert count.is_one(), f"count label after the shuffled run: {count}, expected 1"
    s.no_error_box()


# The main window's controls in their tab order, from the start focus; and the statistics
# window's that take the focus, the grids among them.
MAIN_TAB_ORDER = [
    ("Beide Stapel aufblättern", prog.BUTTON1),
    ("the speed control", prog.SCROLLBAR1),
    ("Stapel 1 mischen", prog.BUTTON2),
    ("Stapel 2 mischen", prog.BUTTON3),
    ("Stapel 1 aufblättern", prog.BUTTON4),
    ("Stapel 2 aufblättern", prog.BUTTON5),
]
STATISTICS_TAB_ORDER = [
    ("the list of sizes", prog.SIZE_LIST),
    ("Simulieren", prog.SIMULATE_BUTTON),
    ("Zurücksetzen", prog.RESET_BUTTON),
    ("Kopieren", prog.COPY_BUTTON),
    ("the summary", prog.SUMMARY_GRID),
    ("the list of cards", prog.CARDS_LIST),
    ("Warum 1/e?", prog.WHY_BUTTON),
    ("the distribution", prog.DISTRIBUTION_GRID),
]
def focus_problems(s, order, place, background):
    """Tabs once round the controls of order (the focus on the first), so that the focus has come
    by the keyboard, then once more, and measures each control's look focused against its look
    once the focus has gone on: what a keyboard user could not see. place puts a client rectangle
    on the screen."""
    s.server.keys(*["Tab"] * len(order))
    shots = []
    for _ in order:
        shots.append(s.server.screenshot())
        s.server.keys("Tab")
        # Let the focus move and both controls repaint.
        s.poll(lambda: s.server.screenshot().data != shots[-1].data, 5, "the focus to move on a Tab")
    shots.append(s.server.screenshot())
    found = (
        contrast.focus_problem(name, shots[i + 1], shots[i], place(contrast.around(rect)),
                               rect[2:], background)
        for i, (name, rect) in enumerate(order)
    )
    return [problem for problem in found if problem]


def case_focus_cue(s):
    """Wherever the focus is, a keyboard user sees it: every control that takes the focus, in both
    windows, changes by 3:1 or more over at least a one-pixel outline when it has the focus, and
    what changes stands 3:1 against the window around it."""
    background = next(s.shot().crop(prog.CLIENT_SPOT + (1, 1)).pixels())
    origin = s.program.origin()
    problems = focus_problems(
        s, MAIN_TAB_ORDER, lambda r: (origin[0] + r[0], origin[1] + r[1]) + r[2:], background
    )
    s.server.keys("F2")
    problems += focus_problems(s, STATISTICS_TAB_ORDER, StatisticsWindow(s).rect, background)
    assert not problems, "focus hard to see:\n" + "\n".join(problems)
