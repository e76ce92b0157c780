"""Three browser engines behind one interface, so that a test of the page says what a person does
and never which driver carries it out:

    with engines.start("firefox", width=390, height=844, touch=True, pixel_ratio=3) as b:
        b.preload("window.seen = [];")
        b.open("page.html")
        b.tap(100, 200)
        assert b.js("return document.title") == "..."

- chromium: Debian's chromium, headless, through chromedriver (Selenium), with CDP for what the
  W3C protocol lacks (scripts before the page's own, touch and screen emulation);
- firefox: Firefox ESR, headless, through the WebDriver BiDi it carries (Debian has no
  geckodriver), over a websocket;
- webkit: WebKitGTK's MiniBrowser through WebKitWebDriver (Selenium), on an Xvfb of its own, as
  WebKitGTK has no headless mode.

Every browser runs with a profile, a HOME and XDG folders in one temporary folder, in a process
group of its own, and sends every request to a port where nothing listens; close() ends the group
and removes the folder. Input goes through W3C WebDriver actions, the same JSON for all three;
what a driver cannot send raises Unsupported, which a test catches to check the step another way.

Run with /usr/bin/python3, where Debian's python3-selenium and python3-websocket live.
"""

import base64
import functools
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import harness.waiting as waiting  # noqa: E402
from protocol_input import ProtocolInput  # noqa: E402

ENGINES = ("chromium", "firefox", "webkit")

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
FIREFOX = "/usr/bin/firefox-esr"
WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

# Where every request goes: a port on this machine where nothing listens.
DEAD_PROXY = ("127.0.0.1", 9)

START_TIMEOUT = 60
COMMAND_TIMEOUT = 60


class Keys:
    """WebDriver's code points for the keys that have no character of their own."""

    TAB = "\ue004"
    RETURN = "\ue006"
    SHIFT = "\ue008"
    CONTROL = "\ue009"
    ALT = "\ue00a"
    ESCAPE = "\ue00c"
    PAGE_UP = "\ue00e"
    PAGE_DOWN = "\ue00f"
    END = "\ue010"
    HOME = "\ue011"
    LEFT = "\ue012"
    UP = "\ue013"
    RIGHT = "\ue014"
    DOWN = "\ue015"
    F2 = "\ue032"
    F11 = "\ue03b"


class Unsupported(NotImplementedError):
    """The engine's driver cannot give the page this input."""


class ScriptError(AssertionError):
    """A script run in the page threw."""


def missing(engine):
    """What of the engine's browser and driver this machine lacks, or None if nothing."""
    needs = {
        "chromium": [CHROMIUM, CHROMEDRIVER],
        "firefox": [FIREFOX],
        "webkit": [WEBKIT_DRIVER, MINIBROWSER, shutil.which("Xvfb") or "Xvfb"],
    }[engine]
    absent = [path for path in needs if not os.access(path, os.X_OK)]
    modules = {"chromium": "selenium", "firefox": "websocket", "webkit": "selenium"}[engine]
    try:
        __import__(modules)
    except ImportError:
        absent.append(f"python3-{modules}")
    return ", ".join(absent) or None


def start(engine, **options):
    """A running browser of the engine: width, height (the viewport, in CSS pixels), touch (a
    touch screen, as on a phone or tablet) and pixel_ratio (device pixels per CSS pixel)."""
    return {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}[engine](**options)


# A look into the page is a message to the browser, cheaper than a look at an X server: look more
# often than the harness does there.
poll = functools.partial(waiting.poll, interval=0.02)


# Everything the page reports as going wrong, from before its own scripts run, in one list.
ERROR_RECORDER = """
const errors = window.__quendravoErrors = [];
// Chromium's stack starts with the message, the others' with the first frame.
const text = value => {
  const stack = value instanceof Error ? String(value.stack || '') : '';
  return stack.startsWith(String(value)) ? stack : String(value) + (stack && '\\n' + stack);
};
// Where it came from too: an error the engine hides the details of names no place.
addEventListener('error', e => errors.push('uncaught: ' + (e.error ? text(e.error) : e.message) +
                                           ` (at ${e.filename}:${e.lineno}:${e.colno})`));
addEventListener('unhandledrejection', e => errors.push('unhandled rejection: ' + text(e.reason)));
const consoleError = console.error;
console.error = function (...args) {
  errors.push('console.error: ' + args.map(text).join(' '));
  return consoleError.apply(this, args);
};
"""


