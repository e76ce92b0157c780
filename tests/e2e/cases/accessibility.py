"""What assistive technology gets of the program: on Linux what a screen reader hears over AT-SPI,
on Windows what MSAA serves and what acting through it does."""

import re
import tempfile
import time

import harness.program as prog
import harness.xserver as xs
from harness.accessibility import AccessibilityBus
from harness.session import RUN_TIMEOUT, Session, StatisticsWindow, set_speed_by_keys


def case_announce(args):
    """A screen reader hears the count once when a two-stack run ends, a nested one too, and nothing
    while it runs."""
    server = xs.XServer()
    bus = AccessibilityBus(server.env)
    environment = {
        "DBUS_SESSION_BUS_ADDRESS": bus.env["DBUS_SESSION_BUS_ADDRESS"],
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
    }
    try:
        with Session.from_args(args, "announce", managed=False, env=environment,
                               server=server) as s:
            set_speed_by_keys(s, "Home")
            s.server.keys("Return")  # Beide Stapel aufblättern, unshuffled
            s.poll(lambda: bus.counts_said(), RUN_TIMEOUT, "the count to be announced")
            s.wait_run_end()
            s.server.keys("Tab", "Tab", "space")  # Stapel 1 mischen
            s.wait_shows(prog.IMAGE3, "leer1", 5, "pile 1 to go empty while it is shuffled")
            s.wait_shows(prog.IMAGE3, "stapel1", 8,
                         "pile 1 to show the full pile after the shuffle")
            s.server.keys("shift+Tab", "shift+Tab", "Return")
            s.poll(lambda: len(bus.counts_said()) >= 2, RUN_TIMEOUT, "the second announcement")
            s.wait_run_end()
            time.sleep(0.5)  # room for an announcement too many to arrive
            assert bus.counts_said() == ["32 Treffer", "1 Treffer"], bus.counts_said()
            # A run started in another's pause is heard when it ends, and the other when it ends.
            set_speed_by_keys(s, "Home", *["Down"] * 5)  # 50 ms a step
            s.server.keys("Return")
            s.poll(lambda: not s.refs.shows(s.shot().crop(prog.IMAGE1), "leer1"), 5,
                   "the first run to turn up a card")
            s.server.keys("Return")
            s.poll(lambda: len(bus.counts_said()) >= 4, 2 * RUN_TIMEOUT, "both nested counts")
            s.wait_run_end()
            time.sleep(0.5)
            assert len(bus.counts_said()) == 4, bus.counts_said()
    finally:
        # Where the session did not start, the server is still ours to end.
        server.close()
        bus.close()


# Roles of Microsoft Active Accessibility.
ROLE_GRAPHIC = 40
ROLE_STATICTEXT = 41
CARD_NAME = re.compile(r"(Herz|Karo|Kreuz|Pik) \S+")
COUNT_LABEL = (468, 463)  # its top left corner; it grows to the right


def accessible_objects(s, title=prog.WINDOW_TITLE, window=None):
    """{top left corner in the client area: (role, name, description)} of what a screen reader
    on Windows reads below a window's client area (tests/wine/read_accessibility.cpp)."""
    x, y = s.program.client_origin(window or s.program.window)
    objects = {}
    for line in s.program.run_tool(s.args.msaa_reader, title).splitlines():
        role, name, description, place = line.split("\t")
        left, top, _, _ = (int(n) for n in place.split(","))
        objects[(left - x, top - y)] = (int(role), name, description)
    return objects


# What MSAA answers a value it cannot take.
E_INVALIDARG = 0x80070057


def msaa_act(s, name, action, value=None, title=prog.WINDOW_TITLE):
    """Acts on the object of that name as a screen reader, switch access or voice control does
    through MSAA: "press" is its default action, "set" sets its value. Gives the answer's
    HRESULT, the object's value after it, and whether the object says it is read-only."""
    line = s.program.run_tool(s.args.msaa_reader, "--act", title, name, action,
                              *([value] if value is not None else []))
    result, shown, read_only = line.rstrip("\n").split("\t")
    return int(result, 16), shown, read_only == "read-only"


def case_assistive(s):
    """What a screen reader, switch access or voice control asks through MSAA reaches the program:
    a speed it sets is the pace of the next run, which its press starts; the control then reads
    the program's position."""
    assert s.args.msaa_reader, "the case acts through --msaa-reader"
    assert msaa_act(s, "Geschwindigkeit", "value") == (0, "50", False)
    assert msaa_act(s, "Geschwindigkeit", "set", "0") == (0, "0", False)
    assert s.program.scroll_bar_positions(s.args.scroll_reader) == [0]
    assert msaa_act(s, "Geschwindigkeit", "set", "schnell")[0] == E_INVALIDARG
    assert msaa_act(s, "Beide Stapel aufblättern", "press")[0] == 0
    # At the speed before, 500 ms a step, the run would take 16 s.
    s.wait_run_end(timeout=12)
    counted = accessible_objects(s).get(COUNT_LABEL, ())[:2]
    assert counted == (ROLE_STATICTEXT, "32 Treffer"), counted


