"""The program's page in three browser engines (chromium, Firefox, WebKitGTK), driven as a person
would use it: opened from file:// with every network request sent nowhere, as from a USB stick in a
classroom.

    web.py CASE --engine ENGINE --page quendravo.html --pictures DIR --artifacts DIR

Run with /usr/bin/python3, where Debian's python3-selenium and python3-websocket live. Each case
starts a browser of its own (engines.py) with a profile in a temporary folder, and leaves a
screenshot in DIR when it fails. Controls are named by script expressions the page evaluates
(PRELUDE), and input arrives at viewport coordinates, the same way in every engine.
"""

import argparse
import base64
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engines  # noqa: E402
import harness.contrast as contrast  # noqa: E402
import harness.pictures as pictures  # noqa: E402
import harness.program as prog  # noqa: E402
from engines import poll  # noqa: E402,F401
from harness.corruption import spoil_decoding  # noqa: E402
from harness.references import jpeg_message_code  # noqa: E402
from engines import Keys, Unsupported  # noqa: E402

# What every script of a case may name the page's parts by.
PRELUDE = """
const windows = () => Array.from(document.querySelectorAll('section.window'));
const main = () => windows()[0];
// A button by its text with white space normalised, as XPath's normalize-space() does.
const spaced = e => e.textContent.replace(/[ \\t\\r\\n]+/g, ' ').trim();
const button = (caption, scope = main()) =>
  Array.from(scope.querySelectorAll('button')).find(b => spaced(b) === caption);
const slider = () => main().querySelector('.scrollbar');
// What assistive technology reads and sets of the speed control.
const speed = () => main().querySelector('input[type=range]');
const boxes = () => Array.from(main().querySelectorAll('canvas[role=img]'));
const count = () => main().querySelectorAll('.label')[3];
const displayed = e =>
  !!e && e.getClientRects().length > 0 && getComputedStyle(e).visibility != 'hidden';
// What a reader sees of an element: nothing if it is not displayed.
const text = e => displayed(e) ? e.innerText.trim() : '';
"""

MAIN = "main()"
STATISTICS = "windows()[1]"
WHY = "windows()[2]"
SLIDER = "slider()"


def button(caption):
    """The main window's button of that caption, as a script names it."""
    return f"button({json.dumps(caption)})"


def picture_box(index):
    """The main window's picture box of that index, as a script names it."""
    return f"boxes()[{index}]"


MAIN_CONTROLS = {
    "Image1": (picture_box(0), prog.IMAGE1),
    "Image2": (picture_box(1), prog.IMAGE2),
    "Image3": (picture_box(2), prog.IMAGE3),
    "Image4": (picture_box(3), prog.IMAGE4),
    "Stapel 1 mischen": (button("Stapel 1 mischen"), prog.BUTTON2),
    "Stapel 2 mischen": (button("Stapel 2 mischen"), prog.BUTTON3),
    "Stapel 1 aufblättern": (button("Stapel 1 aufblättern"), prog.BUTTON4),
    "Stapel 2 aufblättern": (button("Stapel 2 aufblättern"), prog.BUTTON5),
    "Beide Stapel aufblättern": (button("Beide Stapel aufblättern"), prog.BUTTON1),
    "Geschwindigkeit": (SLIDER, prog.SCROLLBAR1),
}
TAB_ORDER = ["Beide Stapel aufblättern", "Geschwindigkeit", "Stapel 1 mischen",
             "Stapel 2 mischen", "Stapel 1 aufblättern", "Stapel 2 aufblättern"]
RUN_TIMEOUT = 30
# The labels as Chromium lays them out: they size themselves to their text.
LABELS = {"schnell": (63, 314, 60, 23), "Geschwindigkeit": (63, 379, 139, 23),
          "langsam": (63, 450, 72, 23)}

# Every change of a picture box's name, with its time: what the boxes showed, in order.
RECORDER = """
window.shown = [];
const boxes = Array.from(document.querySelectorAll('section.window canvas[role=img]'));
new MutationObserver(records => records.forEach(r => {
  const box = boxes.indexOf(r.target);
  if (box >= 0) window.shown.push([performance.now(), box, r.target.getAttribute('aria-label')]);
})).observe(document.body, {subtree: true, attributeFilter: ['aria-label']});
"""


# Counts every way the page could wake itself up, from before its own script runs; a case waits
# with the timer it keeps aside.
WAKE_COUNTER = """
window.wakes = 0;
window.uncountedTimeout = window.setTimeout.bind(window);
for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
  const original = window[name];
  window[name] = function (...args) { ++window.wakes; return original.apply(this, args); };
}
const post = MessagePort.prototype.postMessage;
MessagePort.prototype.postMessage = function (...args) {
  ++window.wakes;
  return post.apply(this, args);
};
"""

# A finger's pointer events, sent from script where the driver has no finger: a touch pointer
# stays with the element it went down on, and a tap ends in a click. The mouse's pointer id, as
# setPointerCapture refuses any pointer the browser does not know.
FINGER = """
const [points, tap] = arguments;
let target = null;
const fire = (type, [x, y], buttons) => {
  target = target || document.elementFromPoint(x, y);
  target.dispatchEvent(new PointerEvent(type, {
    pointerId: 1, pointerType: 'touch', isPrimary: true, clientX: x, clientY: y,
    button: type == 'pointermove' ? -1 : 0, buttons, bubbles: true, cancelable: true,
    composed: true}));
};
fire('pointerdown', points[0], 1);
for (const point of points.slice(1)) fire('pointermove', point, 1);
fire('pointerup', points[points.length - 1], 0);
if (tap) fire('click', points[0], 0);
"""


# What the page holds: its elements, its WebAssembly memory and, where the engine tells, its
# JavaScript heap. With a true argument, without the record of every picture change that the
# harness keeps in the page, and after a collection where the browser lets the page ask for one.
HOLDINGS = """
if (arguments[0]) {
  window.shown.length = 0;
  if (window.gc) gc();
}
return [document.getElementsByTagName('*').length, HEAP8.length,
        performance.memory ? performance.memory.usedJSHeapSize : null];"""