def _pointer(kind, actions, name=None):
    return {
        "type": "pointer",
        "id": name or kind,
        "parameters": {"pointerType": kind},
        "actions": actions,
    }


def _move(x, y, duration=0):
    # Whole pixels: the classic protocol takes integers only.
    return {
        "type": "pointerMove",
        "x": int(round(x)),
        "y": int(round(y)),
        "origin": "viewport",
        "duration": duration,
    }


def _source_kind(source):
    if source["type"] == "pointer":
        return source.get("parameters", {}).get("pointerType", "mouse")
    return source["type"]


def _modifiers(modifiers):
    return [modifiers] if isinstance(modifiers, str) else list(modifiers)


class Browser:
    """What every engine offers. A subclass starts its browser in _start() and implements the
    methods that raise NotImplementedError here."""

    name = None
    # The kinds of input sources ("key", "mouse", "touch", "wheel") the driver really delivers.
    inputs = {"key", "mouse", "touch", "wheel"}

    def __init__(self, width=1024, height=900, touch=False, pixel_ratio=1):
        self.width, self.height = width, height
        self.touch, self.pixel_ratio = touch, pixel_ratio
        self.folder = tempfile.mkdtemp(prefix=f"quendravo-{self.name}-")
        self.home = os.path.join(self.folder, "home")
        # The browser, its toolkit and its helpers write for the user only here.
        self.env = dict(
            os.environ,
            HOME=self.home,
            XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
            XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
            XDG_CACHE_HOME=os.path.join(self.home, ".cache"),
            XDG_STATE_HOME=os.path.join(self.home, ".local", "state"),
            XDG_RUNTIME_DIR=os.path.join(self.folder, "runtime"),
            TMPDIR=os.path.join(self.folder, "tmp"),
        )
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                     "XDG_RUNTIME_DIR", "TMPDIR"):
            os.makedirs(self.env[name], mode=0o700, exist_ok=True)
        for name in ("http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy",
                     "ALL_PROXY", "no_proxy", "NO_PROXY"):
            self.env.pop(name, None)
        self.groups = []  # process groups to end at close
        self.processes = []  # our own children among them, to be waited for
        try:
            self._start()
            self.preload(ERROR_RECORDER)
        except BaseException:
            self.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # --- what each engine implements ---------------------------------------------------------

    def _start(self):
        raise NotImplementedError

    def _navigate(self, url):
        raise NotImplementedError

    def _quit(self):
        raise NotImplementedError

    def js(self, body, *args):
        """Runs body as a function's body in the page (arguments[0], ..., return) and gives back
        its result. Arguments and result are JSON-like: numbers, strings, booleans, None, lists,
        dicts."""
        raise NotImplementedError

    def js_async(self, body, *args):
        """Runs body as an async function's body (it may await) and gives back what it returns
        once that has settled."""
        raise NotImplementedError

    def _perform(self, sources):
        raise NotImplementedError

    def set_files(self, selector, paths):
        """Hands the files at paths to the <input type=file> that selector finds, as a person
        choosing them in the file dialog would, hidden or not."""
        raise NotImplementedError

    def screenshot(self, path):
        """The viewport as a PNG file."""
        raise NotImplementedError

    def collect_garbage(self):
        """Before a reading of the page's heap, the most thorough collection the browser offers
        from outside the page, where it offers one."""

    def recover(self):
        """After a failure, starts the browser anew with the same preloads if the failure was a
        known fault of the engine's own that no page causes, and tells whether it did."""
        return False

    def keep_logs(self, prefix):
        """Copies the driver's and the browser's logs out of the folder that close() removes, to
        files named prefix-<log>: a browser that crashed tells why only there."""
        for name in os.listdir(self.folder):
            if name.endswith(".log"):
                shutil.copy(os.path.join(self.folder, name), f"{prefix}-{name}")

    def _driver_errors(self):
        """Errors the browser logged that the page's own record may lack."""
        return []

    # --- common to all -----------------------------------------------------------------------

    def preload(self, script):
        """Runs script before the page's own scripts on every load from now on."""
        raise NotImplementedError

    def open(self, path):
        """Loads the file at path and returns once its load event has passed."""
        self._navigate("file://" + os.path.abspath(path))

    def errors(self):
        """Every uncaught error, unhandled rejection and console.error of the page so far."""
        recorded = self.js("return window.__quendravoErrors || []")
        return recorded + [
            logged
            for logged in self._driver_errors()
            if not any(self._same_error(logged, own) for own in recorded)
        ]

    @staticmethod
    def _same_error(logged, recorded):
        # A log quotes the strings handed to console.error; the record does not.
        message = recorded.split(": ", 1)[-1].splitlines()[0].replace('"', "")
        return message in logged.replace('"', "")

    def _refusal(self, source):
        """Why the driver cannot perform an action source as the page should see it, or None."""
        if _source_kind(source) not in self.inputs:
            return f"{self.name}'s driver sends no {_source_kind(source)} input"
        return None

    def actions(self, sources):
        """Performs W3C WebDriver action sources, then releases whatever they hold down; raises
        Unsupported, before any input, if the driver cannot perform one of them."""
        for source in sources:
            reason = self._refusal(source)
            if reason:
                raise Unsupported(reason)
        self._perform(sources)

    def key(self, *keys):
        """Types each key in turn: a character or a code point of Keys; a longer string types
        each of its characters."""
        typed = []
        for key in "".join(keys):
            typed += [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]
        self.actions([{"type": "key", "id": "keyboard", "actions": typed}])

    def chord(self, modifiers, key):
        """Presses key while holding modifiers (one key or several): chord(Keys.CONTROL, "+")."""
        held = _modifiers(modifiers)
        self.actions([{
            "type": "key",
            "id": "keyboard",
            "actions": [{"type": "keyDown", "value": m} for m in held]
            + [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]
            + [{"type": "keyUp", "value": m} for m in reversed(held)],
        }])

    def click(self, x, y, button=0):
        """Clicks at (x, y) of the viewport; button 0 is the left, 2 the right one."""
        self.actions([_pointer("mouse", [
            _move(x, y),
            {"type": "pointerDown", "button": button},
            {"type": "pointerUp", "button": button},
        ])])

    def context_click(self, x, y):
        self.click(x, y, button=2)

    def drag(self, points):
        """Presses the left button at the first point, moves through the others and lets go at
        the last."""
        self.actions([_pointer("mouse", self._stroke(points))])

    def tap(self, x, y):
        """A finger's tap at (x, y)."""
        self.actions([_pointer("touch", [
            _move(x, y),
            {"type": "pointerDown", "button": 0},
            {"type": "pointerUp", "button": 0},
        ], name="finger")])

    def touch_drag(self, points):
        """A finger put down at the first point, moved through the others, lifted at the last."""
        self.actions([_pointer("touch", self._stroke(points), name="finger")])

    def wheel(self, x, y, delta_y, modifiers=()):
        """Turns the wheel by delta_y pixels with the pointer at (x, y), holding modifiers."""
        held = _modifiers(modifiers)
        idle = [{"type": "pause"}] * len(held)
        # Both sources advance a tick at a time: the keys go down, the wheel turns, they come up.
        keys = (
            [{"type": "keyDown", "value": m} for m in held]
            + [{"type": "pause"}]
            + [{"type": "keyUp", "value": m} for m in reversed(held)]
        )
        scroll = {
            "type": "scroll",
            "x": int(round(x)),
            "y": int(round(y)),
            "deltaX": 0,
            "deltaY": int(round(delta_y)),
            "origin": "viewport",
            "duration": 0,
        }
        sources = [{"type": "wheel", "id": "wheel", "actions": idle + [scroll] + idle}]
        if held:
            sources.insert(0, {"type": "key", "id": "keyboard", "actions": keys})
        self.actions(sources)

    @staticmethod
    def _stroke(points):
        # Each move takes a moment, so that the page sees it rather than only the last of a frame.
        (x, y), rest = points[0], points[1:]
        return (
            [_move(x, y), {"type": "pointerDown", "button": 0}]
            + [_move(px, py, duration=20) for px, py in rest]
            + [{"type": "pointerUp", "button": 0}]
        )

    def _spawn(self, command, log):
        """A process in a group of its own, so that close() ends whatever it starts too."""
        process = subprocess.Popen(
            command, env=self.env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
            start_new_session=True,
        )
        self.groups.append(process.pid)
        self.processes.append(process)
        return process

    def close(self):
        """Ends the browser, whatever state it is in, and removes its folder."""
        try:
            self._end()
        finally:
            shutil.rmtree(self.folder, ignore_errors=True)

    def _end(self):
        """Ends the browser, its driver and its display, whatever state they are in."""
        try:
            self._quit()
        except Exception:
            pass  # whatever is left, the groups' end takes with it
        finally:
            for group in self.groups:
                try:
                    os.killpg(group, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            for process in self.processes:
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    pass
            self.groups, self.processes = [], []
            self._close_display()

    def _close_display(self):
        pass


# --- Selenium: chromium and WebKitGTK ------------------------------------------------------------


class _Selenium(Browser):
    """The engines Selenium drives through the classic protocol."""

    driver = None

    def _navigate(self, url):
        self.driver.get(url)

    def js(self, body, *args):
        from selenium.common.exceptions import JavascriptException

        try:
            return self.driver.execute_script(body, *args)
        except JavascriptException as e:
            raise ScriptError(e.msg) from None

    def js_async(self, body, *args):
        self.driver.set_script_timeout(COMMAND_TIMEOUT)
        result = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "(async function () {" + body + "\n}).apply(null, [].slice.call(arguments, 0, -1))"
            ".then(value => done({value}), e => done({error: String(e && e.stack || e)}));",
            *args,
        )
        if "error" in result:
            raise ScriptError(result["error"])
        return result.get("value")

    def _perform(self, sources):
        from selenium.webdriver.remote.command import Command

        try:
            self.driver.execute(Command.W3C_ACTIONS, {"actions": sources})
        finally:
            self.driver.execute(Command.W3C_CLEAR_ACTIONS)

    def screenshot(self, path):
        self.driver.save_screenshot(path)

    def _fit_viewport(self):
        # A window holds more than the page (headless chromium too counts a browser's bars): grow
        # it by what they take, so that the page gets the size asked for.
        inner = self.js("return [innerWidth, innerHeight]")
        outer = self.driver.get_window_size()
        self.driver.set_window_size(outer["width"] + self.width - inner[0],
                                    outer["height"] + self.height - inner[1])
        # The window takes its new size when the X server has answered, which can be after the
        # driver has: until it holds the page asked for, or has settled on another size.
        before, last, deadline = inner, None, time.monotonic() + 5
        while True:
            inner = self.js("return [innerWidth, innerHeight]")
            if inner == [self.width, self.height] or time.monotonic() > deadline:
                break
            if inner != before and inner == last:
                break
            last = inner
            time.sleep(0.2)
        if inner != [self.width, self.height]:
            raise Unsupported(f"{self.name}'s window cannot show a page of {self.width} x "
                              f"{self.height} pixels, only one of {inner[0]} x {inner[1]}")

    def _service(self, module, executable):
        """The driver's service, not yet started, in a process group of its own."""
        # Selenium looks for a missing driver on the network; the path is checked first.
        if not os.access(executable, os.X_OK):
            raise RuntimeError(f"{executable} is missing")
        return module.Service(executable, log_path=os.path.join(self.folder, "driver.log"),
                              env=self.env, popen_kw={"start_new_session": True})

    def _started(self, service):
        self.groups.append(service.process.pid)
        self.processes.append(service.process)

    def _quit(self):
        if self.driver:
            driver, self.driver = self.driver, None
            driver.quit()


