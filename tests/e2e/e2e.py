#!/usr/bin/env python3
"""The real program on a real X server, driven only from outside with real input.

    e2e.py CASE --program PATH --pictures DIR [--managed] [--artifacts DIR]
    e2e.py CASE --program EXE --pictures DIR --wine-prefix DIR --box-reader EXE
           --scroll-reader EXE [--msaa-reader EXE] [--artifacts DIR]
    e2e.py install --build DIR --cmake PATH --project-version VERSION [--artifacts DIR]
    e2e.py installed-system --root DIR [--artifacts DIR]
    e2e.py windows-install|msi-install --program EXE --pictures DIR --wine-prefix DIR
           --version-reader EXE --project-version VERSION [--artifacts DIR]
    e2e.py no-display --program PATH --project-version VERSION

Each case starts its own Xvfb and its own copy of the program in a folder with a copy of the
picture set; with --managed a window manager runs on that server, as on every user's desktop.
With --wine-prefix the program is the Windows build, run under Wine in a private copy of that
prefix (tests/harness/wine.py), and the same cases check it.
A failing case leaves its last screenshot and the program's output in --artifacts.
"""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from collections import Counter
from fractions import Fraction
from math import factorial

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import harness.contrast as contrast  # noqa: E402
import harness.pictures as pic  # noqa: E402
import harness.program as prog  # noqa: E402
import harness.wine as wn  # noqa: E402
import harness.xserver as xs  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WINDOW_GEOMETRY = (241, 119, 653, 530)
# The menu entry's, the icon's and the AppStream metadata's name.
APP_ID = "org.quendravo.Quendravo"
BLANK_SLOT = (250, 242, 200)  # the pale yellow of an untouched face-up slot
RUN_TIMEOUT = 20
# The error boxes have the program's name as their title.
ERROR_BOX_TITLE = "quendravo"
# A closed program ends within a second on a quiet machine; this only tells a hang from a machine
# busy with other work.
EXIT_TIMEOUT = 20


def is_blue(pixel):
    r, g, b = pixel
    return b > 120 and b > r + 50 and b > g + 30


