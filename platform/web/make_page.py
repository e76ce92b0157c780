"""Writes the page: one HTML file that needs nothing beside it.

    make_page.py SHELL SCRIPT CODE FONT VERSION OUTPUT

SHELL is the page's frame, whose placeholders take the program's version, the face (FONT, a
fragment of its head), the program's WebAssembly code (CODE, as base64 text in an element of its
own) and its script (SCRIPT). The code is not a literal in the script, as emscripten's single-file output has it:
WebKit takes most of a second to parse a script of 2.5 MB, and an element's text costs little.
"""

import base64
import sys


def main():
    shell, script, code, font, version, output = sys.argv[1:7]
    with open(shell, encoding="utf-8") as f:
        page = f.read()
    with open(script, encoding="utf-8") as f:
        program = f.read()
    if "</script" in program:
        sys.exit(f"{script} holds </script, which would end the page's script early")
    with open(code, "rb") as f:
        encoded = base64.b64encode(f.read()).decode("ascii")
    with open(font, encoding="ascii") as f:
        face = f.read()
    for placeholder, text in (("{{{ VERSION }}}", version), ("{{{ FONT }}}", face),
                              ("{{{ CODE }}}", encoded),
                              ("{{{ SCRIPT }}}", "<script>\n" + program + "\n</script>")):
        if placeholder not in page:
            sys.exit(f"{shell} has no {placeholder}")
        page = page.replace(placeholder, text)
    with open(output, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