class Chromium(_Selenium):
    name = "chromium"
    # The page's global object, as the DevTools protocol names it until the page is loaded anew.
    page_global = None
    # chromedriver sends touch pointers as touch events, also without touch emulation.
    inputs = {"key", "mouse", "touch", "wheel"}
    # What a benchmark asks of the browser beside the rest, such as precise memory figures.
    extra_arguments = []
    # Input through the DevTools protocol rather than ChromeDriver, for a run long enough that
    # ChromeDriver's residue in the page's heap would count (see protocol_input).
    protocol_input = False

    def _start(self):
        from selenium import webdriver
        from selenium.webdriver.chrome import service

        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in [
            "--headless=new", "--no-sandbox", "--disable-gpu",
            f"--window-size={self.width},{self.height}",
            f"--user-data-dir={os.path.join(self.folder, 'profile')}",
            # Nothing may come from the network: every host is unknown, every proxy dead.
            "--host-resolver-rules=MAP * ~NOTFOUND",
            "--proxy-server=%s:%d" % DEAD_PROXY,
            "--no-first-run", "--disable-background-networking", "--disable-sync",
            "--disable-component-update", "--disable-default-apps",
        ] + self.extra_arguments:
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.service = self._service(service, CHROMEDRIVER)
        # Chrome starts the service, and stops it again if the session fails to start.
        self.driver = webdriver.Chrome(service=self.service, options=options)
        self._started(self.service)
        self.logged = []
        self.protocol = ProtocolInput(self.cdp) if self.protocol_input else None
        if not self.touch and self.pixel_ratio == 1:
            self._fit_viewport()
        else:
            self.cdp("Emulation.setDeviceMetricsOverride", {
                "width": self.width, "height": self.height,
                "deviceScaleFactor": self.pixel_ratio, "mobile": self.touch,
            })
        if self.touch:
            self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def cdp(self, command, params):
        return self.driver.execute_cdp_cmd(command, params)

    def collect_garbage(self):
        # The page's gc() is one major collection: what V8 and Blink keep only for speed
        # (compiled code, number strings, shaped text) stays, and swung a heap reading by a
        # megabyte with the order of the actions. The protocol's collection drops it, as a heap
        # snapshot's does.
        self.cdp("HeapProfiler.collectGarbage", {})

    def js(self, body, *args):
        # Each script WebDriver runs leaves some 22 KB in the page's heap for good (300 scripts of
        # "return arguments[0] + 1" kept 6.6 MiB), and so does, a little less, a script with its
        # arguments written into it: a long run would read either as the page's own growth. The
        # same function called through the DevTools protocol with its arguments leaves nothing.
        from selenium.common.exceptions import WebDriverException

        call = {"functionDeclaration": "function () {" + body + "\n}",
                "arguments": [{"value": a} for a in args], "returnByValue": True}
        for attempt in range(2):
            if not self.page_global:
                self.page_global = self.cdp("Runtime.evaluate", {"expression": "globalThis"})[
                    "result"]["objectId"]
            try:
                reply = self.cdp("Runtime.callFunctionOn", dict(call, objectId=self.page_global))
                break
            except WebDriverException:
                # The page was loaded anew, and its global object with it.
                self.page_global = None
                if attempt:
                    raise
        if "exceptionDetails" in reply:
            details = reply["exceptionDetails"]
            raise ScriptError(details.get("exception", {}).get("description")
                              or details.get("text"))
        return reply["result"].get("value")

    def preload(self, script):
        self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": script})

    def _perform(self, sources):
        if not self.protocol:
            return super()._perform(sources)
        self.protocol.perform(sources)

    def _driver_errors(self):
        self.logged += [e["message"] for e in self.driver.get_log("browser")
                        if e["level"] == "SEVERE"]
        return self.logged

    def set_files(self, selector, paths):
        from selenium.webdriver.common.by import By

        # chromedriver takes files for a hidden input as well, as the protocol allows.
        self.driver.find_element(By.CSS_SELECTOR, selector).send_keys(
            "\n".join(os.path.abspath(p) for p in paths))