class Page:
    def __init__(self, browser, page, pictures):
        self.browser = browser
        self.pictures = pictures
        browser.preload(WAKE_COUNTER)
        # A start that failed by a known fault of the engine's own is made again, once, in a new
        # browser; any other failure, or a second one, is the case's.
        try:
            self._start(page)
        except Exception:
            if not browser.recover():
                raise
            self._start(page)

    def _start(self, page):
        self.browser.open(page)
        poll(lambda: self.js("return performance.getEntriesByName('window-painted').length"), 10,
             "the window's first paint")
        self.browser.js(RECORDER)

    def js(self, body, *args):
        return self.browser.js(PRELUDE + body, *args)

    def keys(self, *keys):
        self.browser.key(*keys)

    def centre(self, element):
        return self.js(f"const r = {element}.getBoundingClientRect();"
                       "return [r.left + r.width / 2, r.top + r.height / 2]")

    def click(self, element):
        """Clicks element where a person would: brought into view, at the middle of what shows
        of it, which must be the element and not something over it."""
        x, y, hit = self.js(f"""
            const e = {element};
            let r = e.getBoundingClientRect();
            if (r.top < 0 || r.left < 0 || r.bottom > innerHeight || r.right > innerWidth) {{
              e.scrollIntoView({{block: 'end', inline: 'nearest'}});
              r = e.getBoundingClientRect();
            }}
            const x = Math.floor((Math.max(r.left, 0) + Math.min(r.right, innerWidth)) / 2);
            const y = Math.floor((Math.max(r.top, 0) + Math.min(r.bottom, innerHeight)) / 2);
            const hit = document.elementFromPoint(x, y);
            return [x, y, e.contains(hit) || (hit && hit.outerHTML.slice(0, 80))];""")
        assert hit is True, f"{element} is covered by {hit}"
        self.browser.click(x, y)

    def statistics(self):
        """Waits for the statistics window, made when it is first asked for."""
        poll(lambda: self.js(f"return !!{STATISTICS}"), 5, "the statistics window to be made")

    def statistics_displayed(self):
        return self.js(f"return displayed({STATISTICS})")

    def count_text(self):
        return self.js("return count().firstChild.textContent")

    def news(self):
        return self.js("return count().querySelector('[aria-live]').textContent")

    def focused(self):
        return self.js("const e = document.activeElement;"
                       "return e.getAttribute('aria-label') || e.textContent.trim()")

    def back_tab(self):
        self.browser.chord(Keys.SHIFT, Keys.TAB)

    def screen(self):
        """The page as the engine shows it, in CSS pixels where the page is not scaled."""
        with tempfile.TemporaryDirectory() as folder:
            shot = os.path.join(folder, "screen.png")
            self.browser.screenshot(shot)
            raw = subprocess.run(["convert", shot, "-depth", "8", "ppm:-"], check=True,
                                 capture_output=True, timeout=30).stdout
        return pictures.Image.from_ppm(raw)

    def settled_screen(self, unlike=None):
        """The screen once it differs from unlike and then looks the same twice: an engine may hand
        over its screen before it has painted a change, and may paint it over more than one
        frame."""
        shots = [None]

        def settled():
            shot = self.screen()
            if unlike is not None and shot.data == unlike.data:
                return None
            same = shots[-1] is not None and shot.data == shots[-1].data
            shots.append(shot)
            return shot if same else None

        return poll(settled, 10, "the screen to change and settle")

    def focus_round(self, scope, look=True):
        """Tabs round the controls of scope, from the focused one, until the focus comes back to
        it: each control's name, its rectangle and (if look) the screen while it had the focus."""
        where = """const e = document.activeElement, r = e.getBoundingClientRect();
            return [e.getAttribute('aria-label') || e.textContent.trim(),
                    [r.left, r.top, r.width, r.height].map(Math.round)];"""
        first = self.js(where)
        seen = []
        while True:
            name, rect = self.js(where)
            shot = self.settled_screen(unlike=seen[-1][2] if seen else None) if look else None
            seen.append((name, rect, shot))
            self.keys(Keys.TAB)
            assert self.js(f"return {scope}.contains(document.activeElement)"), "Tab left " + scope
            if self.js(where) == first or len(seen) > 20:
                return seen

    def shown(self, box=None):
        return [s for s in self.js("return window.shown") if box is None or s[1] == box]

    def set_speed(self, key):
        self.click(SLIDER)
        self.keys(key)

    def error_box(self):
        return self.js("const d = document.querySelector('dialog[open]');"
                       "return d && [d.querySelector('.caption').textContent,"
                       " d.querySelector('p').textContent]")

    def within_client(self, element):
        return self.js(f"""
            const e = {element}, box = e.getBoundingClientRect();
            const client = e.closest('.extent').getBoundingClientRect();
            return [box.left - client.left, box.top - client.top, box.width, box.height];""")

    def scrolls(self, element):
        """Whether element, a window or a grid, shows more than fits and would need scrolling."""
        return self.js(f"""
            const e = {element}, client = e.querySelector('.client') || e;
            return client.scrollWidth > client.clientWidth ||
                   client.scrollHeight > client.clientHeight;""")

    def pixels(self, element):
        """A digest of what a canvas shows."""
        return self.js(f"""
            const c = {element}, d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let sum = 0;
            for (let i = 0; i < d.length; ++i) sum = (sum * 31 + d[i]) % 1000000007;
            return sum;""")

    def wait_for_runs(self, box, changes, start=0):
        """Until box has changed its picture changes times since shown() had start entries."""
        return poll(lambda: len(self.shown(box)[start:]) >= changes and self.shown(box)[start:],
                    RUN_TIMEOUT, f"{changes} pictures in box {box + 1}")


def case_window(p):
    """The window and its controls at their designed bounds, each with its role and name, all
    painted from file:// without one request to the network, and then quiet."""
    assert p.js(f"return [{MAIN}.offsetWidth, {MAIN}.offsetHeight]") == [653, 530]
    caption, labelled_by, caption_id = p.js(f"""
        const frame = {MAIN}, caption = frame.querySelector('.caption');
        return [text(caption), frame.getAttribute('aria-labelledby'), caption.id];""")
    assert caption == prog.WINDOW_TITLE
    assert labelled_by == caption_id
    version = p.js("return document.querySelector('meta[name=version]').content")
    assert version == p.version, f"the page says it is version {version}"
    for name, (element, designed) in MAIN_CONTROLS.items():
        assert p.within_client(element) == list(designed), f"{name}: {p.within_client(element)}"
    # The labels size themselves to their text as the engine draws it. WebKitGTK draws each letter
    # on a whole pixel, so its words come out up to a few pixels wider than Chromium's and
    # Firefox's, which place letters on fractions of a pixel.
    slack = 4 if p.browser.name == "webkit" else 1
    for caption, (x, y, width, height) in LABELS.items():
        placed, needed = p.js("""
            const label = Array.from(main().querySelectorAll('.label'))
                .find(l => l.firstChild.textContent === arguments[0]);
            const words = document.createRange();
            words.selectNodeContents(label.firstChild);
            return [label.getBoundingClientRect().width, words.getBoundingClientRect().width];""",
                              caption)
        at = p.within_client(f"Array.from(main().querySelectorAll('.label')).find("
                             f"l => l.firstChild.textContent === {json.dumps(caption)})")
        assert at[:2] == [x, y] and abs(at[3] - height) <= 1, f"{caption}: {at}"
        assert abs(at[2] - width) <= slack, f"{caption}: {at}"
        assert needed <= placed, f"{caption} is {needed} wide in a label of {placed}"
    assert not p.scrolls(MAIN), "the window scrolls at its designed size"
    assert p.js("return boxes().map(b => b.getAttribute('aria-label'))") == [
        "leer", "leer", "Stapel", "Stapel"]
    assert p.js("const s = speed(); return [s.getAttribute('aria-label'),"
                " s.getAttribute('aria-orientation'), s.min, s.max, s.value]"
                ) == ["Geschwindigkeit", "vertical", "0", "100", "50"]
    assert p.js("return count().querySelector('[aria-live]').getAttribute('aria-live')"
                ) == "polite"
    for box in range(4):
        assert p.js(f"const c = {picture_box(box)}, d = c.getContext('2d')"
                    ".getImageData(0, 0, c.width, c.height).data;"
                    "return d.some((v, i) => i % 4 == 3 && v > 0)"), "a box stayed blank"
    requests = p.js("return performance.getEntriesByType('resource').map(e => e.name)")
    assert requests == [], f"the page asked for {requests}"
    assert_quiet(p)


