"""The program's page in headless chromium, driven through WebDriver as a person would use it:
opened from file:// with every network request sent nowhere, as from a USB stick in a classroom.

    web.py CASE --page quendravo.html --artifacts DIR

Run with /usr/bin/python3, where Debian's python3-selenium lives. Each case starts a browser of its
own with a profile in a temporary folder, and leaves a screenshot in DIR when it fails.
"""

import argparse
import base64
import os
import shutil
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import harness.program as prog  # noqa: E402
from e2e import jpeg_message_code, spoil_decoding  # noqa: E402

MAIN_CONTROLS = {
    "Image1": prog.IMAGE1,
    "Image2": prog.IMAGE2,
    "Image3": prog.IMAGE3,
    "Image4": prog.IMAGE4,
    "Stapel 1 mischen": prog.BUTTON2,
    "Stapel 2 mischen": prog.BUTTON3,
    "Stapel 1 aufblättern": prog.BUTTON4,
    "Stapel 2 aufblättern": prog.BUTTON5,
    "Beide Stapel aufblättern": prog.BUTTON1,
    "Geschwindigkeit": prog.SCROLLBAR1,
}
TAB_ORDER = ["Beide Stapel aufblättern", "Geschwindigkeit", "Stapel 1 mischen",
             "Stapel 2 mischen", "Stapel 1 aufblättern", "Stapel 2 aufblättern"]
RUN_TIMEOUT = 30

# Every change of a picture box's name, with its time: what the boxes showed, in order.
RECORDER = """
window.shown = [];
const boxes = Array.from(document.querySelectorAll('section.window canvas[role=img]'));
new MutationObserver(records => records.forEach(r => {
  const box = boxes.indexOf(r.target);
  if (box >= 0) window.shown.push([performance.now(), box, r.target.getAttribute('aria-label')]);
})).observe(document.body, {subtree: true, attributeFilter: ['aria-label']});
"""


# Counts every way the page could wake itself up, from before its own script runs.
WAKE_COUNTER = """
window.wakes = 0;
for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
  const original = window[name];
  window[name] = function (...args) { ++window.wakes; return original.apply(this, args); };
}
const post = MessagePort.prototype.postMessage;
MessagePort.prototype.postMessage = function (...args) { ++window.wakes; return post.apply(this, args); };
"""


def poll(condition, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.02)
    raise AssertionError(f"timed out waiting for {what}")


class Page:
    def __init__(self, page, pictures):
        self.pictures = pictures
        self.profile = tempfile.mkdtemp(prefix="quendravo-web-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ["--headless=new", "--no-sandbox", "--disable-gpu",
                         "--window-size=1024,900", f"--user-data-dir={self.profile}",
                         # Nothing may come from the network: every host is unknown.
                         "--host-resolver-rules=MAP * ~NOTFOUND", "--proxy-server=127.0.0.1:9",
                         "--no-first-run", "--disable-background-networking"]:
            options.add_argument(argument)
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                    {"source": WAKE_COUNTER})
        self.driver.get("file://" + os.path.abspath(page))
        poll(lambda: self.js("return performance.getEntriesByName('window-painted').length"), 10,
             "the window's first paint")
        self.js(RECORDER)

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def main(self):
        return self.driver.find_elements(By.CSS_SELECTOR, "section.window")[0]

    def statistics(self):
        """The statistics window, made when it is first asked for."""
        windows = poll(lambda: self.driver.find_elements(By.CSS_SELECTOR, "section.window")[1:],
                       5, "the statistics window to be made")
        return windows[0]

    def button(self, caption):
        return self.main().find_element(By.XPATH, f".//button[normalize-space()='{caption}']")

    def slider(self):
        return self.main().find_element(By.CSS_SELECTOR, "[role=slider]")

    def boxes(self):
        return self.main().find_elements(By.CSS_SELECTOR, "canvas[role=img]")

    def count(self):
        return self.main().find_elements(By.CSS_SELECTOR, ".label")[3]

    def count_text(self):
        return self.js("return arguments[0].firstChild.textContent", self.count())

    def news(self):
        return self.js("return arguments[0].querySelector('[aria-live]').textContent", self.count())

    def focused(self):
        return self.js("const e = document.activeElement;"
                       "return e.getAttribute('aria-label') || e.textContent.trim()")

    def keys(self, *keys):
        webdriver.ActionChains(self.driver).send_keys(*keys).perform()

    def back_tab(self):
        webdriver.ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(
            Keys.SHIFT).perform()

    def shown(self, box=None):
        return [s for s in self.js("return window.shown") if box is None or s[1] == box]

    def set_speed(self, key):
        self.slider().click()
        self.keys(key)

    def error_box(self):
        return self.js("const d = document.querySelector('dialog[open]');"
                       "return d && [d.querySelector('.caption').textContent,"
                       " d.querySelector('p').textContent]")

    def within_client(self, element):
        return self.js("""
            const box = arguments[0].getBoundingClientRect();
            const client = arguments[0].closest('.extent').getBoundingClientRect();
            return [box.left - client.left, box.top - client.top, box.width, box.height];""",
                       element)

    def wait_for_runs(self, box, changes, start=0):
        """Until box has changed its picture changes times since shown() had start entries."""
        return poll(lambda: len(self.shown(box)[start:]) >= changes and self.shown(box)[start:],
                    RUN_TIMEOUT, f"{changes} pictures in box {box + 1}")


