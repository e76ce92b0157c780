"""What the program must show, worked out here on our own from the rules and the program's own
sources, never read from the program: the error boxes' codes, the chart's colours, the
simulation's runs, the exact distribution and the tables as "Kopieren" copies them."""

import os
import re
from fractions import Fraction
from math import factorial

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def jpeg_message_code(name):
    """The number the error boxes show for one of the decoder's named codes (JpegError in
    platform/jpeg/JpegDecoder.h), which the decoder's build pins to libjpeg's own."""
    header = os.path.join(ROOT, "platform", "jpeg", "JpegDecoder.h")
    with open(header, encoding="utf-8") as f:
        return int(re.search(r"\b%s = (\d+)," % name, f.read()).group(1))


def _bar_colors():
    """The chart's colours by series, read from the program's chart so that the harness keeps no
    copy of its own."""
    header = os.path.join(ROOT, "app", "MatchChart.h")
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