class WebKit(_Selenium):
    name = "webkit"
    # WebKitWebDriver moves a "touch" pointer as a mouse, and turns a wheel back by as much when
    # the actions are released. Nor is there a touch screen to emulate: touch=True gives the size.
    inputs = {"key", "mouse"}

    def __init__(self, *args, **options):
        # The page's scripts to run after each load; a new browser (recover) keeps them.
        self.preloads = []
        super().__init__(*args, **options)

    def _refusal(self, source):
        # It lets go of any mouse button as the left one: the page gets a left click, and the
        # other button stays down under every later input.
        if _source_kind(source) == "mouse" and any(
            action.get("button", 0) != 0 for action in source["actions"]
        ):
            return "webkit's driver lets go of the right and middle buttons as the left one"
        return super()._refusal(source)

    def _start(self):
        from selenium import webdriver
        from selenium.webdriver.webkitgtk import options as webkit_options
        from selenium.webdriver.webkitgtk import service

        from harness.xserver import XServer

        if self.pixel_ratio not in (1, 2, 3):
            raise Unsupported("WebKitGTK scales a window by whole numbers only")
        # Room for the window with MiniBrowser's own bars at any scale.
        self.server = XServer((self.width * self.pixel_ratio + 200,
                               self.height * self.pixel_ratio + 300))
        self.env.update(DISPLAY=self.server.display, GDK_SCALE=str(self.pixel_ratio),
                        GDK_BACKEND="x11")
        self.env.pop("WAYLAND_DISPLAY", None)
        options = webkit_options.Options()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        # Nothing may come from the network.
        options.add_argument("--proxy=http://%s:%d" % DEAD_PROXY)
        options.add_argument("--enable-dns-prefetching=false")
        self.service = self._service(service, WEBKIT_DRIVER)
        self.service.start()
        self._started(self.service)
        # webdriver.WebKitGTK starts its driver with the environment of this process; Remote on a
        # service of our own gives it the private display and home.
        self.driver = webdriver.Remote(command_executor=self.service.service_url, options=options)
        self._fit_viewport()

    def preload(self, script):
        # WebKitWebDriver has no way to run a script before the page's own: it runs once the page
        # has loaded, and sees nothing of the load itself.
        self.preloads.append(script)

    # Now and then (twice in 450 loads here), WebKitGTK's Skia fails to parse a small number in
    # the fixed source of one of its own shader modules ("integer is too large: 2") while a page
    # starts, and aborts the page process. The fault is the engine's: the same source parses every
    # other time, whatever the page. The driver reports it as it meets it: a deleted session, or a
    # script result it could not read.
    def recover(self):
        try:
            with open(os.path.join(self.folder, "driver.log"), errors="replace") as log:
                if "Unable to load module sksl_" not in log.read():
                    return False
        except FileNotFoundError:
            return False
        print(f"{self.name}'s page process aborted in Skia's module loader; starting a new "
              "browser", file=sys.stderr, flush=True)
        self._end()
        os.replace(os.path.join(self.folder, "driver.log"),
                   os.path.join(self.folder, "aborted-driver.log"))
        self._start()
        return True

    def _navigate(self, url):
        super()._navigate(url)
        for script in self.preloads:
            self.js(script)

    # WebKitWebDriver keeps no browser log, and MiniBrowser's console output does not reach it:
    # the page's own record is all there is, from the load on.

    def set_files(self, selector, paths):
        # WebKitWebDriver refuses to type paths into an input it cannot show; the page gets the
        # same files through a DataTransfer, as the file dialog would give them.
        files = []
        for path in paths:
            with open(path, "rb") as f:
                files.append([os.path.basename(path), base64.b64encode(f.read()).decode()])
        self.js("""
            const input = document.querySelector(arguments[0]), chosen = new DataTransfer();
            for (const [name, data] of arguments[1]) {
              const bytes = Uint8Array.from(atob(data), c => c.charCodeAt(0));
              chosen.items.add(new File([bytes], name, {type: 'image/jpeg'}));
            }
            input.files = chosen.files;
            input.dispatchEvent(new Event('input', {bubbles: true}));
            input.dispatchEvent(new Event('change', {bubbles: true}));""", selector, files)

    def _close_display(self):
        if getattr(self, "server", None):
            self.server.close()