def case_accessibility(s):
    """Through MSAA, as screen readers on Windows read them: the picture boxes are graphics named
    after what they show before, during and after a two-stack run; the buttons and the scroll
    bar carry their names; the count label is static text whose name is the count, and it is
    told once, as a live region, when the run ends; the statistics window's charts and the chart
    of "Warum 1/e?" are graphics that say what they show."""
    assert s.args.msaa_reader, "the case reads the Windows program through --msaa-reader"
    boxes = (prog.IMAGE1, prog.IMAGE2, prog.IMAGE3, prog.IMAGE4)

    def pictures(objects):
        return [objects.get(rect[:2], ())[:2] for rect in boxes]

    objects = accessible_objects(s)
    # The empty faces, and the piles (which show the pile again once a run is over).
    at_rest = [(ROLE_GRAPHIC, "leer")] * 2 + [(ROLE_GRAPHIC, "Stapel")] * 2
    assert pictures(objects) == at_rest, objects
    for rect, name in (
        (prog.BUTTON1, "Beide Stapel aufblättern"),
        (prog.BUTTON2, "Stapel 1 mischen"),
        (prog.BUTTON3, "Stapel 2 mischen"),
        (prog.BUTTON4, "Stapel 1 aufblättern"),
        (prog.BUTTON5, "Stapel 2 aufblättern"),
        (prog.SCROLLBAR1, "Geschwindigkeit"),
    ):
        assert objects.get(rect[:2], (None, None))[1] == name, (name, objects)
    assert objects.get(COUNT_LABEL, ())[:2] == (ROLE_STATICTEXT, ""), objects

    with tempfile.TemporaryFile() as heard:
        listener = s.program.start_tool(s.args.msaa_reader, "--live", "120", out=heard)

        def listening():
            heard.seek(0)
            return heard.read().startswith(b"ready")

        try:
            s.poll(listening, 30, "the live region listener to start")
            # 100 ms a step: slow enough to read the faces while the run shows them.
            set_speed_by_keys(s, "Home", *["Down"] * 10)
            s.server.keys("Return")

            def faces_name_one_card():
                faces = pictures(accessible_objects(s))[:2]
                # Unshuffled, both stacks show the same card at every step.
                return faces[0] == faces[1] and CARD_NAME.fullmatch(faces[0][1])

            s.poll(faces_name_one_card, RUN_TIMEOUT, "both faces to be named after one card")
            s.wait_run_end()
            objects = accessible_objects(s)
            assert pictures(objects) == at_rest, objects
            assert objects.get(COUNT_LABEL, ())[:2] == (ROLE_STATICTEXT, "32 Treffer"), objects
            time.sleep(0.5)  # room for an announcement too many to arrive
        finally:
            listener.kill()
            listener.wait()
        heard.seek(0)
        lines = heard.read().decode().splitlines()
    assert lines[1:] == ["live\t32 Treffer"], lines

    # A window is found by its title as soon as it is mapped, which under Wine can be before its
    # controls are in place: its objects are read once the chart is served where it belongs.
    def served(title, window, place):
        return s.poll(lambda: accessible_objects(s, title, window).get(place[:2]), 10,
                      f"the chart at {place[:2]} in {title} to be served")

    s.server.keys("F2")
    stats = StatisticsWindow(s)
    role, name, description = served(prog.STATISTICS_TITLE, stats.window, prog.CHART)
    assert (role, name) == (ROLE_GRAPHIC, "Diagramm der Anteile"), (role, name)
    shown = "Anteile der Läufe je Trefferzahl. Gespielt: 1 Lauf. Meiste Läufe: ab 6 Treffer"
    assert description.startswith(shown), description
    running = accessible_objects(s, prog.STATISTICS_TITLE, stats.window).get(
        prog.RUNNING_CHART[:2], (None, None, "")
    )
    assert running == (
        ROLE_GRAPHIC,
        "Diagramm des Anteils ohne Treffer",
        "Anteil ohne Treffer nach jedem Lauf. Gespielt: nach 1 Lauf 0,0 % (exakt 36,8 %). "
        "Simuliert: keine Läufe.",
    ), running

    # "Warum 1/e?": its chart says how the share without a match comes to 1/e.
    stats.click(prog.WHY_BUTTON)
    why = s.poll(lambda: s.server.windows(prog.WHY_TITLE), 10, "the window Warum 1/e?")[0]
    role, name, description = served(prog.WHY_TITLE, why, prog.WHY_CHART)
    assert (role, name) == (ROLE_GRAPHIC, "Diagramm des Anteils ohne Treffer je Kartenzahl"), name
    assert description.endswith("ab 6 Karten 36,8 %, wie 1/e."), description