def case_window(p):
    """The window and its controls at their designed bounds, each with its role and name, all
    painted from file:// without one request to the network, and then quiet."""
    frame = p.main()
    assert p.js("return [arguments[0].offsetWidth, arguments[0].offsetHeight]", frame) == [653, 530]
    caption = frame.find_element(By.CSS_SELECTOR, ".caption")
    assert caption.text == prog.WINDOW_TITLE
    assert frame.get_attribute("aria-labelledby") == caption.get_attribute("id")
    boxes = p.boxes()
    for name, designed in MAIN_CONTROLS.items():
        element = boxes[int(name[-1]) - 1] if name.startswith("Image") else (
            p.slider() if name == "Geschwindigkeit" else p.button(name))
        assert p.within_client(element) == list(designed), f"{name}: {p.within_client(element)}"
    assert [b.get_attribute("aria-label") for b in boxes] == ["leer", "leer", "Stapel", "Stapel"]
    slider = p.slider()
    assert [slider.get_attribute(a) for a in
            ("aria-label", "aria-orientation", "aria-valuemin", "aria-valuemax", "aria-valuenow")
            ] == ["Geschwindigkeit", "vertical", "0", "100", "50"]
    live = p.count().find_element(By.CSS_SELECTOR, "[aria-live]")
    assert live.get_attribute("aria-live") == "polite"
    for box in boxes:
        assert p.js("const c = arguments[0], d = c.getContext('2d')"
                    ".getImageData(0, 0, c.width, c.height).data;"
                    "return d.some((v, i) => i % 4 == 3 && v > 0)", box), "a box stayed blank"
    requests = p.js("return performance.getEntriesByType('resource').map(e => e.name)")
    assert requests == [], f"the page asked for {requests}"
    # Idle, the page sets no timer and asks for no frame: it runs only when the user does something.
    wakes = p.js("return window.wakes")
    time.sleep(1)
    assert p.js("return window.wakes") == wakes, "the idle page woke itself up"


def case_keyboard(p):
    """The keyboard alone: the focus starts on the first button and Tab goes round the window's
    controls, the speed control takes its keys with the desktop's steps, Return runs a command,
    F2 opens the statistics window and Escape closes it."""
    assert p.focused() == TAB_ORDER[0]
    for name in TAB_ORDER[1:] + TAB_ORDER[:1]:
        p.keys(Keys.TAB)
        assert p.focused() == name, f"Tab reached {p.focused()}, not {name}"
    p.back_tab()
    assert p.focused() == TAB_ORDER[-1]
    slider = p.slider()
    slider.click()
    for key, position in [(Keys.HOME, 0), (Keys.DOWN, 1), (Keys.PAGE_DOWN, 2), (Keys.END, 100),
                          (Keys.UP, 99), (Keys.PAGE_UP, 98), (Keys.HOME, 0)]:
        p.keys(key)
        assert slider.get_attribute("aria-valuenow") == str(position), key
    p.back_tab()
    assert p.focused() == TAB_ORDER[0]
    p.keys(Keys.RETURN)
    poll(lambda: p.news() == "32 Treffer", RUN_TIMEOUT, "the run's end")
    p.keys(Keys.F2)
    statistics = p.statistics()
    poll(lambda: statistics.is_displayed(), 5, "the statistics window")
    assert p.js("return arguments[0].contains(document.activeElement)", statistics)
    p.keys(Keys.ESCAPE)
    poll(lambda: not statistics.is_displayed(), 5, "the statistics window to close")
    assert p.focused() == TAB_ORDER[0]