# --- Firefox through WebDriver BiDi --------------------------------------------------------------

# Firefox's own traffic turned off, besides the dead proxy that catches whatever is left.
FIREFOX_PREFS = {
    "network.proxy.type": 1,
    "network.proxy.http": DEAD_PROXY[0],
    "network.proxy.http_port": DEAD_PROXY[1],
    "network.proxy.ssl": DEAD_PROXY[0],
    "network.proxy.ssl_port": DEAD_PROXY[1],
    "network.proxy.share_proxy_settings": True,
    "network.proxy.no_proxies_on": "",
    "network.proxy.allow_hijacking_localhost": True,
    "network.trr.mode": 5,
    "network.dns.disablePrefetch": True,
    "network.prefetch-next": False,
    "network.http.speculative-parallel-limit": 0,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "app.update.disabledForTesting": True,
    "app.update.auto": False,
    "app.normandy.enabled": False,
    "app.normandy.api_url": "",
    "app.shield.optoutstudies.enabled": False,
    "toolkit.telemetry.enabled": False,
    "toolkit.telemetry.unified": False,
    "toolkit.telemetry.archive.enabled": False,
    "toolkit.telemetry.server": "",
    "datareporting.healthreport.uploadEnabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "browser.ping-centre.telemetry": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.blockedURIs.enabled": False,
    "browser.safebrowsing.update.enabled": False,
    "services.settings.server": "data:,#remote-settings-dummy/v1",
    "messaging-system.rsexperimentloader.enabled": False,
    "extensions.update.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "extensions.blocklist.enabled": False,
    "extensions.systemAddon.update.enabled": False,
    "media.gmp-manager.url": "",
    "media.gmp-gmpopenh264.enabled": False,
    "geo.provider.network.url": "",
    "browser.region.network.url": "",
    "browser.search.update": False,
    "browser.newtabpage.enabled": False,
    "browser.startup.page": 0,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.shell.checkDefaultBrowser": False,
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.firstRunURL": "",
}