def assert_quiet(p):
    """Idle, the page sets no timer, posts no message and asks for no frame: it runs only when the
    user does something. One script looks before and after, as WebKit's driver sets a timer for
    each script it runs; WebKit counts from the end of the load, as it has no script before the
    page's own."""
    woke = p.browser.js_async("const before = window.wakes;"
                              "await new Promise(done => window.uncountedTimeout(done, 1000));"
                              "return window.wakes - before")
    assert woke == 0, f"the idle page woke itself up {woke} times"


def case_keyboard(p):
    """The keyboard alone: the focus starts on the first button and Tab goes round the window's
    controls, the speed control takes its keys with the desktop's steps, Return runs a command,
    F2 opens the statistics window and Escape closes it."""
    assert p.focused() == TAB_ORDER[0]
    for name in TAB_ORDER[1:] + TAB_ORDER[:1]:
        p.keys(Keys.TAB)
        assert p.focused() == name, f"Tab reached {p.focused()}, not {name}"
    p.back_tab()
    assert p.focused() == TAB_ORDER[-1], p.focused()
    p.click(SLIDER)
    for key, position in [(Keys.HOME, 0), (Keys.DOWN, 1), (Keys.PAGE_DOWN, 2), (Keys.END, 100),
                          (Keys.UP, 99), (Keys.PAGE_UP, 98), (Keys.HOME, 0)]:
        p.keys(key)
        assert p.js("return speed().value") == str(position), repr(key)
    p.back_tab()
    assert p.focused() == TAB_ORDER[0], p.focused()
    p.keys(Keys.RETURN)
    poll(lambda: p.news() == "32 Treffer", RUN_TIMEOUT, "the run's end")
    p.keys(Keys.F2)
    p.statistics()
    poll(p.statistics_displayed, 5, "the statistics window")
    assert p.js(f"return {STATISTICS}.contains(document.activeElement)")
    p.keys(Keys.ESCAPE)
    poll(lambda: not p.statistics_displayed(), 5, "the statistics window to close")
    assert p.focused() == TAB_ORDER[0]


def focus_problems(p, scope):
    """Tabs round the window scope twice, the second time measuring each control focused against
    the screen once the focus has gone on: what a keyboard user could not see."""
    background = p.js(f"return getComputedStyle({scope}).backgroundColor.match(/\\d+/g).map(Number)")
    p.focus_round(scope, look=False)
    seen = p.focus_round(scope)
    found = (
        contrast.focus_problem(name, after, focused, contrast.around(rect), rect[2:],
                               tuple(background[:3]))
        for (name, rect, focused), (_, _, after) in zip(seen, seen[1:] + seen[:1])
    )
    return [problem for problem in found if problem]


def case_focus(p):
    """Wherever the focus is, a keyboard user sees it: every control of both windows that Tab
    reaches changes by 3:1 or more over at least a one-pixel outline when it has the focus, and
    what changes stands 3:1 against the window around it."""
    problems = focus_problems(p, MAIN)
    p.keys(Keys.F2)
    p.statistics()
    poll(p.statistics_displayed, 5, "the statistics window")
    problems += focus_problems(p, STATISTICS)
    assert not problems, "focus hard to see:\n" + "\n".join(problems)


def case_counts(p):
    """Unshuffled stacks match at all 32 positions; shuffling each once from the start leaves
    one. Between the commands, the page is as quiet as after loading."""
    p.set_speed(Keys.HOME)
    p.click(button("Beide Stapel aufblättern"))
    poll(lambda: p.news() == "32 Treffer", RUN_TIMEOUT, "the first run's end")
    assert p.count_text() == "32"
    for stack, caption in [(2, "Stapel 1 mischen"), (3, "Stapel 2 mischen")]:
        start = len(p.shown(stack))
        p.click(button(caption))
        # Ten flickers, each to the empty picture and back.
        p.wait_for_runs(stack, 20, start)
    p.click(button("Beide Stapel aufblättern"))
    poll(lambda: p.news() == "1 Treffer", RUN_TIMEOUT, "the second run's end")
    assert p.count_text() == "1"
    assert_quiet(p)


def case_nested(p):
    """A shuffle started in a pause of a turn-up runs to its end first; the turn-up then goes on
    with the cards of the stack as the shuffle left it."""
    p.click(SLIDER)
    p.keys(Keys.HOME, *[Keys.DOWN] * 5)  # 50 ms a card
    p.click(button("Stapel 1 aufblättern"))
    p.wait_for_runs(0, 8)
    p.click(button("Stapel 1 mischen"))
    first = p.wait_for_runs(0, 33)  # 32 cards and the empty slot
    gaps = [b[0] - a[0] for a, b in zip(first, first[1:])]
    assert max(gaps) >= 2400, f"the turn-up went on during the shuffle: {max(gaps):.0f} ms"
    # The last card shown before the shuffle.
    shuffled_at = gaps.index(max(gaps))
    assert 7 <= shuffled_at < 31, f"the shuffle held the turn-up at card {shuffled_at + 1}"
    start = len(p.shown(0))
    p.click(button("Stapel 1 aufblättern"))
    second = p.wait_for_runs(0, 33, start)
    cards = [s[2] for s in first]
    again = [s[2] for s in second]
    assert cards[shuffled_at + 1:] == again[shuffled_at + 1:], "the rest came in the old order"
    assert cards[:shuffled_at + 1] != again[:shuffled_at + 1], "the shuffle changed nothing"