def case_counts(p):
    """Unshuffled stacks match at all 32 positions; shuffling each once from the start leaves one."""
    p.set_speed(Keys.HOME)
    p.button("Beide Stapel aufblättern").click()
    poll(lambda: p.news() == "32 Treffer", RUN_TIMEOUT, "the first run's end")
    assert p.count_text() == "32"
    for stack, caption in [(2, "Stapel 1 mischen"), (3, "Stapel 2 mischen")]:
        start = len(p.shown(stack))
        p.button(caption).click()
        # Ten flickers, each to the empty picture and back.
        p.wait_for_runs(stack, 20, start)
    p.button("Beide Stapel aufblättern").click()
    poll(lambda: p.news() == "1 Treffer", RUN_TIMEOUT, "the second run's end")
    assert p.count_text() == "1"


def case_nested(p):
    """A shuffle started in a pause of a turn-up runs to its end first; the turn-up then goes on
    with the cards of the stack as the shuffle left it."""
    slider = p.slider()
    slider.click()
    p.keys(Keys.HOME, *[Keys.DOWN] * 5)  # 50 ms a card
    p.button("Stapel 1 aufblättern").click()
    p.wait_for_runs(0, 8)
    p.button("Stapel 1 mischen").click()
    first = p.wait_for_runs(0, 33)  # 32 cards and the empty slot
    gaps = [b[0] - a[0] for a, b in zip(first, first[1:])]
    assert max(gaps) >= 2400, f"the turn-up went on during the shuffle: {max(gaps):.0f} ms"
    # The last card shown before the shuffle.
    shuffled_at = gaps.index(max(gaps))
    assert 7 <= shuffled_at < 31, f"the shuffle held the turn-up at card {shuffled_at + 1}"
    start = len(p.shown(0))
    p.button("Stapel 1 aufblättern").click()
    second = p.wait_for_runs(0, 33, start)
    cards = [s[2] for s in first]
    again = [s[2] for s in second]
    assert cards[shuffled_at + 1:] == again[shuffled_at + 1:], "the rest came in the old order"
    assert cards[:shuffled_at + 1] != again[:shuffled_at + 1], "the shuffle changed nothing"


def case_error(p):
    """A picture the teacher chose that fails to decode, shown by a turn-up started in another's
    pause: the modal error box says what libjpeg says on the desktop, both turn-ups wait while it
    is open, and both go on to their ends once it is closed, the lower one past its own box."""
    folder = tempfile.mkdtemp(prefix="quendravo-pictures-")
    try:
        # The seventh card of an unshuffled stack; the case of the name does not matter.
        path = os.path.join(folder, "HERZ_SIEBEN.JPG")
        shutil.copy(os.path.join(p.pictures, "herz_sieben.jpg"), path)
        spoil_decoding(path)
        chooser = p.driver.find_element(By.ID, "pictures-input")
        p.js("arguments[0].hidden = false", chooser)
        chooser.send_keys(path)
        status = p.driver.find_element(By.ID, "pictures-status")
        poll(lambda: status.text == "1 Bild übernommen.", 10, "the chosen picture to be taken")
        # Dropped on the page, the same file and one of no picture's name.
        with open(path, "rb") as f:
            spoilt = base64.b64encode(f.read()).decode()
        p.js("""
            arguments[0].textContent = '';
            const bytes = Uint8Array.from(atob(arguments[1]), c => c.charCodeAt(0));
            const drop = new DataTransfer();
            drop.items.add(new File([bytes], 'Herz_Sieben.jpg'));
            drop.items.add(new File([bytes], 'notiz.jpg'));
            document.querySelector('canvas').dispatchEvent(
                new DragEvent('drop', {dataTransfer: drop, bubbles: true, cancelable: true}));""",
             status, spoilt)
        poll(lambda: status.text == "1 Bild übernommen.", 10, "the dropped picture to be taken")
    finally:
        shutil.rmtree(folder)
    p.slider().click()
    p.keys(Keys.HOME, *[Keys.DOWN] * 20)  # 200 ms a card
    p.button("Stapel 2 aufblättern").click()
    # Well before the seventh card, which would open a box that takes every click.
    p.wait_for_runs(1, 2)
    p.button("Stapel 1 aufblättern").click()
    box = poll(p.error_box, 10, "the error box")
    assert box == ["quendravo", "JPEG-Fehler #%d." % jpeg_message_code("BadTableNumber")], box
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


