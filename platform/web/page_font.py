"""Writes the face the page carries, as a fragment for the page's head:

    page_font.py REGULAR.ttf BOLD.ttf OUTPUT

Every engine then draws and measures the window's text in the same face, whatever fonts the
system has. What is left to differ is how an engine rounds the face's ascent and descent (Chromium
to the nearest pixel, Firefox up), so the fragment also states the face's vertical metrics, from
which the page counts a line's height itself.

Only the characters a window can show are kept: Latin-1 and the punctuation a German text uses.
"""

import base64
import io
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Liberation Sans"
CHARACTERS = ("U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030,U+2039-203A,U+20AC,U+2212")


def woff2(path):
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    font = TTFont(path)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(CHARACTERS))
    subsetter.subset(font)
    out = io.BytesIO()
    font.flavor = "woff2"
    font.save(out)
    return font, base64.b64encode(out.getvalue()).decode("ascii")


def main():
    regular, bold, output = sys.argv[1:4]
    faces = []
    for path, weight in ((regular, "normal"), (bold, "bold")):
        font, data = woff2(path)
        faces.append(f'@font-face {{ font-family: "{FAMILY}"; font-weight: {weight}; '
                     f'src: url(data:font/woff2;base64,{data}) format("woff2"); }}')
        if weight == "normal":
            # Browsers take a face's line metrics from hhea where the typographic ones are not
            # marked for use, as here.
            metrics = (font["head"].unitsPerEm, font["hhea"].ascent, -font["hhea"].descent)
    with open(output, "w", encoding="ascii") as out:
        out.write("<style>\n" + "\n".join(faces) + "\n</style>\n")
        out.write("<script>var PageFontMetrics = {unitsPerEm: %d, ascent: %d, descent: %d};"
                  "</script>\n" % metrics)


if __name__ == "__main__":
    main()