def case_error(p):
    """A picture that fails only when it is decoded, shown by a turn-up started in another's pause:
    the modal error box, captioned like the window and in the window's font, says what libjpeg
    says on the desktop, both turn-ups wait while it is open, and both go on to their ends once it
    is closed, the lower one past its own box."""
    folder = tempfile.mkdtemp(prefix="quendravo-pictures-")
    try:
        # The seventh card of an unshuffled stack, spoilt in the page's folder: the page refuses
        # such a file when it is chosen, so it comes in as one changed behind the program's back.
        path = os.path.join(folder, "herz_sieben.jpg")
        shutil.copy(os.path.join(p.pictures, "herz_sieben.jpg"), path)
        spoil_decoding(path)
        with open(path, "rb") as f:
            spoilt = base64.b64encode(f.read()).decode()
    finally:
        shutil.rmtree(folder)
    p.js("Module.FS_unlink('/Tamselspiel/herz_sieben.jpg');"
         "Module.FS_createDataFile('/Tamselspiel', 'herz_sieben.jpg',"
         " Uint8Array.from(atob(arguments[0]), c => c.charCodeAt(0)), true, true)", spoilt)
    p.click(SLIDER)
    p.keys(Keys.HOME, *[Keys.DOWN] * 20)  # 200 ms a card
    p.click(button("Stapel 2 aufblättern"))
    # Well before the seventh card, which would open a box that takes every click.
    p.wait_for_runs(1, 2)
    p.click(button("Stapel 1 aufblättern"))
    box = poll(p.error_box, 10, "the error box")
    assert box == ["quendravo", "JPEG-Fehler #%d." % jpeg_message_code("BadTableNumber")], box
    looks = p.js(f"""
        const box = document.querySelector('dialog[open]'), style = e => getComputedStyle(e);
        const caption = box.querySelector('.caption'), own = {MAIN}.querySelector('.caption');
        return [style(caption).backgroundImage === style(own).backgroundImage,
                style(caption).height === style(own).height,
                style(box.querySelector('p')).fontSize === style({MAIN}).fontSize];""")
    assert looks == [True, True, True], f"caption's look, its height, the text's size: {looks}"
    held = [len(p.shown(0)), len(p.shown(1))]
    time.sleep(1)
    assert [len(p.shown(0)), len(p.shown(1))] == held, "a turn-up went on under the error box"
    p.keys(Keys.RETURN)
    poll(lambda: not p.error_box(), 5, "the error box to close")
    # The turn-up below reaches the same card once the one above has ended.
    poll(p.error_box, RUN_TIMEOUT, "the second error box")
    p.keys(Keys.RETURN)
    for box in (0, 1):
        p.wait_for_runs(box, 33)  # 32 cards and the empty slot
        assert p.shown(box)[-1][2] == "leer"


def case_pictures(p):
    """Own pictures, chosen and dropped: the page says file by file what became of each. A file of
    no picture's name and one the decoder refuses are left out, so the built-in cards stay and a
    run still counts 32; a file that decodes takes its picture's place, and "Eigene Bilder
    entfernen" gives back the built-in picture without a reload."""

    def report():
        return p.js("return [text(document.getElementById('pictures-status')),"
                    " Array.from(document.querySelectorAll('#pictures-report li')).map(text)]")

    def run():
        """Both stacks turned up at full speed, to their end: the piles then show stapel1.jpg
        and stapel3.jpg."""
        start = len(p.shown(2))
        p.click(button("Beide Stapel aufblättern"))
        p.wait_for_runs(2, 33, start)
        poll(lambda: p.news() == "32 Treffer", RUN_TIMEOUT, "the run's count")
        assert not p.error_box(), p.error_box()
        time.sleep(0.3)  # the last picture is painted in the next frame
        return p.pixels(picture_box(2))

    p.set_speed(Keys.HOME)
    built_in = run()
    refused = "nicht übernommen, JPEG-Fehler #%d." % jpeg_message_code("BadTableNumber")
    folder = tempfile.mkdtemp(prefix="quendravo-pictures-")
    try:
        # The seventh card, spoilt; the case of a name does not matter.
        spoilt = os.path.join(folder, "HERZ_SIEBEN.JPG")
        shutil.copy(os.path.join(p.pictures, "herz_sieben.jpg"), spoilt)
        spoil_decoding(spoilt)
        stranger = os.path.join(folder, "herzkoenig.jpg")
        shutil.copy(os.path.join(p.pictures, "herz_koenig.jpg"), stranger)
        # A card's face for the left pile, which shows no face of its own.
        pile = os.path.join(folder, "Stapel1.jpg")
        shutil.copy(os.path.join(p.pictures, "kreuz_ass.jpg"), pile)
        p.browser.set_files("#pictures-input", [spoilt, stranger, pile])
        poll(lambda: report()[0] == "1 Bild übernommen.", 10, "the chosen pictures' report")
        assert report()[1] == [
            "HERZ_SIEBEN.JPG: " + refused,
            "herzkoenig.jpg: kein Bild dieses Namens. Erwartet werden Namen wie herz_koenig.jpg,"
            " sch_sieben.jpg oder stapel1.jpg.",
            "Stapel1.jpg: übernommen als stapel1.jpg.",
        ], report()
        # Dropped on the page, the spoilt file again. A file made by a script has no place on
        # disk: WebKit still offers it as a file system entry, which cannot be read where a
        # dropped file's can, so there the drop carries the file alone.
        with open(spoilt, "rb") as f:
            bytes64 = base64.b64encode(f.read()).decode()
        p.js("""
            document.getElementById('pictures-status').textContent = '';
            const bytes = Uint8Array.from(atob(arguments[0]), c => c.charCodeAt(0));
            const drop = new DataTransfer();
            drop.items.add(new File([bytes], 'Herz_Sieben.jpg'));
            const event = new DragEvent('drop',
                                        {dataTransfer: drop, bubbles: true, cancelable: true});
            if (arguments[1]) {
              Object.defineProperty(event, 'dataTransfer',
                                    {value: {types: drop.types, files: drop.files, items: []}});
            }
            document.querySelector('canvas').dispatchEvent(event);""",
             bytes64, p.browser.name == "webkit")
        poll(lambda: report()[0] == "0 Bilder übernommen.", 10, "the dropped picture's report")
        assert report()[1] == ["Herz_Sieben.jpg: " + refused], report()
    finally:
        shutil.rmtree(folder)
    own = run()
    assert own != built_in, "the chosen picture did not take the pile's place"
    p.click("document.getElementById('pictures-remove')")
    poll(lambda: report()[0] == "Eigene Bilder entfernt.", 5, "the pictures to be removed")
    assert run() == built_in, "the built-in pile did not come back"