def case_missing(p):
    """A card missing from the folder ends a run of both stacks with the desktop's error box, once
    the run has resumed from a pause, and the run adds nothing to the statistics."""
    p.js("Module.FS_unlink('/Tamselspiel/herz_dame.jpg')")  # the second card
    p.set_speed(Keys.HOME)
    p.button("Beide Stapel aufblättern").click()
    box = poll(p.error_box, 10, "the error box")
    assert box == ["quendravo", "Datei Tamselspiel\\herz_dame.jpg kann nicht geöffnet werden."], box
    p.keys(Keys.RETURN)
    poll(lambda: not p.error_box(), 5, "the error box to close")
    time.sleep(0.5)
    assert [s[2] for s in p.shown(0)] == ["Herz König"], p.shown(0)
    assert p.count_text() == "1"
    p.keys(Keys.F2)
    statistics = p.statistics()
    runs = statistics.find_elements(By.CSS_SELECTOR, ".grid table")[0].find_elements(
        By.TAG_NAME, "tr")[1].find_elements(By.CSS_SELECTOR, "th, td")
    assert [c.text for c in runs[:2]] == ["Läufe", "0"], [c.text for c in runs]


def case_statistics(p):
    """The statistics window opens from the main window's menu, and from the control under the
    main window, as a finger would; it shows P(0) of the exact distribution."""
    webdriver.ActionChains(p.driver).context_click(p.boxes()[0]).perform()
    assert p.focused() == "Statistik …", p.focused()
    p.keys(Keys.RETURN)
    statistics = p.statistics()
    poll(lambda: statistics.is_displayed(), 5, "the statistics window from the menu")
    p.keys(Keys.ESCAPE)
    poll(lambda: not statistics.is_displayed(), 5, "the statistics window to close")
    p.driver.find_element(By.XPATH, "//button[normalize-space()='Statistik … (F2)']").click()
    poll(lambda: statistics.is_displayed(), 5, "the statistics window")
    assert statistics.find_element(By.CSS_SELECTOR, ".caption span").text == "Statistik"
    rows = statistics.find_elements(By.CSS_SELECTOR, ".grid table")[1].find_elements(
        By.TAG_NAME, "tr")
    cells = [c.text for c in rows[1].find_elements(By.CSS_SELECTOR, "th, td")]
    assert cells == ["0", "0", "–", "0", "–", "36,8 %"], cells  # P(0) = 1/e
    statistics.find_element(By.CSS_SELECTOR, ".close").click()
    poll(lambda: not statistics.is_displayed(), 5, "the statistics window to close")


def touch(p, kind, x, y):
    points = [] if kind == "touchEnd" else [{"x": x, "y": y}]
    p.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def centre(p, element):
    return p.js("const r = arguments[0].getBoundingClientRect();"
                "return [r.left + r.width / 2, r.top + r.height / 2]", element)


def case_touch(p):
    """With fingers alone: a tap presses a button, and the thumb dragged moves the speed control
    to where it is let go."""
    p.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                             {"enabled": True, "maxTouchPoints": 5})
    x, y = centre(p, p.button("Stapel 1 aufblättern"))
    touch(p, "touchStart", x, y)
    touch(p, "touchEnd", x, y)
    p.wait_for_runs(0, 2)
    thumb = p.slider().find_element(By.CSS_SELECTOR, ".thumb")
    x, y = centre(p, thumb)
    touch(p, "touchStart", x, y)
    for step in range(1, 5):
        touch(p, "touchMove", x, y - 5 * step)
    touch(p, "touchEnd", x, y - 20)
    # 102 pixels of travel for 100 steps; the thumb of position 50 moved up by 20 pixels.
    assert p.slider().get_attribute("aria-valuenow") == "30"


