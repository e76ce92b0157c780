"""W3C WebDriver actions sent to Chromium through the DevTools protocol's Input domain.

ChromeDriver runs scripts in the page around every action it performs, and each leaves about
100 bytes in the page's heap for good: over a long run that reads as the page's own growth. The
Input domain hands the same events to the page and leaves nothing. Keys are those of a US
keyboard, as ChromeDriver's are.
"""

import time

# Modifier bits as the Input domain counts them.
ALT, CONTROL, SHIFT = 1, 2, 8
MODIFIERS = {"\ue008": SHIFT, "\ue009": CONTROL, "\ue00a": ALT}

# WebDriver's code points: key, code, Windows key code, text, location (3: the keypad).
SPECIAL_KEYS = {
    "\ue004": ("Tab", "Tab", 9, "", 0),
    "\ue006": ("Enter", "Enter", 13, "\r", 0),
    "\ue008": ("Shift", "ShiftLeft", 16, "", 1),
    "\ue009": ("Control", "ControlLeft", 17, "", 1),
    "\ue00a": ("Alt", "AltLeft", 18, "", 1),
    "\ue00c": ("Escape", "Escape", 27, "", 0),
    "\ue00d": (" ", "Space", 32, " ", 0),
    "\ue00e": ("PageUp", "PageUp", 33, "", 0),
    "\ue00f": ("PageDown", "PageDown", 34, "", 0),
    "\ue010": ("End", "End", 35, "", 0),
    "\ue011": ("Home", "Home", 36, "", 0),
    "\ue012": ("ArrowLeft", "ArrowLeft", 37, "", 0),
    "\ue013": ("ArrowUp", "ArrowUp", 38, "", 0),
    "\ue014": ("ArrowRight", "ArrowRight", 39, "", 0),
    "\ue015": ("ArrowDown", "ArrowDown", 40, "", 0),
    "\ue025": ("+", "NumpadAdd", 107, "+", 3),
    "\ue027": ("-", "NumpadSubtract", 109, "-", 3),
}
SPECIAL_KEYS.update({chr(0xE031 + n): (f"F{n + 1}", f"F{n + 1}", 112 + n, "", 0) for n in range(12)})
# Characters typed with Shift on a US keyboard, by the key that carries them.
SHIFTED = {"+": ("Equal", 187)}
UNSHIFTED = {" ": ("Space", 32), "-": ("Minus", 189), "=": ("Equal", 187)}

BUTTONS = {0: ("left", 1), 1: ("middle", 4), 2: ("right", 2)}
# Two presses of a button this close in time and place make a double click.
DOUBLE_CLICK_S = 0.5
DOUBLE_CLICK_PX = 4


def key_event(value):
    """(key, code, Windows key code, text, location, Shift needed) of a WebDriver key value."""
    if value in SPECIAL_KEYS:
        return SPECIAL_KEYS[value] + (False,)
    if value.isalpha() and value.isascii():
        return value, f"Key{value.upper()}", ord(value.upper()), value, 0, value.isupper()
    if value.isdigit():
        return value, f"Digit{value}", ord(value), value, 0, False
    if value in SHIFTED:
        code, number = SHIFTED[value]
        return value, code, number, value, 0, True
    code, number = UNSHIFTED.get(value, ("", 0))
    return value, code, number, value, 0, False


