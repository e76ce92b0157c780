"""The statistics window and "Warum 1/e?": opened and closed every way, their charts and what
"Kopieren" copies, against what the harness works out on its own."""

import os
import subprocess
from collections import Counter
from fractions import Fraction

import harness.program as prog
import harness.xserver as xs
from harness.readings import chart_bars, chart_base, running_line
from harness.references import (BAR_COLORS, copied_distribution, copied_running_share,
                                exact_distribution, grouped, no_match_table, percent,
                                simulated_matches)
from harness.session import RUN_TIMEOUT, StatisticsWindow, set_speed_by_keys


def wait_statistics_hidden(s, what):
    s.poll(lambda: not s.server.windows(prog.STATISTICS_TITLE), 10, what)


def open_from_context_menu(s, *opening):
    """Opens the main window's context menu with the given input and takes its one item."""
    s.server.run("xdotool", *opening)
    s.poll(s.program.menus, 10, "the context menu to open")
    # The menu has the keyboard while it is open: the first Down picks the item.
    s.server.keys("Down", "Return")
    return StatisticsWindow(s)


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