def zoomed(rect, factor, offset=(0, 0)):
    x, y, w, h = (int(v * factor + 0.5) for v in rect)
    return [x + offset[0], y + offset[1], w, h]


def case_zoom(p):
    """Ctrl with Plus, Minus, 0 and the wheel zoom the window, its controls and its pictures,
    which are drawn for their new size; F11 fills the page's view with the layout."""
    frame = p.main()

    def size():
        return p.js("return [arguments[0].offsetWidth, arguments[0].offsetHeight]", frame)

    def ctrl(key):
        webdriver.ActionChains(p.driver).key_down(Keys.CONTROL).send_keys(key).key_up(
            Keys.CONTROL).perform()

    designed = size()
    client = [designed[0] - 8, designed[1] - 30]  # the frame's borders and caption
    for _ in range(4):
        ctrl("+")
    poll(lambda: size() == [2 * client[0] + 8, 2 * client[1] + 30], 5, "the window at 200 %")
    box = p.boxes()[2]
    assert p.within_client(box) == zoomed(prog.IMAGE3, 2), p.within_client(box)
    # The canvas holds the picture at the size it is shown, not a smaller one stretched.
    poll(lambda: p.js("return [arguments[0].width, arguments[0].height]", box) == [274, 418], 5,
         "the picture drawn at 274 x 418")
    ctrl("-")
    poll(lambda: p.within_client(box) == zoomed(prog.IMAGE3, 1.75), 5, "the boxes at 175 %")
    ctrl("0")
    poll(lambda: size() == designed, 5, "the window at 100 %")
    for name, rect in MAIN_CONTROLS.items():
        element = p.boxes()[int(name[-1]) - 1] if name.startswith("Image") else (
            p.slider() if name == "Geschwindigkeit" else p.button(name))
        assert p.within_client(element) == list(rect), f"{name}: {p.within_client(element)}"

    # Two notches of the wheel with Ctrl held; the driver holds Ctrl for one turn at a time.
    for _ in range(2):
        webdriver.ActionChains(p.driver).key_down(Keys.CONTROL).scroll_from_origin(
            ScrollOrigin.from_element(box), 0, -100).key_up(Keys.CONTROL).perform()
    poll(lambda: p.within_client(box) == zoomed(prog.IMAGE3, 1.5), 5, "the wheel to zoom to 150 %")

    p.keys(Keys.F11)
    view = p.js("return [document.documentElement.clientWidth, document.documentElement.clientHeight]")
    poll(lambda: size() == view, 5, "the window to fill the page's view")
    factor = min(view[0] / client[0], view[1] / client[1])
    width, height = (int(v * factor + 0.5) for v in client)
    offset = ((view[0] - width) // 2, (view[1] - height) // 2)
    placed = p.within_client(box)
    expected = zoomed(prog.IMAGE3, factor, offset)
    assert all(abs(a - b) <= 1 for a, b in zip(placed, expected)), (placed, expected)
    p.keys(Keys.F11)
    poll(lambda: p.within_client(box) == zoomed(prog.IMAGE3, 1.5), 5, "F11 to give the window back")


CASES = {
    "window": case_window,
    "keyboard": case_keyboard,
    "counts": case_counts,
    "nested": case_nested,
    "error": case_error,
    "statistics": case_statistics,
    "missing": case_missing,
    "touch": case_touch,
    "zoom": case_zoom,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=CASES)
    parser.add_argument("--page", required=True)
    parser.add_argument("--pictures", required=True)
    parser.add_argument("--artifacts", required=True)
    args = parser.parse_args()
    if not os.path.exists(args.page):
        sys.exit(f"{args.page} is missing: scripts/build web builds it")
    page = Page(args.page, args.pictures)
    try:
        CASES[args.case](page)
    except BaseException:
        os.makedirs(args.artifacts, exist_ok=True)
        page.driver.save_screenshot(os.path.join(args.artifacts, f"web-{args.case}.png"))
        raise
    finally:
        page.close()
    print(f"{args.case}: ok")


if __name__ == "__main__":
    main()