def case_missing(p):
    """A card missing from the folder ends a run of both stacks with the desktop's error box, once
    the run has resumed from a pause, and the run adds nothing to the statistics."""
    p.js("Module.FS_unlink('/Tamselspiel/herz_dame.jpg')")  # the second card
    p.set_speed(Keys.HOME)
    p.click(button("Beide Stapel aufblättern"))
    box = poll(p.error_box, 10, "the error box")
    expected = ["quendravo", "Datei Tamselspiel\\herz_dame.jpg kann nicht geöffnet werden."]
    assert box == expected, box
    p.keys(Keys.RETURN)
    poll(lambda: not p.error_box(), 5, "the error box to close")
    time.sleep(0.5)
    assert [s[2] for s in p.shown(0)] == ["Herz König"], p.shown(0)
    assert p.count_text() == "1"
    p.keys(Keys.F2)
    p.statistics()
    runs = p.js(f"return Array.from({STATISTICS}.querySelectorAll('.grid table')[0]"
                ".querySelectorAll('tr')[2].querySelectorAll('th, td')).map(text)")
    assert runs[:2] == ["Läufe", "0"], runs


def context_menu(p, element):
    """Opens the context menu over the middle of element with the right button."""
    context_menu_at(p, *p.centre(element))


def context_menu_at(p, x, y):
    """Opens the context menu at a point of the page's view with the right button."""
    try:
        p.browser.context_click(x, y)
    except Unsupported:
        # WebKit's driver cannot let go of the right button: the press's contextmenu event, from
        # script, with what the page reads of it.
        p.js("const [x, y] = arguments; document.elementFromPoint(x, y).dispatchEvent("
             "new MouseEvent('contextmenu', {clientX: x, clientY: y, button: 2, buttons: 2,"
             " bubbles: true, cancelable: true, composed: true}))", round(x), round(y))


def case_statistics(p):
    """The statistics window opens from the main window's menu, and from the control under the
    main window, as a finger would; it shows P(0) of the exact distribution."""
    context_menu(p, picture_box(0))
    assert p.focused() == "Statistik …", p.focused()
    p.keys(Keys.RETURN)
    p.statistics()
    poll(p.statistics_displayed, 5, "the statistics window from the menu")
    p.keys(Keys.ESCAPE)
    poll(lambda: not p.statistics_displayed(), 5, "the statistics window to close")
    p.click("button('Statistik … (F2)', document)")
    poll(p.statistics_displayed, 5, "the statistics window")
    assert p.js(f"return text({STATISTICS}.querySelector('.caption span'))") == "Statistik"
    cells = p.js(f"return Array.from({STATISTICS}.querySelectorAll('.grid table')[1]"
                 ".querySelectorAll('tr')[1].querySelectorAll('th, td')).map(text)")
    assert cells == ["0", "0", "–", "0", "–", "36,8 %"], cells  # P(0) = 1/e
    # Both tables whole, every row and column, with no scroll bar, at every step of the zoom.
    assert not p.scrolls(STATISTICS), "the statistics window scrolls at its designed size"
    grids = f"Array.from({STATISTICS}.querySelectorAll('.grid'))"
    width0 = p.js(f"return {STATISTICS}.offsetWidth")
    for step in [100, 125, 150, 175, 200, 250, 300]:
        width = p.js(f"return {STATISTICS}.offsetWidth")
        # Each table fills its box: its columns grew with the zoom, and none is cut.
        cut = p.js(f"return {grids}.map(g => [g.scrollWidth - g.clientWidth,"
                   " g.scrollHeight - g.clientHeight, g.clientWidth -"
                   " g.querySelector('table').offsetWidth])")
        assert cut == [[0, 0, 0], [0, 0, 0]], f"a table does not fit at {step} %: {cut}"
        p.browser.chord(Keys.CONTROL, "+")
        if step < 300:
            poll(lambda: p.js(f"return {STATISTICS}.offsetWidth") > width, 5, "the next step")
    p.browser.chord(Keys.CONTROL, "0")
    poll(lambda: p.js(f"return {STATISTICS}.offsetWidth") == width0, 5, "the window at 100 %")
    p.click(f"{STATISTICS}.querySelector('.close')")
    poll(lambda: not p.statistics_displayed(), 5, "the statistics window to close")


# What a screen reader, switch access or voice control asks of a control through the browser: a
# value set on a native slider or list arrives as its input and change events; a press is a click
# with no pointer.
def client_sets_value(p, control, value):
    p.js(f"""const control = {control};
        control.value = {json.dumps(value)};
        control.dispatchEvent(new Event('input', {{bubbles: true}}));
        control.dispatchEvent(new Event('change', {{bubbles: true}}));""")


def case_assistive(p):
    """What assistive technology does reaches the program: a speed it sets is the pace of the
    next run and what the control then shows; a size it picks is what "Simulieren", pressed by
    it, simulates."""
    client_sets_value(p, "speed()", "30")
    assert p.js("return speed().value") == "30"
    start = len(p.shown())
    p.js("button('Beide Stapel aufblättern').click()")
    poll(lambda: len(p.shown(0)) - len([s for s in p.shown()[:start] if s[1] == 0]) >= 4,
         RUN_TIMEOUT, "the run's first pictures")
    times = [t for t, box, _ in p.shown()[start:] if box == 0][:4]
    gaps = [round(b - a) for a, b in zip(times, times[1:])]
    # 300 ms a step at 30; at the speed before, no pause at all.
    assert min(gaps) >= 290, f"the run went at another pace: {gaps} ms between pictures"
    client_sets_value(p, "speed()", "0")
    poll(lambda: p.news() == "32 Treffer", RUN_TIMEOUT, "the run's end at the fastest pace")
    assert p.js("return speed().value") == "0"

    p.keys(Keys.F2)
    p.statistics()
    poll(p.statistics_displayed, 5, "the statistics window")
    sizes = f"{STATISTICS}.querySelector('select')"
    size = p.js(f"return {sizes}.options[2].text").split(" Läufe")[0]
    client_sets_value(p, sizes, p.js(f"return {sizes}.options[2].value"))
    p.js(f"button('Simulieren', {STATISTICS}).click()")
    poll(lambda: grid_rows(p, STATISTICS, 0)[2][2] == size, 10,
         f"{size} simulated runs in the summary")


def grid_rows(p, window, index):
    """The cells of a window's table, row by row, as a reader sees them."""
    return p.js(f"return Array.from({window}.querySelectorAll('.grid table')[{index}].rows)"
                ".map(r => Array.from(r.cells).map(text))")