class ProtocolInput:
    """Performs action sources tick by tick, as WebDriver does, and releases what they hold."""

    def __init__(self, cdp):
        self.cdp = cdp
        self.modifiers = 0
        self.pressed_keys = []
        self.pointers = {}  # source id: {"x", "y", "buttons", "touching"}
        self.last_press = None  # (time, x, y, button, count)

    def perform(self, sources):
        try:
            for tick in range(max((len(s["actions"]) for s in sources), default=0)):
                longest = 0
                for source in sources:
                    if tick < len(source["actions"]):
                        longest = max(longest, self._act(source, source["actions"][tick]))
                if longest:
                    time.sleep(longest / 1000)
        finally:
            self.release()

    def release(self):
        # Each keyUp takes its key off the list.
        for value in reversed(list(self.pressed_keys)):
            self._key("keyUp", value)
        for pointer in self.pointers.values():
            if pointer["touching"]:
                self._lift(pointer)
            for name, bit in BUTTONS.values():
                if pointer["buttons"] & bit:
                    pointer["buttons"] &= ~bit
                    self._mouse("mouseReleased", pointer, name, 1)
        self.pointers = {}

    def _act(self, source, action):
        """Performs one action; returns how long the tick must last, in ms."""
        kind = action["type"]
        if kind == "pause":
            return action.get("duration", 0)
        if source["type"] == "key":
            self._key(kind, action["value"])
        elif source["type"] == "wheel":
            self.cdp("Input.dispatchMouseEvent", {
                "type": "mouseWheel", "x": action["x"], "y": action["y"],
                "deltaX": action.get("deltaX", 0), "deltaY": action.get("deltaY", 0),
                "modifiers": self.modifiers})
            return action.get("duration", 0)
        elif source.get("parameters", {}).get("pointerType", "mouse") == "touch":
            self._touch(source["id"], action)
        else:
            self._pointer(source["id"], action)
        return action.get("duration", 0) if kind == "pointerMove" else 0

    def _key(self, kind, value):
        key, code, number, text, location, shifted = key_event(value)
        if kind == "keyDown":
            self.modifiers |= MODIFIERS.get(value, 0)
            self.pressed_keys.append(value)
        else:
            if value in self.pressed_keys:
                self.pressed_keys.remove(value)
            self.modifiers &= ~MODIFIERS.get(value, 0)
        # A character typed with Ctrl or Alt held types nothing.
        typing = text and not self.modifiers & (CONTROL | ALT)
        event = {
            "type": kind if kind == "keyUp" else ("keyDown" if typing else "rawKeyDown"),
            "key": key, "code": code, "windowsVirtualKeyCode": number,
            "nativeVirtualKeyCode": number, "location": location,
            "modifiers": self.modifiers | (SHIFT if shifted else 0),
        }
        if typing and kind == "keyDown":
            event["text"] = event["unmodifiedText"] = text
        self.cdp("Input.dispatchKeyEvent", event)

    def _state(self, name):
        return self.pointers.setdefault(name, {"x": 0, "y": 0, "buttons": 0, "touching": False})

    def _pointer(self, name, action):
        pointer = self._state(name)
        kind = action["type"]
        if kind == "pointerMove":
            pointer["x"], pointer["y"] = action["x"], action["y"]
            self._mouse("mouseMoved", pointer, "none", 0)
            return
        button, bit = BUTTONS[action.get("button", 0)]
        if kind == "pointerDown":
            now, x, y = time.monotonic(), pointer["x"], pointer["y"]
            count = 1
            if self.last_press:
                at, px, py, pressed, previous = self.last_press
                if (pressed == button and now - at < DOUBLE_CLICK_S
                        and abs(px - x) <= DOUBLE_CLICK_PX and abs(py - y) <= DOUBLE_CLICK_PX):
                    count = previous + 1
            self.last_press = (now, x, y, button, count)
            pointer["buttons"] |= bit
            self._mouse("mousePressed", pointer, button, count)
        elif kind == "pointerUp":
            pointer["buttons"] &= ~bit
            count = self.last_press[4] if self.last_press else 1
            self._mouse("mouseReleased", pointer, button, count)

    def _mouse(self, kind, pointer, button, count):
        self.cdp("Input.dispatchMouseEvent", {
            "type": kind, "x": pointer["x"], "y": pointer["y"], "button": button,
            "buttons": pointer["buttons"], "clickCount": count, "modifiers": self.modifiers})

    def _touch(self, name, action):
        pointer = self._state(name)
        kind = action["type"]
        if kind == "pointerMove":
            pointer["x"], pointer["y"] = action["x"], action["y"]
            if not pointer["touching"]:
                return
            event = "touchMove"
        elif kind == "pointerDown":
            pointer["touching"], event = True, "touchStart"
        else:
            self._lift(pointer)
            return
        self.cdp("Input.dispatchTouchEvent", {
            # One finger at a time, which is all the monkey uses.
            "type": event, "touchPoints": [{"x": pointer["x"], "y": pointer["y"], "id": 0}],
            "modifiers": self.modifiers})

    def _lift(self, pointer):
        pointer["touching"] = False
        self.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": [],
                                              "modifiers": self.modifiers})
