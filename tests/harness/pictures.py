"""What the program's picture boxes show, and how the harness tells which picture that is: the
picture set's names read from the program's own catalogue, screenshots as RGB pictures, and every
picture of the set as a box shows it.
"""

import operator
import os
import re
import subprocess

# The size the window lays a picture box out at.
BOX = (137, 209)


def _catalogue():
    """The file stems of the cards in code order, and of the pile pictures, read from the
    program's one catalogue so that the harness never keeps a list of its own."""
    header = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../cards/CardCatalogue.h")
    with open(header, encoding="utf-8") as f:
        text = f.read()
    cards = re.findall(r'\{\d+, TSuit::\w+, TRank::\w+, "(\w+)"', text)
    piles = re.findall(r'\{TPileState::\w+, "(\w+)"', text)
    if len(cards) != 32 or len(piles) != 4:
        raise RuntimeError(f"cannot read the catalogue in {header}")
    return cards, piles


CARD_NAMES, PILE_NAMES = _catalogue()


class Image:
    """An RGB picture, 8 bits per channel, rows top to bottom."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    @staticmethod
    def from_ppm(raw):
        # P6 header: magic, width, height, maxval, each separated by whitespace (no comments from
        # ImageMagick), then one whitespace byte and the samples.
        fields, pos = [], 0
        while len(fields) < 4:
            while raw[pos : pos + 1].isspace():
                pos += 1
            start = pos
            while not raw[pos : pos + 1].isspace():
                pos += 1
            fields.append(raw[start:pos])
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise ValueError("expected an 8-bit binary PPM")
        width, height = int(fields[1]), int(fields[2])
        data = raw[pos + 1 : pos + 1 + width * height * 3]
        if len(data) != width * height * 3:
            raise ValueError("truncated PPM")
        return Image(width, height, data)

    def crop(self, rect):
        x, y, w, h = rect
        if x < 0 or y < 0 or x + w > self.width or y + h > self.height:
            raise ValueError(f"{rect} lies outside a {self.width}x{self.height} picture")
        rows = [
            self.data[((y + row) * self.width + x) * 3 : ((y + row) * self.width + x + w) * 3]
            for row in range(h)
        ]
        return Image(w, h, b"".join(rows))

    def pixels(self):
        d = self.data
        return zip(d[0::3], d[1::3], d[2::3])

    def mean(self):
        n = self.width * self.height
        return tuple(sum(self.data[c::3]) / n for c in range(3))

    def rows(self, step):
        stride = self.width * 3
        rows = range(0, self.height, step)
        return b"".join(self.data[y * stride : (y + 1) * stride] for y in rows)

    def mean_abs_diff(self, other, row_step=1):
        """Mean absolute difference per sample, 0 (equal) to 1 (black against white), over every
        row_step-th row."""
        if (self.width, self.height) != (other.width, other.height):
            raise ValueError("sizes differ")
        if row_step == 1:
            a, b = self.data, other.data
        else:
            a, b = self.rows(row_step), other.rows(row_step)
        return sum(map(abs, map(operator.sub, a, b))) / (255 * len(a))

    def fraction(self, predicate):
        n = self.width * self.height
        return sum(1 for p in self.pixels() if predicate(p)) / n

    def ink_columns(self, background, threshold=60):
        """Columns that hold a pixel far from background: the horizontal extent of what is drawn."""
        columns = []
        for x in range(self.width):
            for y in range(self.height):
                i = (y * self.width + x) * 3
                if sum(abs(self.data[i + c] - background[c]) for c in range(3)) > threshold:
                    columns.append(x)
                    break
        return columns

    def save(self, path):
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.width, self.height) + self.data)


def load_picture(path, size):
    """A picture file as the window shows it in a box of the given size: stretched to fill it."""
    raw = subprocess.run(
        ["convert", path, "-resize", f"{size[0]}x{size[1]}!", "-depth", "8", "ppm:-"],
        check=True,
        capture_output=True,
    ).stdout
    return Image.from_ppm(raw)


class References:
    """Every picture of the set as a 137 x 209 box shows it, to tell which one a box shows."""

    def __init__(self, picture_dir, size=BOX):
        self.pictures = {
            name: load_picture(os.path.join(picture_dir, name + ".jpg"), size)
            for name in CARD_NAMES + PILE_NAMES
        }

    def closest(self, region):
        """(name, difference, runner-up difference) of the picture nearest to what region shows.
        Every fourth row tells the pictures of the set apart well enough, at a quarter the cost."""
        scored = sorted((region.mean_abs_diff(p, 4), n) for n, p in self.pictures.items())
        return scored[0][1], scored[0][0], scored[1][0]

    def shows(self, region, name, tolerance=0.04):
        return region.mean_abs_diff(self.pictures[name]) < tolerance