def case_cards(p):
    """Another number of cards, chosen with the keys in the statistics window's list: the simulated
    and exact columns and the rows follow it, the played cells stay empty, both charts name the
    number, and each number keeps its own runs. "Warum 1/e?" opens its window with the exact
    counts and the derivation; its chart says what it shows, and its table scrolls its rows but
    shows every digit, at every step of the zoom. Escape closes it, back to the statistics window,
    which Escape closes in turn."""
    p.keys(Keys.F2)
    p.statistics()
    poll(p.statistics_displayed, 5, "the statistics window")
    # From the list of sizes, past the three buttons and the summary, to the list of cards.
    for _ in range(5):
        p.keys(Keys.TAB)
    assert p.focused() == "Karten je Stapel, simuliert und exakt", p.focused()

    def choose(cards, *keys):
        p.keys(*keys)
        poll(lambda: grid_rows(p, STATISTICS, 0)[1][2] == str(cards), 5,
             f"the summary to follow the list to {cards} cards")

    choose(5, Keys.HOME, *[Keys.DOWN] * 4)
    p.click(f"button('Simulieren', {STATISTICS})")
    poll(lambda: grid_rows(p, STATISTICS, 0)[2] == ["Läufe", "", "100", ""], 5,
         "100 runs of 5 cards")
    summary = grid_rows(p, STATISTICS, 0)
    assert summary[1] == ["Karten je Stapel", "32", "5", "5"], summary
    assert [row[1] for row in summary[2:]] == [""] * 4, summary
    assert [row[3] for row in summary[3:]] == ["1,00", "1,00", "36,7 %"], summary
    rows = grid_rows(p, STATISTICS, 1)[1:]
    assert [row[0] for row in rows] == ["0", "1", "2", "3", "5"], rows
    assert [row[5] for row in rows] == ["36,7 %", "37,5 %", "16,7 %", "8,3 %", "0,8 %"], rows
    assert {row[1] + row[2] for row in rows} == {""}, rows
    for description in p.js(f"return Array.from({STATISTICS}.querySelectorAll('canvas'))"
                            ".map(c => c.getAttribute('aria-description'))"):
        assert ", mit 5 Karten je Stapel. Simuliert: " in description, description
    # From "Simulieren", which the click focused, back to the list of cards.
    for _ in range(4):
        p.keys(Keys.TAB)
    assert p.focused() == "Karten je Stapel, simuliert und exakt", p.focused()
    choose(32, *[Keys.DOWN] * 27)
    assert grid_rows(p, STATISTICS, 0)[2][2] == "0"
    choose(5, Keys.HOME, *[Keys.DOWN] * 4)
    assert grid_rows(p, STATISTICS, 0)[2][2] == "100", "the runs of 5 cards were not kept"

    p.click(f"button('Warum 1/e?', {STATISTICS})")
    poll(lambda: p.js(f"return displayed({WHY})"), 5, "Warum 1/e?")
    assert p.js(f"return text({WHY}.querySelector('.caption span'))") == "Warum 1/e?"
    words = p.js(f"return Array.from({WHY}.querySelectorAll('.label')).map(text).join(' ')")
    assert "ein und aus" in words and "D(n) = n · D(n – 1) + (–1)^n" in words, words
    table = grid_rows(p, WHY, 0)
    assert len(table) == 33 and table[32] == [
        "32", "96 800 425 246 141 091 510 518 408 809 597 121",
        "263 130 836 933 693 530 167 218 012 160 000 000", "0,3678794412", "+1,1E-37"], table[32]
    chart = p.js(f"return {WHY}.querySelector('canvas').getAttribute('aria-description')")
    assert chart.endswith("ab 6 Karten 36,8 %, wie 1/e."), chart
    grid = f"{WHY}.querySelector('.grid')"
    width0 = p.js(f"return {WHY}.offsetWidth")
    for step in [100, 125, 150, 175, 200, 250, 300]:
        width = p.js(f"return {WHY}.offsetWidth")
        # The rows scroll; the columns fill the table's box and none is cut.
        cut = p.js(f"const g = {grid}; return [g.scrollWidth - g.clientWidth,"
                   " g.scrollHeight > g.clientHeight]")
        assert cut == [0, True], f"the table is cut at {step} %: {cut}"
        p.browser.chord(Keys.CONTROL, "+")
        if step < 300:
            poll(lambda: p.js(f"return {WHY}.offsetWidth") > width, 5, "the next step")
    p.browser.chord(Keys.CONTROL, "0")
    poll(lambda: p.js(f"return {WHY}.offsetWidth") == width0, 5, "Warum 1/e? at 100 %")
    p.keys(Keys.ESCAPE)
    poll(lambda: not p.js(f"return displayed({WHY})"), 5, "Warum 1/e? to close")
    # The keyboard is back in the statistics window, where Escape closes it in turn.
    assert p.js(f"return {STATISTICS}.contains(document.activeElement)")
    p.keys(Keys.ESCAPE)
    poll(lambda: not p.statistics_displayed(), 5, "the statistics window to close")


def finger(p, points, tap=False):
    """A finger put down at the first point, moved through the others and lifted at the last."""
    try:
        if tap:
            p.browser.tap(*points[0])
        else:
            p.browser.touch_drag(points)
    except Unsupported:
        # WebKit's driver has no finger: the pointer events a touch screen gives, from script.
        p.js(FINGER, [[round(x), round(y)] for x, y in points], tap)


def case_touch(p):
    """With fingers alone: a tap presses a button, and the thumb dragged moves the speed control
    to where it is let go."""
    finger(p, [p.centre(button("Stapel 1 aufblättern"))], tap=True)
    p.wait_for_runs(0, 2)
    x, y = (round(v) for v in p.centre("slider().querySelector('.thumb')"))
    finger(p, [(x, y)] + [(x, y - 5 * step) for step in range(1, 5)])
    # 102 pixels of travel for 100 steps; the thumb of position 50 moved up by 20 pixels.
    position = p.js("return speed().value")
    assert position == "30", position