class CountLabel:
    """What the count label shows, read from its pixels: the glyphs are the runs of columns that
    hold ink, so "32" gives two and any count below 10 gives one."""

    def __init__(self, image):
        band = image.crop(prog.COUNT_BAND)
        background = Counter(band.pixels()).most_common(1)[0][0]
        self.ink = [
            [
                sum(abs(band.data[(y * band.width + x) * 3 + c] - background[c]) for c in range(3))
                > 60
                for x in range(band.width)
            ]
            for y in range(band.height)
        ]
        columns = [x for x in range(band.width) if any(row[x] for row in self.ink)]
        rows = [y for y, row in enumerate(self.ink) if any(row)]
        gaps = sum(1 for a, b in zip(columns, columns[1:]) if b != a + 1)
        self.glyphs = gaps + 1 if columns else 0
        self.width = columns[-1] - columns[0] + 1 if columns else 0
        self.height = rows[-1] - rows[0] + 1 if rows else 0
        self.rows = rows

    def is_one(self):
        """A single glyph whose middle is one upright stroke and that is no "7": of the digits
        only "1" is built so. The others have two strokes or a wide bar in the middle; a "7",
        whose slant a small size can hide, is as wide as it gets at the top and narrow below."""
        if self.glyphs != 1 or self.height < 8:
            return False
        top, bottom = self.rows[0], self.rows[-1]
        top_width, bottom_width = sum(self.ink[top]), sum(self.ink[bottom])
        if top_width * 10 >= self.width * 9 and bottom_width * 10 <= self.width * 6:
            return False
        # Below the flag of the "1" and above its foot.
        middle = range(top + self.height * 4 // 10, bottom - self.height * 3 // 10 + 1)
        lefts = []
        for y in middle:
            ink = [x for x, inked in enumerate(self.ink[y]) if inked]
            if not ink or len(ink) != ink[-1] - ink[0] + 1:
                return False  # no stroke, or two
            if len(ink) > max(4, self.width * 45 // 100):
                return False  # a bar, not a stroke
            lefts.append(ink[0])
        return max(lefts) - min(lefts) <= 1

    def __str__(self):
        return f"{self.glyphs} glyph(s), {self.width} x {self.height} px"


class Session:
    """One Xvfb, one program, the references, and what to leave behind when a check fails."""

    def __init__(self, args, command=None, cwd=None, env=None, server=None, log_dir=None):
        self.args = args
        self.managed = getattr(args, "managed", False)
        size = ZOOM_SCREEN if getattr(args, "case", None) == "zoom" else xs.SCREEN
        self.server = server or xs.XServer(
            size=size, managed=self.managed, dpi=getattr(args, "dpi", None)
        )
        self.refs = pic.References(args.pictures)
        self.last_image = None
        fonts = getattr(args, "fonts", None)
        picture_dir = None if cwd else args.pictures
        if getattr(args, "wine_prefix", None):
            self.program = wn.WineProgram(
                self.server,
                command or [args.program],
                wn.WinePrefix(args.wine_prefix),
                cwd=cwd,
                picture_dir=picture_dir,
                dpi=args.dpi or 96,
                copy=getattr(args, "prefix_copy", None),
                launcher=getattr(args, "launcher", False),
                log_dir=log_dir,
            )
        else:
            self.program = prog.Program(
                self.server,
                command or [args.program],
                cwd=cwd,
                picture_dir=picture_dir,
                log_dir=log_dir,
                env=dict(env or {}, **({"FONTCONFIG_FILE": fonts} if fonts else {})),
            )
        try:
            self.program.wait_for_window()
        except BaseException:
            self.fail_artifacts("start")
            self.close()
            raise

    def poll(self, condition, timeout, what, interval=0.05, unless=None):
        """xs.poll, failing at once should the program end meanwhile."""

        def running():
            self.program.check_running(what)
            if unless:
                unless()

        return xs.poll(condition, timeout, what, interval, unless=running)

    def wait_error_box(self, what, timeout=20, unless=None):
        """The windows of the error box that comes up next; fails at once should a window of the
        program with another title come up instead."""

        def box():
            boxes = self.server.windows(ERROR_BOX_TITLE)
            if not boxes:
                # The box may come up between the two looks.
                others = set(self.program.window_titles()) - {
                    prog.WINDOW_TITLE,
                    prog.STATISTICS_TITLE,
                    prog.WHY_TITLE,
                    ERROR_BOX_TITLE,
                }
                assert not others, f"a window titled {sorted(others)} came up instead of {what}"
            return boxes

        return self.poll(box, timeout, what, unless=unless)

    def shot(self):
        self.last_image = self.program.client_image()
        return self.last_image

    def slot_pictures(self, image=None):
        image = image or self.shot()
        return tuple(self.refs.closest(image.crop(r))[0] for r in (prog.IMAGE1, prog.IMAGE2))

    def wait_shows(self, rect, name, timeout=RUN_TIMEOUT, what=None):
        return self.poll(
            lambda: self.refs.shows(self.shot().crop(rect), name),
            timeout,
            what or f"{name} in the box at {rect[:2]}",
        )

    def wait_run_end(self, timeout=RUN_TIMEOUT):
        """A two-stack run has ended when both face-up slots show the empty picture again."""

        def ended():
            # The error box has the program's name as its title.
            assert not self.server.windows("quendravo"), "an error box came up during the run"
            image = self.shot()
            return all(self.refs.shows(image.crop(r), "leer1") for r in (prog.IMAGE1, prog.IMAGE2))

        self.poll(ended, timeout, "both face-up slots to show leer1 after the run")
        return self.last_image

    def message_box(self):
        """(title, text, buttons) of the error box that is up."""
        return self.program.message_box(getattr(self.args, "box_reader", None))

    def no_error_box(self):
        # The error boxes have the program's name as their title.
        assert not self.server.windows("quendravo"), "an error box is on the screen"
        assert self.server.windows(prog.WINDOW_TITLE) == [self.program.window]

    def fail_artifacts(self, name):
        folder = self.args.artifacts or tempfile.mkdtemp(prefix="quendravo-e2e-")
        os.makedirs(folder, exist_ok=True)
        try:
            self.server.screenshot().save(os.path.join(folder, f"{name}.screen.ppm"))
        except Exception:
            pass
        if self.last_image:
            self.last_image.save(os.path.join(folder, f"{name}.window.ppm"))
        shutil.copy(self.program.log_path, os.path.join(folder, f"{name}.program.log"))
        print(f"artifacts of {name} are in {folder}", file=sys.stderr)

    def close(self):
        self.program.stop()
        self.server.close()


def set_speed_by_keys(s, *keys):
    """From the start focus (Beide Stapel aufblättern): to the scroll bar, keys, and back."""
    s.server.keys("Tab", *keys, "shift+Tab")


# --- the statistics window ------------------------------------------------------------------------


def _bar_colors():
    """The chart's colours by series, read from the program's chart so that the harness keeps no
    copy of its own."""
    header = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../app/MatchChart.h")
    with open(header, encoding="utf-8") as f:
        found = dict(
            (name, tuple(int(v) for v in rgb))
            for name, *rgb in re.findall(
                r"(\w+)BarColor = ColorFromRgb\((\d+), (\d+), (\d+)\)", f.read()
            )
        )
    if set(found) != {"Shown", "Simulated", "Exact"}:
        raise RuntimeError(f"cannot read the bar colours in {header}")
    return found


BAR_COLORS = _bar_colors()


def exact_distribution(cards=32):
    """P(k) as fractions: (1/k!) times the sum of (-1)^j / j! for j from 0 to cards - k."""
    return [
        sum(Fraction((-1) ** j, factorial(j)) for j in range(cards - k + 1)) / factorial(k)
        for k in range(cards + 1)
    ]


def simulated_matches(runs, seed=0, cards=32):
    """What the program's simulation finds, worked out here on our own: two stacks shuffled from
    one generator that starts at 0, compared position by position, for each run."""
    found = []
    for _ in range(runs):
        stacks = []
        for _ in range(2):
            stack = list(range(1, cards + 1))
            for k in range(cards, 1, -1):
                seed = (seed * 134775813 + 1) & 0xFFFFFFFF
                j = (k * seed) >> 32
                stack[k - 1], stack[j] = stack[j], stack[k - 1]
            stacks.append(stack)
        found.append(sum(a == b for a, b in zip(*stacks)))
    return found


def percent(share):
    """A share, a fraction, as the statistics window writes it, rounded half up as a class rounds:
    "36,8 %"; 1/16 is "6,3 %"."""
    per_mille = int(Fraction(share) * 1000 + Fraction(1, 2))
    return f"{per_mille // 10},{per_mille % 10} %"


def grouped(count):
    """A count as the statistics window writes it: "1 000"."""
    return f"{count:,}".replace(",", " ")


def copied_distribution(simulated, exact, cards=32):
    """The distribution as "Kopieren" puts it on the clipboard, without played runs: a row for each
    number of matches from 0 to 5 that the cards can reach (never one less than all of them), and
    the rest from 6 on in one. With another number of cards than 32 the played cells are empty."""
    runs = sum(simulated.values())
    rows = [(str(k), [k]) for k in range(min(5, cards) + 1) if k != cards - 1]
    if cards >= 6:
        rows.append(("ab 6" if cards > 6 else "6", range(6, cards + 1)))
    played = "0\t–" if cards == 32 else "\t"
    lines = ["Treffer\tLäufe gespielt\tAnteil gespielt\tLäufe simuliert\tAnteil simuliert\t"
             "Anteil exakt"]
    for label, ks in rows:
        n = sum(simulated[k] for k in ks)
        p = sum(exact[k] for k in ks)
        lines.append(f"{label}\t{played}\t{grouped(n)}\t{percent(Fraction(n, runs))}\t"
                     f"{percent(p)}")
    return lines


def copied_running_share(matches, exact):
    """The running share as "Kopieren" puts it below the distribution, without played runs: the
    share without a match after 1, 10, 100, ... runs and after the last."""
    after = [10**i for i in range(len(str(len(matches)))) if 10**i <= len(matches)]
    if len(matches) not in after:
        after.append(len(matches))
    lines = ["Läufe\tAnteil ohne Treffer gespielt\tAnteil ohne Treffer simuliert\t"
             "Anteil ohne Treffer exakt"]
    for runs in after:
        share = Fraction(matches[:runs].count(0), runs)
        lines.append(f"{grouped(runs)}\t\t{percent(share)}\t{percent(exact[0])}")
    return lines


def no_match_table():
    """The table of "Warum 1/e?", worked out here on our own: for 1 to 32 cards the orders without a
    match by the other recursion, D(n) = (n - 1)(D(n - 1) + D(n - 2)), all orders, their ratio to
    ten places rounded half up, and its distance from 1/e, from the series of 1/e."""
    d = [1, 0]
    for n in range(2, 33):
        d.append((n - 1) * (d[n - 1] + d[n - 2]))
    lines = ["n\tohne Treffer D(n)\talle Reihenfolgen n!\tD(n)/n!\tAbstand zu 1/e"]
    for n in range(1, 33):
        share = Fraction(d[n], factorial(n))
        tenths = int(share * 10**10 + Fraction(1, 2))
        distance = sum(Fraction((-1) ** (j + 1), factorial(j)) for j in range(n + 1, n + 40))
        power = f"{float(distance):+.1E}".replace(".", ",")
        lines.append(f"{n}\t{grouped(d[n])}\t{grouped(factorial(n))}\t"
                     f"{tenths // 10**10},{tenths % 10**10:010d}\t{power}")
    return lines


def chart_bars(chart, color, base):
    """The bars of one colour that stand on the chart's base line, the row just above the axis,
    left to right, as (left, width, height)."""
    color = bytes(color)

    def pixel(x, y):
        i = (y * chart.width + x) * 3
        return chart.data[i : i + 3]

    bars, x = [], 0
    while x < chart.width:
        if pixel(x, base) != color:
            x += 1
            continue
        left = x
        while x < chart.width and pixel(x, base) == color:
            x += 1
        middle, top = (left + x - 1) // 2, base
        while top > 0 and pixel(middle, top - 1) == color:
            top -= 1
        bars.append((left, x - left, base - top + 1))
    return bars


def chart_base(chart):
    """The lowest row of the chart that holds a bar: the exact bars for 0 and 1 matches are never
    empty."""
    exact = bytes(BAR_COLORS["Exact"])
    return max(
        y
        for y in range(chart.height)
        for x in range(chart.width)
        if chart.data[(y * chart.width + x) * 3 : (y * chart.width + x) * 3 + 3] == exact
    )


class StatisticsWindow:
    """The statistics window of a session's program, found by its title."""

    def __init__(self, s, timeout=10):
        self.s = s
        windows = s.poll(
            lambda: s.server.windows(prog.STATISTICS_TITLE), timeout, "the statistics window"
        )
        assert len(windows) == 1, f"{len(windows)} statistics windows"
        self.window = windows[0]

    def rect(self, client_rect):
        x, y = self.s.program.client_origin(self.window)
        return (x + client_rect[0], y + client_rect[1], client_rect[2], client_rect[3])

    def click(self, client_rect):
        x, y, w, h = self.rect(client_rect)
        self.s.server.click(x + w // 2, y + h // 2)

    def chart(self):
        return self.s.server.screenshot(self.rect(prog.CHART))


def wait_statistics_hidden(s, what):
    s.poll(lambda: not s.server.windows(prog.STATISTICS_TITLE), 10, what)


def open_from_context_menu(s, *opening):
    """Opens the main window's context menu with the given input and takes its one item."""
    s.server.run("xdotool", *opening)
    s.poll(s.program.menus, 10, "the context menu to open")
    # The menu has the keyboard while it is open: the first Down picks the item.
    s.server.keys("Down", "Return")
    return StatisticsWindow(s)


# --- cases ------------------------------------------------------------------------------------


def case_window(s):
    # The designed rectangle is the outer one: with a window manager, its frame included.
    outer = s.server.outer_geometry(s.program.window)
    assert outer == WINDOW_GEOMETRY, f"outer geometry {outer}"
    if not s.managed:
        assert s.server.geometry(s.program.window) == WINDOW_GEOMETRY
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


def jpeg_message_code(name):
    """The number the error boxes show for one of the decoder's named codes (JpegError in
    platform/jpeg/JpegDecoder.h), which the decoder's build pins to libjpeg's own."""
    header = os.path.join(ROOT, "platform", "jpeg", "JpegDecoder.h")
    with open(header, encoding="utf-8") as f:
        return int(re.search(r"\b%s = (\d+)," % name, f.read()).group(1))


def spoil_decoding(path):
    """Keeps the picture's header and replaces its data with a marker that libjpeg rejects only
    once it has decoded the picture: the file loads, and fails when it is first painted."""
    with open(path, "rb") as f:
        data = f.read()
    scan = data.index(b"\xff\xda")
    header_end = scan + 2 + int.from_bytes(data[scan + 2 : scan + 4], "big")
    bogus_table = b"\xff\xdb\x00\x03\x0f"  # a quantization table numbered 15 of 0-3
    with open(path, "wb") as f:
        f.write(data[:header_end] + bogus_table + b"\xff\xd9")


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


def header_segment(data, marker):
    """Where the first segment with marker starts, before the picture's first scan."""
    at = 2
    while data[at] == 0xFF and data[at + 1] != 0xDA:
        if data[at + 1] == marker:
            return at
        at += 2 + int.from_bytes(data[at + 2 : at + 4], "big")
    raise ValueError(f"no segment {marker:#x} before the first scan")


def claiming_size(data, width, height):
    """The picture claiming another size in its frame header; its data runs out early."""
    sof = header_segment(data, 0xC0)
    size = height.to_bytes(2, "big") + width.to_bytes(2, "big")
    return data[: sof + 5] + size + data[sof + 9 :]


def with_header_segments(data, count):
    """The picture with empty comments after its start, so that count marker segments come
    before its first scan's data, the start of that scan included."""
    existing, at = 0, 2
    while data[at + 1] != 0xDA:
        existing += 1
        at += 2 + int.from_bytes(data[at + 2 : at + 4], "big")
    return data[:2] + b"\xff\xfe\x00\x02" * (count - existing - 1) + data[2:]


def bad_second_scan(_):
    """A progressive picture whose second scan names a component the frame does not have."""
    with open(os.path.join(ROOT, "tests/fuzz/corpus/progressive.jpg"), "rb") as f:
        data = f.read()
    second = data.index(b"\xff\xda", data.index(b"\xff\xda") + 2)
    return data[: second + 5] + b"\x77" + data[second + 6 :]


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


def case_close_when_idle(s):
    started = time.monotonic()
    s.program.request_close()
    code = s.program.wait_for_exit(EXIT_TIMEOUT)
    assert code == 0, f"exit status {code} after closing an idle window"
    print(f"closed after {time.monotonic() - started:.2f} s")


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
# A focus indicator may lie just outside its control.
FOCUS_MARGIN = 3


def focus_indicators(s, order, place, background):
    """Tabs once round the controls of order (the focus on the first), so that the focus has come
    by the keyboard, then once more, and measures each control's look focused against its look
    once the focus has gone on: {name: FocusIndicator}. place puts a client rectangle on the
    screen."""
    s.server.keys(*["Tab"] * len(order))
    shots = []
    for _ in order:
        shots.append(s.server.screenshot())
        s.server.keys("Tab")
        # Let the focus move and both controls repaint.
        s.poll(lambda: s.server.screenshot().data != shots[-1].data, 5, "the focus to move on a Tab")
    shots.append(s.server.screenshot())
    measured = {}
    for i, (name, (x, y, w, h)) in enumerate(order):
        m = FOCUS_MARGIN
        region = place((x - m, y - m, w + 2 * m, h + 2 * m))
        measured[name] = contrast.FocusIndicator(
            shots[i + 1].crop(region), shots[i].crop(region), background
        )
    return measured


def case_focus_cue(s):
    """Wherever the focus is, a keyboard user sees it: every control that takes the focus, in both
    windows, changes by 3:1 or more over at least a one-pixel outline when it has the focus, and
    what changes stands 3:1 against the window around it."""
    background = next(s.shot().crop(prog.CLIENT_SPOT + (1, 1)).pixels())
    origin = s.program.origin()
    found = focus_indicators(
        s, MAIN_TAB_ORDER, lambda r: (origin[0] + r[0], origin[1] + r[1]) + r[2:], background
    )
    s.server.keys("F2")
    found.update(focus_indicators(s, STATISTICS_TAB_ORDER, StatisticsWindow(s).rect, background))
    sizes = dict(MAIN_TAB_ORDER + STATISTICS_TAB_ORDER)
    problems = []
    for name, indicator in found.items():
        print(f"focus on {name}: {indicator}")
        problem = indicator.problem(*sizes[name][2:])
        if problem:
            problems.append(f"{name}: {problem}")
    assert not problems, "focus hard to see:\n" + "\n".join(problems)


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
    assert outer == scaled(WINDOW_GEOMETRY), f"outer geometry {outer}"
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
    assert outer[2:] == WINDOW_GEOMETRY[2:], f"outer geometry {outer}"
    scaled = lambda r: tuple(int(v * 11 / 13 + 0.5) for v in r)
    box = scaled(prog.IMAGE3)
    refs = pic.References(s.args.pictures, box[2:])
    assert not refs.shows(s.shot().crop(box), "stapel1")  # the initial fan, not a pile picture yet
    fastest_run_leaves_pile_in(s, box, refs, "its shrunk box")


def case_close_box(s):
    """The close box of the window manager's frame ends the program."""
    assert s.managed, "only a window manager draws a close box"
    x, y, w, _ = s.server.outer_geometry(s.program.window)
    s.server.click(x + w - 11, y + 10)
    code = s.program.wait_for_exit(EXIT_TIMEOUT)
    assert code == 0, f"exit status {code} after the close box"


class AccessibilityBus:
    """A session bus of our own, on which the accessibility bus starts as it does on a desktop, and
    a client on it that hears what a screen reader hears (atspi_listener.py)."""

    def __init__(self, display_env):
        # The bus starts the accessibility bus for the test's own display and runtime folder,
        # never the caller's.
        self.daemon = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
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


def case_announce(args):
    """A screen reader hears the count once when a two-stack run ends, a nested one too, and nothing
    while it runs."""
    server = xs.XServer()
    bus = AccessibilityBus(server.env)
    args.managed = False
    s = None
    try:
        s = Session(
            args,
            env={
                "DBUS_SESSION_BUS_ADDRESS": bus.env["DBUS_SESSION_BUS_ADDRESS"],
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            },
            server=server,
        )
        set_speed_by_keys(s, "Home")
        s.server.keys("Return")  # Beide Stapel aufblättern, unshuffled
        s.poll(lambda: bus.counts_said(), RUN_TIMEOUT, "the count to be announced")
        s.wait_run_end()
        s.server.keys("Tab", "Tab", "space")  # Stapel 1 mischen
        s.wait_shows(prog.IMAGE3, "leer1", 5, "pile 1 to go empty while it is shuffled")
        s.wait_shows(prog.IMAGE3, "stapel1", 8, "pile 1 to show the full pile after the shuffle")
        s.server.keys("shift+Tab", "shift+Tab", "Return")
        s.poll(lambda: len(bus.counts_said()) >= 2, RUN_TIMEOUT, "the second announcement")
        s.wait_run_end()
        time.sleep(0.5)  # room for an announcement too many to arrive
        assert bus.counts_said() == ["32 Treffer", "1 Treffer"], bus.counts_said()
        # A run started in another's pause is heard when it ends, and the other when it ends.
        set_speed_by_keys(s, "Home", *["Down"] * 5)  # 50 ms a step
        s.server.keys("Return")
        s.poll(lambda: not s.refs.shows(s.shot().crop(prog.IMAGE1), "leer1"), 5,
               "the first run to turn up a card")
        s.server.keys("Return")
        s.poll(lambda: len(bus.counts_said()) >= 4, 2 * RUN_TIMEOUT, "both nested counts")
        s.wait_run_end()
        time.sleep(0.5)
        assert len(bus.counts_said()) == 4, bus.counts_said()
    except BaseException:
        if s:
            s.fail_artifacts("announce")
        raise
    finally:
        if s:
            s.close()
        else:
            server.close()
        bus.close()


# Roles of Microsoft Active Accessibility.
ROLE_GRAPHIC = 40
ROLE_STATICTEXT = 41
CARD_NAME = re.compile(r"(Herz|Karo|Kreuz|Pik) \S+")
COUNT_LABEL = (468, 463)  # its top left corner; it grows to the right


def accessible_objects(s, title=prog.WINDOW_TITLE, window=None):
    """{top left corner in the client area: (role, name, description)} of what a screen reader
    on Windows reads below a window's client area (tests/wine/read_accessibility.cpp)."""
    x, y = s.program.client_origin(window or s.program.window)
    objects = {}
    for line in s.program.run_tool(s.args.msaa_reader, title).splitlines():
        role, name, description, place = line.split("\t")
        left, top, _, _ = (int(n) for n in place.split(","))
        objects[(left - x, top - y)] = (int(role), name, description)
    return objects


# What MSAA answers a value it cannot take.
E_INVALIDARG = 0x80070057


def msaa_act(s, name, action, value=None, title=prog.WINDOW_TITLE):
    """Acts on the object of that name as a screen reader, switch access or voice control does
    through MSAA: "press" is its default action, "set" sets its value. Gives the answer's
    HRESULT, the object's value after it, and whether the object says it is read-only."""
    line = s.program.run_tool(s.args.msaa_reader, "--act", title, name, action,
                              *([value] if value is not None else []))
    result, shown, read_only = line.rstrip("\n").split("\t")
    return int(result, 16), shown, read_only == "read-only"


def case_assistive(s):
    """What a screen reader, switch access or voice control asks through MSAA reaches the program:
    a speed it sets is the pace of the next run, which its press starts; the control then reads
    the program's position."""
    assert s.args.msaa_reader, "the case acts through --msaa-reader"
    assert msaa_act(s, "Geschwindigkeit", "value") == (0, "50", False)
    assert msaa_act(s, "Geschwindigkeit", "set", "0") == (0, "0", False)
    assert s.program.scroll_bar_positions(s.args.scroll_reader) == [0]
    assert msaa_act(s, "Geschwindigkeit", "set", "schnell")[0] == E_INVALIDARG
    assert msaa_act(s, "Beide Stapel aufblättern", "press")[0] == 0
    # At the speed before, 500 ms a step, the run would take 16 s.
    s.wait_run_end(timeout=12)
    counted = accessible_objects(s).get(COUNT_LABEL, ())[:2]
    assert counted == (ROLE_STATICTEXT, "32 Treffer"), counted


def case_accessibility(s):
    """Through MSAA, as screen readers on Windows read them: the picture boxes are graphics named
    after what they show before, during and after a two-stack run; the buttons and the scroll
    bar carry their names; the count label is static text whose name is the count, and it is
    told once, as a live region, when the run ends; the statistics window's charts and the chart
    of "Warum 1/e?" are graphics that say what they show."""
    assert s.args.msaa_reader, "the case reads the Windows program through --msaa-reader"
    boxes = (prog.IMAGE1, prog.IMAGE2, prog.IMAGE3, prog.IMAGE4)

    def pictures(objects):
        return [objects.get(rect[:2], ())[:2] for rect in boxes]

    objects = accessible_objects(s)
    # The empty faces, and the piles (which show the pile again once a run is over).
    at_rest = [(ROLE_GRAPHIC, "leer")] * 2 + [(ROLE_GRAPHIC, "Stapel")] * 2
    assert pictures(objects) == at_rest, objects
    for rect, name in (
        (prog.BUTTON1, "Beide Stapel aufblättern"),
        (prog.BUTTON2, "Stapel 1 mischen"),
        (prog.BUTTON3, "Stapel 2 mischen"),
        (prog.BUTTON4, "Stapel 1 aufblättern"),
        (prog.BUTTON5, "Stapel 2 aufblättern"),
        (prog.SCROLLBAR1, "Geschwindigkeit"),
    ):
        assert objects.get(rect[:2], (None, None))[1] == name, (name, objects)
    assert objects.get(COUNT_LABEL, ())[:2] == (ROLE_STATICTEXT, ""), objects

    with tempfile.TemporaryFile() as heard:
        listener = s.program.start_tool(s.args.msaa_reader, "--live", "120", out=heard)

        def listening():
            heard.seek(0)
            return heard.read().startswith(b"ready")

        try:
            s.poll(listening, 30, "the live region listener to start")
            # 100 ms a step: slow enough to read the faces while the run shows them.
            set_speed_by_keys(s, "Home", *["Down"] * 10)
            s.server.keys("Return")

            def faces_name_one_card():
                faces = pictures(accessible_objects(s))[:2]
                # Unshuffled, both stacks show the same card at every step.
                return faces[0] == faces[1] and CARD_NAME.fullmatch(faces[0][1])

            s.poll(faces_name_one_card, RUN_TIMEOUT, "both faces to be named after one card")
            s.wait_run_end()
            objects = accessible_objects(s)
            assert pictures(objects) == at_rest, objects
            assert objects.get(COUNT_LABEL, ())[:2] == (ROLE_STATICTEXT, "32 Treffer"), objects
            time.sleep(0.5)  # room for an announcement too many to arrive
        finally:
            listener.kill()
            listener.wait()
        heard.seek(0)
        lines = heard.read().decode().splitlines()
    assert lines[1:] == ["live\t32 Treffer"], lines

    s.server.keys("F2")
    stats = StatisticsWindow(s)
    role, name, description = accessible_objects(s, prog.STATISTICS_TITLE, stats.window).get(
        prog.CHART[:2], (None, None, "")
    )
    assert (role, name) == (ROLE_GRAPHIC, "Diagramm der Anteile"), (role, name)
    shown = "Anteile der Läufe je Trefferzahl. Gespielt: 1 Lauf. Meiste Läufe: ab 6 Treffer"
    assert description.startswith(shown), description
    running = accessible_objects(s, prog.STATISTICS_TITLE, stats.window).get(
        prog.RUNNING_CHART[:2], (None, None, "")
    )
    assert running == (
        ROLE_GRAPHIC,
        "Diagramm des Anteils ohne Treffer",
        "Anteil ohne Treffer nach jedem Lauf. Gespielt: nach 1 Lauf 0,0 % (exakt 36,8 %). "
        "Simuliert: keine Läufe.",
    ), running

    # "Warum 1/e?": its chart says how the share without a match comes to 1/e.
    stats.click(prog.WHY_BUTTON)
    why = s.poll(lambda: s.server.windows(prog.WHY_TITLE), 10, "the window Warum 1/e?")[0]
    role, name, description = accessible_objects(s, prog.WHY_TITLE, why).get(
        prog.WHY_CHART[:2], (None, None, "")
    )
    assert (role, name) == (ROLE_GRAPHIC, "Diagramm des Anteils ohne Treffer je Kartenzahl"), name
    assert description.endswith("ab 6 Karten 36,8 %, wie 1/e."), description


def case_no_display(args):
    """Without a display it can reach, the program says which one on one line and ends; asked
    for its version, it needs no display to answer."""
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("DISPLAY", None)
    check_version([args.program], env, args.project_version)
    for display, shown in ((None, "DISPLAY"), (":4711", ":4711")):
        env.pop("DISPLAY", None)
        if display:
            env["DISPLAY"] = display
        done = subprocess.run(
            [args.program], env=env, capture_output=True, text=True, timeout=20
        )
        lines = done.stderr.strip().splitlines()
        assert done.returncode == 1, f"exit status {done.returncode} for {display}: {done.stderr}"
        assert len(lines) == 1 and shown in lines[0], f"stderr for {display}: {done.stderr!r}"


def check_copied_summary(copied, cards, expected, exact, played):
    """The summary as "Kopieren" puts it first: the number of cards, the runs, the mean number of
    matches and their spread, near what the harness worked out, and the share without a match;
    played stands in each played cell but the number of cards."""
    runs = sum(expected.values())
    mean = Fraction(sum(k * n for k, n in expected.items()), runs)
    spread = float(Fraction(sum(k * k * n for k, n in expected.items()), runs) - mean**2) ** 0.5
    played_runs = "0" if played == "–" else ""
    assert copied[:3] == ["\tgespielt\tsimuliert\texakt", f"Karten je Stapel\t32\t{cards}\t{cards}",
                          f"Läufe\t{played_runs}\t{grouped(runs)}\t"], copied
    for line, name, value, exact_value in ((copied[3], "Mittlere Trefferzahl", mean, "1,00"),
                                           (copied[4], "Standardabweichung", spread, "1,00")):
        cells = line.split("\t")
        assert cells[:2] == [name, played] and cells[3] == exact_value, line
        # Two places, the last rounded from a binary fraction.
        assert abs(float(cells[2].replace(",", ".")) - float(value)) <= 0.0051, line
    without = percent(Fraction(expected[0], runs))
    assert copied[5] == f"Anteil ohne Treffer\t{played}\t{without}\t{percent(exact[0])}", copied[5]


def case_statistics(s):
    assert not s.server.windows(prog.STATISTICS_TITLE), "the statistics window is shown at start"
    s.server.keys("F2")
    stats = StatisticsWindow(s)

    # 1 000 simulated runs: the size with the keys on the first control, the button by mouse.
    runs = 1000
    s.server.keys("Home", "Down", "Down")
    # The list of sizes drops down below its box, on the screen, although the window is near the
    # screen's top; Return takes the size chosen.
    s.server.keys("alt+Down")
    popup = xs.poll(s.program.menus, 10, "the list of sizes to open")[0]
    top, bottom = s.server.geometry(popup)[1], sum(s.server.geometry(popup)[1::2])
    box = stats.rect(prog.SIZE_LIST)
    assert box[1] + box[3] // 2 < top and bottom <= xs.SCREEN[1], (box, s.server.geometry(popup))
    s.server.keys("Return")
    xs.poll(lambda: not s.program.menus(), 10, "the list of sizes to close")
    stats.click(prog.SIMULATE_BUTTON)
    matches = simulated_matches(runs)
    expected = Counter(matches)
    exact = exact_distribution()

    def drawn():
        chart = stats.chart()
        s.last_image = chart
        base = chart_base(chart)
        bars = {name: chart_bars(chart, color, base) for name, color in BAR_COLORS.items()}
        return bars if len(bars["Simulated"]) >= 4 else None

    bars = s.poll(drawn, 10, "the simulated runs' bars in the chart")
    assert not bars["Shown"], f"bars of shown runs before any run: {bars['Shown']}"
    # The exact bars of 0 to 4 matches are always high enough to see; they give the groups'
    # places and the scale, and the other bars must agree with them to within the rounding.
    exact_bars = bars["Exact"]
    left0, width, height0 = exact_bars[0]
    spacing = exact_bars[1][0] - left0
    pixels_per_share = height0 / float(exact[0])

    def group(left, offset):
        return round((left + offset - left0) / spacing)

    for left, _, height in exact_bars:
        k = group(left, 0)
        assert abs(height - float(exact[k]) * pixels_per_share) <= 1.5, (
            f"exact bar for {k} matches is {height} px high, P({k}) = {float(exact[k]):.4f}"
        )
    seen = {}
    for left, _, height in bars["Simulated"]:
        k = group(left, width)  # the simulated bar stands just left of the exact one
        seen[k] = height
        share = expected[k] / runs
        assert abs(height - share * pixels_per_share) <= 1.5, (
            f"simulated bar for {k} matches is {height} px high for a share of {share:.4f}"
        )
    missing = [k for k, n in expected.items() if n / runs * pixels_per_share >= 2 and k not in seen]
    assert not missing, f"no simulated bar for {missing} matches"

    # "Kopieren" gives what the harness works out, the summary first. Nothing was copied before on
    # this server.
    stats.click(prog.COPY_BUTTON)
    copied = xs.poll(
        lambda: s.server.run("xclip", "-selection", "clipboard", "-o", check=False).stdout,
        10,
        "the statistics on the clipboard",
    ).split("\n")
    check_copied_summary(copied, 32, expected, exact, played="–")
    assert copied[6:16] == [""] + copied_distribution(expected, exact) + [""], copied[6:16]
    assert copied[16:] == copied_running_share(matches, exact) + [""], copied[16:]

    s.server.keys("Escape")
    wait_statistics_hidden(s, "the statistics window to go on Escape")
    x, y = s.program.origin()
    open_from_context_menu(s, "mousemove", "--sync", str(x + prog.CLIENT_SPOT[0]),
                           str(y + prog.CLIENT_SPOT[1]), "click", "3")
    xs.send_wm_delete(s.server.display, stats.window)
    wait_statistics_hidden(s, "the statistics window to go on its close box")
    assert s.program.alive(), "closing the statistics window ended the program"
    # The keyboard is back in the main window.
    open_from_context_menu(s, "key", "Menu")
    s.server.keys("Escape")
    wait_statistics_hidden(s, "the statistics window to go on Escape again")

    # Closing the main window during a run, with the statistics window open, ends the program
    # once the run is over.
    set_speed_by_keys(s, "Home", *["Down"] * 10)  # 100 ms a step
    s.server.keys("Return", "F2")
    StatisticsWindow(s)
    s.program.request_close()
    code = s.program.wait_for_exit(RUN_TIMEOUT)
    assert code == 0, f"exit status {code} after closing during a run"
    # The program wrote nothing beside its pictures; the log is the harness's.
    left = sorted(os.listdir(s.program.cwd))
    assert left == ["Tamselspiel", "program.log"], f"files in the program's folder: {left}"
    assert sorted(os.listdir(os.path.join(s.program.cwd, "Tamselspiel"))) == sorted(
        os.listdir(s.args.pictures)
    )


def running_line(chart, color):
    """The rows of the running-share chart where a line of that colour is drawn, by column, from
    the left."""
    color = bytes(color)
    rows = {}
    for y in range(chart.height):
        for x in range(chart.width):
            i = (y * chart.width + x) * 3
            if chart.data[i : i + 3] == color:
                rows.setdefault(x, []).append(y)
    return rows


def empty_clipboard(s):
    """xclip stays behind to hold the empty selection, so its output must go nowhere."""
    subprocess.run(["xclip", "-selection", "clipboard", "-i", "/dev/null"], env=s.server.env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=10)


def clipboard(s, what):
    """The clipboard's text once it holds something; the case empties it before."""
    return xs.poll(
        lambda: s.server.run("xclip", "-selection", "clipboard", "-o", check=False).stdout,
        10,
        what,
    ).split("\n")


def case_statistics_cards(s):
    """Another number of cards: Escape closes the list of cards and leaves the window; the list
    then picks 5, "Simulieren" adds 1 000 runs of 5 cards, and "Kopieren" gives the harness's own
    runs of 5 cards, their exact distribution with its rows of 0 to 3 and 5 matches, and the share
    without a match after 1, 10, 100 and 1 000 runs, with the played cells empty. The
    running-share chart ends its line near the exact share.
    "Warum 1/e?" opens its window, whose "Kopieren" gives the exact counts the harness works out;
    Escape closes it, back to the statistics window, which Escape closes in turn."""
    s.server.keys("F2")
    stats = StatisticsWindow(s)
    cards, runs = 5, 1000
    # The size of the simulation with the keys on the first control, the cards from their list.
    # Escape in the open list closes the list, not the window.
    s.server.keys("Home", "Down", "Down")
    stats.click(prog.CARDS_LIST)
    xs.poll(s.program.menus, 10, "the list of cards to open")
    s.server.keys("Escape")
    xs.poll(lambda: not s.program.menus(), 10, "the list of cards to close on Escape")
    assert s.server.windows(prog.STATISTICS_TITLE) == [stats.window], "Escape closed the window"
    s.server.keys("alt+Down")
    xs.poll(s.program.menus, 10, "the list of cards to open again")
    s.server.keys("Home", *["Down"] * (cards - 1), "Return")
    xs.poll(lambda: not s.program.menus(), 10, "the list of cards to close")
    stats.click(prog.SIMULATE_BUTTON)
    matches = simulated_matches(runs, cards=cards)
    expected = Counter(matches)
    exact = exact_distribution(cards)

    def settled_line():
        chart = stats.rect(prog.RUNNING_CHART)
        s.last_image = s.server.screenshot(chart)
        simulated = running_line(s.last_image, BAR_COLORS["Simulated"])
        exact_rows = running_line(s.last_image, BAR_COLORS["Exact"])
        return simulated and exact_rows and (simulated, exact_rows)

    simulated, exact_rows = s.poll(settled_line, 10, "the simulated runs' line in the chart")
    # The line runs from the left of the plot to its right, where 1 000 runs stand, and ends
    # within a few pixels of the exact share: 1 000 runs differ from it by a few percent.
    last = max(simulated)
    exact_y = Counter(y for ys in exact_rows.values() for y in ys).most_common(1)[0][0]
    assert last > prog.RUNNING_CHART[2] * 3 // 4, f"the line ends at x = {last}"
    assert min(abs(y - exact_y) for y in simulated[last]) <= 10, (simulated[last], exact_y)

    empty_clipboard(s)
    stats.click(prog.COPY_BUTTON)
    copied = clipboard(s, "the statistics on the clipboard")
    check_copied_summary(copied, cards, expected, exact, played="")
    distribution = copied_distribution(expected, exact, cards)
    assert copied[6 : 7 + len(distribution)] == [""] + distribution, copied[6:]
    assert copied[7 + len(distribution) :] == [""] + copied_running_share(matches, exact) + [
        ""
    ], copied[7 + len(distribution) :]

    stats.click(prog.WHY_BUTTON)
    why = s.poll(lambda: s.server.windows(prog.WHY_TITLE), 10, "the window Warum 1/e?")[0]
    empty_clipboard(s)
    x, y = s.program.client_origin(why)
    button = prog.WHY_COPY_BUTTON
    s.server.click(x + button[0] + button[2] // 2, y + button[1] + button[3] // 2)
    copied = clipboard(s, "the exact counts on the clipboard")
    assert copied == no_match_table() + [""], copied
    s.server.keys("Escape")
    s.poll(lambda: not s.server.windows(prog.WHY_TITLE), 10, "Warum 1/e? to go on Escape")
    # The keyboard is back in the statistics window, where Escape closes it in turn.
    s.server.keys("Escape")
    wait_statistics_hidden(s, "the statistics window to go on Escape")
    s.no_error_box()


def check_version(command, env, version):
    done = subprocess.run(
        [*command, "--version"], env=env, capture_output=True, text=True, timeout=20
    )
    answer = (done.returncode, done.stdout, done.stderr)
    assert answer == (0, f"quendravo {version}\n", ""), f"--version: {answer}"


def run_and_close(s):
    """An installed program finds its pictures: an unshuffled two-stack run at the fastest pace
    counts 32 without an error box. Then the window is closed."""
    set_speed_by_keys(s, "Home")
    s.server.keys("Return")
    s.wait_run_end()
    count = CountLabel(s.last_image)
    assert count.glyphs == 2, f"count label after an unshuffled run: {count}"
    s.no_error_box()
    s.program.request_close()


def case_install(args):
    """Installs the build into a fresh prefix and starts the program as its menu entry does, from
    an unrelated folder and from one with pictures of its own."""
    prefix = tempfile.mkdtemp(prefix="quendravo-prefix-")
    elsewhere = tempfile.mkdtemp(prefix="quendravo-cwd-")
    mine = tempfile.mkdtemp(prefix="quendravo-own-")
    try:
        subprocess.run(
            [args.cmake, "--install", args.build, "--prefix", prefix],
            check=True,
            stdout=subprocess.DEVNULL,
        )
        desktop = os.path.join(prefix, f"share/applications/{APP_ID}.desktop")
        expected = [
            "bin/quendravo",
            "libexec/quendravo/quendravo",
            "share/quendravo/Tamselspiel/leer1.jpg",
            "share/quendravo/Tamselspiel/herz_koenig.jpg",
            f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
            f"share/applications/{APP_ID}.desktop",
            f"share/metainfo/{APP_ID}.metainfo.xml",
            "share/man/man1/quendravo.1.gz",
        ]
        for path in expected:
            assert os.path.isfile(os.path.join(prefix, path)), f"not installed: {path}"
        assert os.access(os.path.join(prefix, "bin/quendravo"), os.X_OK)
        # The launcher hands its arguments on.
        check_version([os.path.join(prefix, "bin/quendravo")], os.environ, args.project_version)
        pictures = os.listdir(os.path.join(prefix, "share/quendravo/Tamselspiel"))
        assert len([p for p in pictures if p.endswith(".jpg")]) == 36, pictures
        if shutil.which("rsvg-convert"):
            for size in (16, 22, 24, 32, 48, 64, 128, 256):
                png = os.path.join(prefix, f"share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png")
                with open(png, "rb") as f:
                    head = f.read(24)
                assert head[:8] == b"\x89PNG\r\n\x1a\n", png
                width = int.from_bytes(head[16:20], "big")
                height = int.from_bytes(head[20:24], "big")
                assert (width, height) == (size, size), f"{png} is {width}x{height}"

        check = subprocess.run(
            ["desktop-file-validate", desktop], capture_output=True, text=True
        )
        complaints = [l for l in check.stdout.splitlines() if ": error:" in l or ": warning:" in l]
        assert check.returncode == 0 and not complaints, check.stdout + check.stderr
        with open(desktop, encoding="utf-8") as f:
            entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        assert entry["Exec"] == "quendravo" and entry["Icon"] == APP_ID, entry

        # Started from an unrelated folder and through a symbolic link, as PATH or a menu might: the
        # installed pictures.
        link = os.path.join(elsewhere, "quendravo")
        os.symlink(os.path.join(prefix, "bin/quendravo"), link)
        args.pictures = os.path.join(prefix, "share/quendravo/Tamselspiel")
        s = Session(args, command=[link], cwd=elsewhere)
        try:
            run_and_close(s)
            assert s.program.wait_for_exit(EXIT_TIMEOUT) == 0
        except BaseException:
            s.fail_artifacts("install")
            raise
        finally:
            s.close()

        # Started from a folder with pictures of its own, the name in another case: those, which
        # here lack the last card of an unshuffled run.
        own = os.path.join(mine, "tamselspiel")
        shutil.copytree(args.pictures, own)
        os.remove(os.path.join(own, "sch_bube.jpg"))
        s = Session(args, command=[os.path.join(prefix, "bin/quendravo")], cwd=mine)
        try:
            set_speed_by_keys(s, "Home")
            s.server.keys("Return")
            xs.poll(lambda: s.server.windows("quendravo"), RUN_TIMEOUT, "the error box")
            box = s.message_box()
            missing = "Datei Tamselspiel\\sch_bube.jpg kann nicht geöffnet werden."
            assert box == ("quendravo", missing, ["OK"]), f"own pictures not shown: {box}"
            s.server.keys("Return")
            s.program.request_close()
            assert s.program.wait_for_exit(EXIT_TIMEOUT) == 0
        except BaseException:
            s.fail_artifacts("install-own-pictures")
            raise
        finally:
            s.close()
    finally:
        shutil.rmtree(prefix, ignore_errors=True)
        shutil.rmtree(elsewhere, ignore_errors=True)
        shutil.rmtree(mine, ignore_errors=True)


def case_installed_system(args):
    """The package installed into the system at --root (by scripts/check-package), started in it
    from a folder without pictures, as its menu entry starts it: it shows those it came with."""
    args.pictures = os.path.join(args.root, "usr/share/quendravo/Tamselspiel")
    command = [shutil.which("chroot"), args.root, "/usr/bin/quendravo"]
    s = Session(args, command=command, cwd=tempfile.mkdtemp(prefix="quendravo-cwd-"))
    try:
        run_and_close(s)
        assert s.program.wait_for_exit(EXIT_TIMEOUT) == 0
    except BaseException:
        s.fail_artifacts("installed-system")
        raise
    finally:
        s.close()
        shutil.rmtree(s.program.cwd, ignore_errors=True)


def case_windows_install(args):
    """Makes the installer from the Windows program and the picture set with the project's
    script, installs it silently into a private Wine prefix, starts the program from its Start
    menu entry, which must start it in its own folder, and uninstalls it again."""
    work = tempfile.mkdtemp(prefix="quendravo-setup-")
    args.prefix_copy = wn.WinePrefix(args.wine_prefix).private_copy()
    env = wn.wine_env(os.environ, args.prefix_copy)
    env.pop("DISPLAY", None)  # a silent installer shows nothing
    drive = os.path.join(args.prefix_copy, "drive_c")
    folder = os.path.join(drive, "Program Files", "Quendravo")
    shortcut = "ProgramData/Microsoft/Windows/Start Menu/Programs/Quendravo Problem.lnk"
    key = "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Quendravo]"

    def registered():
        with open(os.path.join(args.prefix_copy, "system.reg"), encoding="utf-8") as f:
            return any(line.startswith(key) for line in f)

    def wine(*command):
        subprocess.run(
            [env["WINELOADER"], *command],
            env=env,
            check=True,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
            timeout=120,
        )
        # The uninstaller starts a copy of itself and returns at once; the registry reaches its
        # files when the wineserver ends.
        subprocess.run(["wineserver", "-w"], env=env, timeout=120)

    try:
        dist = os.path.join(work, "dist")
        os.makedirs(dist)
        shutil.copy(args.program, os.path.join(dist, "quendravo.exe"))
        shutil.copytree(args.pictures, os.path.join(dist, "Tamselspiel"))
        setup = os.path.join(work, "quendravo-setup.exe")
        subprocess.run(
            ["makensis", "-V2", "-INPUTCHARSET", "UTF8", f"-DDIST={dist}",
             f"-DVERSION={args.project_version}", f"-DOUTFILE={setup}",
             os.path.join(ROOT, "packaging/windows/quendravo.nsi")],
            check=True,
            stdout=subprocess.DEVNULL,
        )
        check_version_resource(env, args.version_reader, "Z:" + setup.replace("/", "\\"),
                               args.project_version)
        wine(setup, "/S")
        assert os.path.isfile(os.path.join(folder, "quendravo.exe")), os.listdir(drive)
        assert os.path.isfile(os.path.join(folder, "uninstall.exe"))
        pictures = os.listdir(os.path.join(folder, "Tamselspiel"))
        assert sorted(pictures) == sorted(os.listdir(args.pictures)), pictures
        assert os.path.isfile(os.path.join(drive, shortcut)), "no Start menu entry"
        assert registered(), "no uninstaller registered"

        # Started from a folder without pictures: only the shortcut's working folder has them.
        elsewhere = os.path.join(work, "elsewhere")
        os.makedirs(elsewhere)
        args.launcher = True
        s = Session(args, command=["start", "C:/" + shortcut], cwd=elsewhere)
        try:
            run_and_close(s)
            s.program.wait_for_exit(EXIT_TIMEOUT)  # start tells nothing of the exit status
        except BaseException:
            s.fail_artifacts("windows-install")
            raise
        finally:
            s.close()

        wine("C:/Program Files/Quendravo/uninstall.exe", "/S")
        assert not os.path.exists(folder), os.listdir(folder)
        assert not os.path.exists(os.path.join(drive, shortcut)), "the Start menu entry stayed"
        assert not registered(), "the uninstaller is still registered"
        # The uninstaller ran from a copy of itself in a temporary folder, which cannot go while
        # it runs: it goes at the next start of Windows.
        wine("wineboot", "--restart")
        left = glob.glob(os.path.join(drive, "users", "*", "**", "~nsu*.tmp"), recursive=True)
        assert not left, f"the uninstaller's temporary folder stayed after a restart: {left}"
    finally:
        wn.stop_wineserver(env)
        shutil.rmtree(args.prefix_copy, ignore_errors=True)
        shutil.rmtree(work, ignore_errors=True)


def windows_version(version):
    """A version as Windows counts it, in four numbers: 1.0 is 1.0.0.0."""
    return ".".join((version.split(".") + ["0"] * 4)[:4])


def check_version_resource(env, reader, path, version):
    """The version that the Explorer shows in an executable's properties, read by reader
    (tests/wine/read_version.cpp) in the Wine prefix of env."""
    numbers, *texts = wn.run_tool(env, reader, path).splitlines()
    texts = dict(line.split("=", 1) for line in texts)
    names = ("ProductName", "ProductVersion", "FileVersion")
    shown = (numbers, *(texts.get(name) for name in names))
    expected = (windows_version(version), "Quendravo Problem", version, version)
    assert shown == expected, f"{path} shows version {shown}"


def case_msi_install(args):
    """Makes the Windows Installer package with the project's script and installs it silently,
    per machine, into a private Wine prefix; starts the program as its Start menu entry does and
    counts a run; lets a newer version replace it; and uninstalls that, leaving nothing behind."""
    work = tempfile.mkdtemp(prefix="quendravo-msi-")
    args.prefix_copy = wn.WinePrefix(args.wine_prefix).private_copy()
    env = wn.wine_env(os.environ, args.prefix_copy)
    env.pop("DISPLAY", None)  # a silent installation shows nothing
    drive = os.path.join(args.prefix_copy, "drive_c")
    folder = r"C:\Program Files\Quendravo"
    uninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
    # Windows puts a per-machine Start menu entry into the Start menu of all users; Wine's
    # msiexec puts it into the installing user's.
    start_menus = ("ProgramData", os.path.join("users", "*", "AppData", "Roaming"))
    shortcut_name = os.path.join("Microsoft", "Windows", "Start Menu", "Programs",
                                 "Quendravo Problem.lnk")

    def msiexec(*command):
        subprocess.run([env["WINELOADER"], "msiexec", *command, "/qn"], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        subprocess.run(["wineserver", "-w"], env=env, timeout=120)

    def installed_apps():
        """The versions of the entries named like the program under the machine's installed apps."""
        return [values.get("DisplayVersion")
                for key, values in wn.registry_values(args.prefix_copy).items()
                if key.startswith(uninstall) and values.get("DisplayName") == "Quendravo Problem"]

    def prefix_state():
        files = {os.path.relpath(os.path.join(d, name), drive)
                 for d, dirs, names in os.walk(drive) for name in dirs + names}
        keys = {(hive, key) for hive in ("system.reg", "user.reg")
                for key in wn.registry_values(args.prefix_copy, hive)}
        return files, keys

    def make_msi(version):
        out = os.path.join(work, version, "quendravo.msi")
        os.makedirs(os.path.dirname(out))
        subprocess.run([os.path.join(ROOT, "packaging/windows/make-msi"), dist, version, out],
                       check=True, stdout=subprocess.DEVNULL)
        return "Z:" + out.replace("/", "\\")

    try:
        dist = os.path.join(work, "dist")
        os.makedirs(dist)
        shutil.copy(args.program, os.path.join(dist, "quendravo.exe"))
        shutil.copytree(args.pictures, os.path.join(dist, "Tamselspiel"))
        # A newer version: the third of the numbers that Windows Installer compares, one up.
        numbers = (args.project_version.split(".") + ["0", "0"])[:3]
        newer_version = ".".join(numbers[:2] + [str(int(numbers[2]) + 1)])
        package, newer = make_msi(args.project_version), make_msi(newer_version)
        files_before, keys_before = prefix_state()

        msiexec("/i", package)
        installed = wn.unix_path(args.prefix_copy, folder)
        pictures = os.listdir(os.path.join(installed, "Tamselspiel"))
        assert sorted(pictures) == sorted(os.listdir(args.pictures)), pictures
        assert installed_apps() == [args.project_version], installed_apps()
        check_version_resource(env, args.version_reader, folder + r"\quendravo.exe",
                               args.project_version)
        shortcuts = [path for menu in start_menus
                     for path in glob.glob(os.path.join(drive, menu, shortcut_name))]
        assert len(shortcuts) == 1, f"Start menu entries: {shortcuts}"
        target, working = wn.read_shortcut(shortcuts[0])
        shown = (target, working.rstrip("\\"))
        assert shown == (folder + r"\quendravo.exe", folder), f"the entry starts {shown}"

        # Started as the entry starts it: the pictures are only in its working folder.
        s = Session(args, command=[target], cwd=wn.unix_path(args.prefix_copy, working),
                    log_dir=work)
        try:
            case_keyboard(s)
            s.program.request_close()
            assert s.program.wait_for_exit(EXIT_TIMEOUT) == 0
        except BaseException:
            s.fail_artifacts("msi-install")
            raise
        finally:
            s.close()

        msiexec("/i", newer)
        assert installed_apps() == [newer_version], f"after the upgrade: {installed_apps()}"
        assert os.path.isfile(os.path.join(installed, "quendravo.exe"))

        msiexec("/x", newer)
        files_after, keys_after = prefix_state()
        # Windows Installer keeps its own folder and the keys that hold every product's; nothing
        # that names this one may stay.
        left = files_after - files_before - {"windows/Installer"}
        assert not left, f"left after uninstalling: {sorted(left)}"
        ours = re.compile(r"[0-9A-F]{32}|\{[0-9A-F-]{36}\}")
        left = [key for key in keys_after - keys_before if ours.search(key[1])]
        assert not left, f"registry keys left after uninstalling: {left}"
    finally:
        wn.stop_wineserver(env)
        shutil.rmtree(args.prefix_copy, ignore_errors=True)
        shutil.rmtree(work, ignore_errors=True)


# --- zoom ---------------------------------------------------------------------------------------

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


CASES = {
    "window": case_window,
    "keyboard": case_keyboard,
    "close-during-run": case_close_during_run,
    "close-when-idle": case_close_when_idle,
    "keys-after-error-box": case_keys_after_error_box,
    "error-boxes": case_error_boxes,
    "focus-cue": case_focus_cue,
    "close-box": case_close_box,
    "scaled": case_scaled,
    "small-font": case_small_font,
    "statistics": case_statistics,
    "statistics-cards": case_statistics_cards,
    "hostile-pictures": case_hostile_pictures,
    "zoom": case_zoom,
}
# What only the Windows build offers.
WINDOWS_CASES = {"accessibility": case_accessibility, "assistive": case_assistive}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument(
        "case",
        choices=sorted(CASES)
        + sorted(WINDOWS_CASES)
        + ["install", "installed-system", "windows-install", "msi-install", "no-display"]
        + ["announce", "all"],
    )
    parser.add_argument("--managed", action="store_true", help="with a window manager")
    parser.add_argument("--dpi", type=int, help="the screen's resolution, as Xft.dpi sets it")
    parser.add_argument("--fonts", help="a fontconfig file for the program")
    parser.add_argument("--program")
    parser.add_argument("--pictures")
    parser.add_argument("--build")
    parser.add_argument("--root", help="a system the package was installed into")
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--project-version", help="the version the program must report")
    parser.add_argument("--artifacts")
    parser.add_argument("--wine-prefix", help="run the Windows program, under Wine, from here")
    parser.add_argument("--box-reader", help="the Windows program that reads a message box")
    parser.add_argument("--msaa-reader", help="the Windows program that reads what MSAA serves")
    parser.add_argument("--scroll-reader", help="the Windows program that reads scroll bars")
    parser.add_argument("--label-widener", help="the Windows program that widens the labels")
    parser.add_argument("--version-reader", help="the Windows program that reads a file's version")
    args = parser.parse_args()

    started = time.monotonic()
    if args.case == "install":
        case_install(args)
    elif args.case == "installed-system":
        case_installed_system(args)
    elif args.case == "windows-install":
        case_windows_install(args)
    elif args.case == "msi-install":
        case_msi_install(args)
    elif args.case == "no-display":
        case_no_display(args)
    elif args.case == "announce":
        case_announce(args)
    else:
        for name in sorted(CASES) if args.case == "all" else [args.case]:
            s = Session(args)
            try:
                {**CASES, **WINDOWS_CASES}[name](s)
            except BaseException:
                s.fail_artifacts(name)
                raise
            finally:
                s.close()
            print(f"{name}: passed")
    print(f"{args.case}: passed in {time.monotonic() - started:.1f} s")


if __name__ == "__main__":
    main()
