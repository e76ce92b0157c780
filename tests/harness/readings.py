"""What the program's windows show, read from their pixels: the count label's glyphs, and the bars
and lines of the statistics window's charts."""

from collections import Counter

from . import program as prog
from .references import BAR_COLORS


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