def case_zoom(p):
    """Ctrl with Plus, Minus, 0 and the wheel zoom the window, its controls and its pictures,
    which are drawn for their new size; F11 fills the page's view with the layout."""

    def size():
        return p.js(f"return [{MAIN}.offsetWidth, {MAIN}.offsetHeight]")

    def ctrl(key):
        p.browser.chord(Keys.CONTROL, key)

    designed = size()
    client = [designed[0] - 8, designed[1] - 30]  # the frame's borders and caption
    for _ in range(4):
        ctrl("+")
    poll(lambda: size() == [2 * client[0] + 8, 2 * client[1] + 30], 5, "the window at 200 %")
    box = picture_box(2)
    assert p.within_client(box) == list(prog.zoomed(prog.IMAGE3, 2)), p.within_client(box)
    # The canvas holds the picture at the size it is shown, not a smaller one stretched.
    poll(lambda: p.js(f"return [{box}.width, {box}.height]") == [274, 418], 5,
         "the picture drawn at 274 x 418")
    ctrl("-")
    poll(lambda: p.within_client(box) == list(prog.zoomed(prog.IMAGE3, 1.75)), 5,
         "the boxes at 175 %")
    ctrl("0")
    poll(lambda: size() == designed, 5, "the window at 100 %")
    for name, (element, rect) in MAIN_CONTROLS.items():
        assert p.within_client(element) == list(rect), f"{name}: {p.within_client(element)}"

    # Two notches of the wheel with Ctrl held, one turn at a time.
    for _ in range(2):
        x, y = p.centre(box)
        try:
            p.browser.wheel(x, y, -100, Keys.CONTROL)
        except Unsupported:
            # WebKit's driver turns the wheel back when it lets go: the notch's event, from script.
            p.js("const [x, y] = arguments; document.elementFromPoint(x, y).dispatchEvent("
                 "new WheelEvent('wheel', {clientX: x, clientY: y, deltaY: -100, ctrlKey: true,"
                 " bubbles: true, cancelable: true, composed: true}))", round(x), round(y))
    poll(lambda: p.within_client(box) == list(prog.zoomed(prog.IMAGE3, 1.5)), 5,
         "the wheel to zoom to 150 %")

    p.keys(Keys.F11)
    view = p.js("return [document.documentElement.clientWidth,"
                " document.documentElement.clientHeight]")
    poll(lambda: size() == view, 5, "the window to fill the page's view")
    factor = min(view[0] / client[0], view[1] / client[1])
    width, height = (int(v * factor + 0.5) for v in client)
    offset = ((view[0] - width) // 2, (view[1] - height) // 2)
    placed = p.within_client(box)
    expected = prog.zoomed(prog.IMAGE3, factor, offset)
    assert all(abs(a - b) <= 1 for a, b in zip(placed, expected)), (placed, expected)
    p.keys(Keys.F11)
    poll(lambda: p.within_client(box) == list(prog.zoomed(prog.IMAGE3, 1.5)), 5,
         "F11 to give the window back")




# A clock that moves on by a millisecond each time the page reads it: every pause is over by the
# time the page's script looks at its timer.
RUSHED_CLOCK = """
const real = performance.now.bind(performance);
let ahead = 0;
performance.now = () => real() + ++ahead;
"""


def case_pauses(p):
    """A pause hands control back to the browser also when its time is up before the page's
    script has started its timer, as on a busy machine: the command that paused is not resumed
    from inside its own pause, and a run still goes to its end."""
    p.set_speed(Keys.HOME)
    counted = p.js("button('Beide Stapel aufblättern').click();"
                   " return count().firstChild.textContent")
    assert counted != "32", "the whole run went by inside the click"
    poll(lambda: p.news() == "32 Treffer", RUN_TIMEOUT, "the run's end")

# WebDriver's keypad keys.
KEYPAD_ADD, KEYPAD_SUBTRACT = "\ue025", "\ue027"


def case_keys(p):
    """Zoom keys by what they mean, in every engine and on English and German keyboards: Ctrl
    with Plus or Minus from the main keys and the keypad; Ctrl+Alt, which is AltGr on a German
    keyboard, zooms nothing. Every way back returns the window to its designed size."""

    def size():
        return p.js(f"return [{MAIN}.offsetWidth, {MAIN}.offsetHeight]")

    def at(percent):
        return [prog.mul_div(645, percent / 100) + 8, prog.mul_div(500, percent / 100) + 30]

    def german(key, code):
        # No driver switches the keyboard's layout: what a German keyboard sends for its own
        # Plus and Minus keys comes from script.
        p.js("document.activeElement.dispatchEvent(new KeyboardEvent('keydown', {key: arguments[0],"
             " code: arguments[1], ctrlKey: true, bubbles: true, cancelable: true}))", key, code)

    designed = size()
    assert designed == [653, 530], designed
    steps = [
        (lambda: p.browser.chord(Keys.CONTROL, "+"), 125),  # Shift and "=" on an English keyboard
        (lambda: p.browser.chord(Keys.CONTROL, "="), 150),  # "=" alone, as Ctrl+Plus is typed
        (lambda: p.browser.chord(Keys.CONTROL, KEYPAD_ADD), 175),
        (lambda: german("+", "BracketRight"), 200),
        (lambda: p.browser.chord([Keys.CONTROL, Keys.ALT], "+"), 200),
        (lambda: p.browser.chord(Keys.CONTROL, "-"), 175),
        (lambda: p.browser.chord(Keys.CONTROL, KEYPAD_SUBTRACT), 150),
        (lambda: german("-", "Slash"), 125),
        (lambda: p.browser.chord([Keys.CONTROL, Keys.ALT], "0"), 125),
        (lambda: p.browser.chord(Keys.CONTROL, "0"), 100),
    ]
    for number, (press, percent) in enumerate(steps):
        press()
        poll(lambda: size() == at(percent), 5, f"key {number + 1} to give {percent} %")
    assert size() == designed
    # Full screen and back, by F11 and by a zoom key, which gives the window back as it was.
    for leave in (lambda: p.keys(Keys.F11), lambda: p.browser.chord(Keys.CONTROL, "+")):
        p.keys(Keys.F11)
        poll(lambda: p.js(f"return {MAIN}.classList.contains('full')"), 5, "full screen")
        leave()
        poll(lambda: size() == designed, 5, "the window at its designed size")


def case_panes(p):
    """F6 moves between the window and the buttons under it, where Tab goes round those buttons
    and Return presses one; F6 again goes back to the control the window had."""
    tools = p.js("return Array.from(main().querySelector('.tools').querySelectorAll('button'))"
                 ".filter(displayed).map(text)")
    assert tools[0] == "Statistik … (F2)" and tools[-1] == "Eigene Bilder …", tools
    p.keys(Keys.TAB)
    assert p.focused() == TAB_ORDER[1]
    p.keys(F6)
    assert p.focused() == tools[0], p.focused()
    p.keys(Keys.TAB)
    assert p.focused() == tools[1], p.focused()
    p.back_tab()
    p.back_tab()
    assert p.focused() == tools[-1], f"Shift+Tab left the buttons for {p.focused()}"
    p.keys(Keys.TAB)
    assert p.focused() == tools[0], f"Tab left the buttons for {p.focused()}"
    p.keys(Keys.TAB)
    p.keys(Keys.RETURN)  # "Vergrößern"
    poll(lambda: p.js(f"return {MAIN}.offsetWidth") == int(645 * 1.25) + 8, 5, "the zoom")
    p.keys(F6)
    assert p.focused() == TAB_ORDER[1], p.focused()


F6 = "\ue036"


def visible(p, element):
    """Whether all of element is within what the screen shows, with no panning."""
    return p.js(f"""
        const r = {element}.getBoundingClientRect(), v = visualViewport;
        return r.left >= 0 && r.top >= 0 && r.right <= v.width + 0.5 &&
               r.bottom <= v.height + 0.5;""")


def case_small_screen(p):
    """On a phone or a tablet, the whole main window, the four pictures and the count included,
    is on the screen when the page loads, shown smaller where the screen is narrower than the
    window; a finger moves the speed control also beside its thumb; the statistics window stays
    on the screen with its close box, and so does "Warum 1/e?", opened from it; full screen has a
    way back that a finger reaches."""
    if p.screen_width < p.js("return innerWidth"):
        # MiniBrowser's window is wider than a phone's screen: the same rule at a phone's width,
        # by narrowing the page from script.
        p.js("document.body.style.width = arguments[0] + 'px';"
             "window.dispatchEvent(new Event('resize'))", p.screen_width - 16)
    for element in [MAIN] + [picture_box(i) for i in range(4)] + ["count()"]:
        poll(lambda: visible(p, element), 5, f"{element} on the screen")
    scale = p.js(f"return {MAIN}.getBoundingClientRect().width / {MAIN}.offsetWidth")
    # The speed control takes a finger over 44 pixels of the screen, though it is drawn narrower.
    x, y = p.centre("slider().querySelector('.thumb')")
    reach = p.js("""
        const [x, y] = arguments;
        return [-1, 1].map(side => {
          let d = 0;
          while (d < 40 && slider().contains(document.elementFromPoint(x + side * (d + 1), y))) ++d;
          return d;
        });""", x, y)
    assert sum(reach) + 1 >= 44, f"the speed control takes a finger over {reach} of {scale}"
    # Down by 20 pixels of the screen, from the far edge of what takes the finger: 102 of the
    # bar's own pixels of travel make 100 steps.
    finger(p, [(x - reach[0] + 1, y)] + [(x - reach[0] + 1, y + 5 * step) for step in range(1, 5)])
    height = p.js("return slider().getBoundingClientRect().height")
    position = p.js("return speed().value")
    assert position == str(50 + round(20 * 150 / height * 100 / 102)), (position, height)
    p.click("button('Statistik … (F2)', document)")
    poll(p.statistics_displayed, 5, "the statistics window")
    poll(lambda: visible(p, STATISTICS), 5, "the statistics window on the screen")
    finger(p, [p.centre(f"button('Warum 1/e?', {STATISTICS})")], tap=True)
    poll(lambda: p.js(f"return displayed({WHY})"), 5, "Warum 1/e?")
    poll(lambda: visible(p, WHY), 5, "Warum 1/e? on the screen")
    finger(p, [p.centre(f"{WHY}.querySelector('.close')")], tap=True)
    poll(lambda: not p.js(f"return displayed({WHY})"), 5, "Warum 1/e? to close")
    finger(p, [p.centre(f"{STATISTICS}.querySelector('.close')")], tap=True)
    poll(lambda: not p.statistics_displayed(), 5, "the statistics window to close")
    finger(p, [p.centre("button('Vollbild (F11)', document)")], tap=True)
    poll(lambda: p.js(f"return {MAIN}.classList.contains('full')"), 5, "full screen")
    back = f"{MAIN}.querySelector('.leave-full')"
    assert visible(p, back)
    assert p.js(f"const r = {back}.getBoundingClientRect(); return [r.width, r.height]"
                ) >= [44, 44]
    finger(p, [p.centre(back)], tap=True)
    poll(lambda: not p.js(f"return {MAIN}.classList.contains('full')"), 5, "the window back")
    assert visible(p, MAIN)

CASES = {
    "focus": case_focus,
    "assistive": case_assistive,
    "window": case_window,
    "keyboard": case_keyboard,
    "counts": case_counts,
    "nested": case_nested,
    "error": case_error,
    "pictures": case_pictures,
    "statistics": case_statistics,
    "cards": case_cards,
    "missing": case_missing,
    "touch": case_touch,
    "zoom": case_zoom,
    "keys": case_keys,
    "pauses": case_pauses,
    "panes": case_panes,
    "phone": case_small_screen,
    "tablet": case_small_screen,
}
# The browser a case needs, where it is not the desktop's.
# What a case has run before the page's own script.
PRELOADS = {"pauses": RUSHED_CLOCK}
SCREENS = {
    "touch": {"touch": True},
    "phone": {"width": 390, "height": 844, "touch": True, "pixel_ratio": 3},
    "tablet": {"width": 768, "height": 1024, "touch": True, "pixel_ratio": 2},
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=CASES)
    parser.add_argument("--engine", choices=engines.ENGINES, default="chromium")
    parser.add_argument("--page", required=True)
    parser.add_argument("--pictures", required=True)
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("--version", required=True, help="the version the page must say it is")
    args = parser.parse_args()
    if not os.path.exists(args.page):
        sys.exit(f"{args.page} is missing: scripts/build web builds it")
    # A test tool's timeout ends the case as an exception would, and the browser with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    screen = SCREENS.get(args.case, {})
    try:
        browser = engines.start(args.engine, **screen)
    except engines.Unsupported:
        # MiniBrowser's window is never as narrow as a phone: one as narrow as it goes, and the
        # case narrows the page.
        browser = engines.start(args.engine, **dict(screen, width=480))
    with browser:
        try:
            if args.case in PRELOADS:
                browser.preload(PRELOADS[args.case])
            page = Page(browser, args.page, args.pictures)
            page.screen_width = screen.get("width", browser.width)
            page.version = args.version
            CASES[args.case](page)
            # Whatever a case looked at, the page may not have thrown or logged an error on the way.
            errors = browser.errors()
            assert not errors, "the page reported errors:\n" + "\n".join(errors)
        except BaseException:
            os.makedirs(args.artifacts, exist_ok=True)
            shot = os.path.join(args.artifacts, f"web-{args.engine}-{args.case}.png")
            try:
                browser.screenshot(shot)
            except Exception as e:
                print(f"no screenshot: {e}", file=sys.stderr)
            browser.keep_logs(shot[: -len(".png")])
            raise
    print(f"{args.engine} {args.case}: ok")


if __name__ == "__main__":
    main()