class _Bidi:
    """A WebDriver BiDi session over a websocket: commands wait for their answers, and events
    that arrive meanwhile are kept."""

    def __init__(self, url):
        import websocket

        self.socket = websocket.create_connection(url, suppress_origin=True,
                                                  timeout=COMMAND_TIMEOUT)
        self.last = 0
        self.events = []

    def __call__(self, method, **params):
        self.last += 1
        self.socket.send(json.dumps({"id": self.last, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.last:
                if message.get("type") == "error":
                    raise RuntimeError(f"{method}: {message['error']}: {message.get('message')}")
                return message["result"]
            if message.get("type") == "event":
                self.events.append(message)

    def close(self):
        self.socket.close()


def _local(value):
    """A value for BiDi's script arguments (a LocalValue)."""
    if value is None:
        return {"type": "null"}
    if isinstance(value, bool):
        return {"type": "boolean", "value": value}
    if isinstance(value, (int, float)):
        special = {"nan": "NaN", "inf": "Infinity", "-inf": "-Infinity"}.get(str(value))
        return {"type": "number", "value": special or value}
    if isinstance(value, str):
        return {"type": "string", "value": value}
    if isinstance(value, (list, tuple)):
        return {"type": "array", "value": [_local(v) for v in value]}
    if isinstance(value, dict):
        return {"type": "object", "value": [[str(k), _local(v)] for k, v in value.items()]}
    raise TypeError(f"no way to hand {type(value).__name__} to a page's script")


_SPECIAL_NUMBERS = {"NaN": float("nan"), "-0": -0.0, "Infinity": float("inf"),
                    "-Infinity": float("-inf")}


def _remote(value):
    """A Python value for BiDi's result (a RemoteValue)."""
    kind = value["type"]
    if kind in ("undefined", "null"):
        return None
    if kind in ("string", "boolean"):
        return value["value"]
    if kind == "number":
        number = value["value"]
        return _SPECIAL_NUMBERS.get(number, number) if isinstance(number, str) else number
    if kind == "bigint":
        return int(value["value"])
    if kind in ("array", "set"):
        return [_remote(v) for v in value.get("value", [])]
    if kind in ("object", "map"):
        return {(k if isinstance(k, str) else _remote(k)): _remote(v)
                for k, v in value.get("value", [])}
    if kind == "date":
        return value["value"]
    raise TypeError(f"a script gave back a {kind}, which has no JSON-like value")


class Firefox(Browser):
    name = "firefox"

    def _start(self):
        profile = os.path.join(self.folder, "profile")
        os.makedirs(profile)
        prefs = dict(FIREFOX_PREFS)
        if self.touch:
            # A touch screen, as a phone or tablet has, whatever this machine has: BiDi has no
            # command for it.
            prefs.update({
                "dom.w3c_touch_events.enabled": 1,
                "dom.w3c_touch_events.legacy_apis.enabled": True,
                "dom.maxtouchpoints.testing.value": 5,
                "ui.primaryPointerCapabilities": 1,  # coarse, no hover
                "ui.allPointerCapabilities": 1,
            })
        with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as f:
            for name, value in prefs.items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.log = os.path.join(self.folder, "firefox.log")
        self.env.update(MOZ_CRASHREPORTER_DISABLE="1", MOZ_HEADLESS="1")
        # A release build heeds services.settings.server only with this set; without it, it keeps
        # asking Mozilla's server for its remote settings through the dead proxy, many times a
        # second.
        self.env["MOZ_REMOTE_SETTINGS_DEVTOOLS"] = "1"
        with open(self.log, "wb") as log:
            # Port 0: Firefox picks a free one and says which in its log.
            self.process = self._spawn(
                [FIREFOX, "--headless", "--no-remote", "--profile", profile,
                 "--remote-debugging-port", "0", "about:blank"], log,
            )

        def listening():
            if self.process.poll() is not None:
                raise RuntimeError(f"firefox ended at start: {self._log_tail()}")
            with open(self.log, encoding="utf-8", errors="replace") as f:
                found = re.search(r"WebDriver BiDi listening on (ws://\S+)", f.read())
            return found and found.group(1)

        url = poll(listening, START_TIMEOUT, "firefox's WebDriver BiDi", interval=0.1)
        self.bidi = _Bidi(url.rstrip("/") + "/session")
        self.bidi("session.new", capabilities={})
        # The tab a headless Firefox starts with never gets the focus, and without it Return or
        # Space on a focused button does not press it: the page gets a tab of its own.
        first = self.bidi("browsingContext.getTree")["contexts"][0]["context"]
        self.context = self.bidi("browsingContext.create", type="tab")["context"]
        self.bidi("browsingContext.close", context=first)
        self.bidi("session.subscribe", events=["log.entryAdded"])
        self.bidi("browsingContext.setViewport", context=self.context,
                  viewport={"width": self.width, "height": self.height},
                  devicePixelRatio=self.pixel_ratio)

    def _log_tail(self):
        with open(self.log, encoding="utf-8", errors="replace") as f:
            return f.read()[-2000:]

    def preload(self, script):
        self.bidi("script.addPreloadScript", functionDeclaration="() => {" + script + "\n}")

    def _navigate(self, url):
        self.bidi("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def _call(self, declaration, args, ownership="none"):
        answer = self.bidi(
            "script.callFunction",
            functionDeclaration=declaration,
            arguments=[_local(a) for a in args],
            target={"context": self.context},
            awaitPromise=True,
            resultOwnership=ownership,
            userActivation=True,
        )
        if answer["type"] == "exception":
            details = answer["exceptionDetails"]
            frames = details.get("stackTrace", {}).get("callFrames", [])
            raise ScriptError("\n".join([details.get("text", "")] + [
                f"  at {f['functionName'] or '?'} ({f['url']}:{f['lineNumber'] + 1})"
                for f in frames]))
        return answer["result"]

    def js(self, body, *args):
        return _remote(self._call("function () {" + body + "\n}", args))

    def js_async(self, body, *args):
        return _remote(self._call("async function () {" + body + "\n}", args))

    def _perform(self, sources):
        try:
            self.bidi("input.performActions", context=self.context, actions=sources)
        finally:
            self.bidi("input.releaseActions", context=self.context)

    def set_files(self, selector, paths):
        element = self._call("function () { return document.querySelector(arguments[0]); }",
                             [selector], ownership="root")
        self.bidi("input.setFiles", context=self.context,
                  element={"sharedId": element["sharedId"]},
                  files=[os.path.abspath(p) for p in paths])

    def screenshot(self, path):
        data = self.bidi("browsingContext.captureScreenshot", context=self.context)["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def _driver_errors(self):
        self.bidi("session.status")  # brings in the events sent before it
        return [
            e["params"].get("text") or ""
            for e in self.bidi.events
            if e["method"] == "log.entryAdded" and e["params"].get("level") == "error"
        ]

    def _quit(self):
        bidi = getattr(self, "bidi", None)
        if bidi:
            self.bidi = None
            try:
                bidi("browser.close")
            finally:
                bidi.close()
        process = getattr(self, "process", None)
        if process:
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                pass


if __name__ == "__main__":
    # For the build: "--missing ENGINE" prints what of the engine this machine lacks, and fails
    # if anything.
    if len(sys.argv) != 3 or sys.argv[1] != "--missing" or sys.argv[2] not in ENGINES:
        sys.exit(f"usage: {sys.argv[0]} --missing {{{','.join(ENGINES)}}}")
    lacking = missing(sys.argv[2])
    if lacking:
        print(lacking)
        sys.exit(1)
