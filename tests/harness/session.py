"""A session: a private X server, the program on it, and what a failure leaves behind.

    with Session(program, pictures, wine_prefix=..., artifacts=folder, name="keyboard") as s:
        s.server.keys("Return")
        s.wait_run_end()

The program is the native build, or, given a Wine prefix, the Windows build under Wine in a
private copy of that prefix (wine.py); after the start a session drives both alike. When the
block fails, the session keeps the screen, the last picture it took of the window and the
program's output in the artifacts folder (a temporary one if none is given), then ends the
program and the server.
"""

import os
import shutil
import sys
import tempfile

from . import pictures as pic
from . import program as prog
from . import wine as wn
from . import xserver as xs

# The longest a two-stack run may take at the pace a case sets, on a busy machine.
RUN_TIMEOUT = 20
# A closed program ends within a second on a quiet machine; this only tells a hang from a machine
# busy with other work.
EXIT_TIMEOUT = 20
# The error boxes have the program's name as their title.
ERROR_BOX_TITLE = "quendravo"


def start_program(server, command, wine_prefix=None, cwd=None, picture_dir=None, log_dir=None,
                  env=None, dpi=None, prefix_copy=None, launcher=False):
    """The program started on server: under Wine where a prefix is given, else natively, where env
    adds to its environment."""
    if wine_prefix:
        return wn.WineProgram(server, command, wn.WinePrefix(wine_prefix), cwd=cwd,
                              picture_dir=picture_dir, dpi=dpi or 96, copy=prefix_copy,
                              launcher=launcher, log_dir=log_dir)
    return prog.Program(server, command, cwd=cwd, picture_dir=picture_dir, log_dir=log_dir,
                        env=env)


class Session:
    """One X server, one program, the reference pictures, and what to leave behind when a check
    fails. program is the program file, pictures the picture set it is started with (copied into a
    folder of its own unless cwd names the folder to start in) and compared with (refs, at the
    boxes' size); command replaces [program]; fonts
    is a fontconfig file for the native program; args, the command line a case was started with,
    is kept for the case."""

    def __init__(self, program, pictures=None, *, command=None, cwd=None, env=None, fonts=None,
                 server=None, size=xs.SCREEN, managed=False, dpi=None, wine_prefix=None,
                 prefix_copy=None, launcher=False, log_dir=None, box_reader=None, artifacts=None,
                 name="session", args=None):
        self.args = args
        self.name = name
        self.artifacts = artifacts
        self.pictures = pictures
        self.box_reader = box_reader
        self.managed = managed
        self.kept = False
        self.server = server or xs.XServer(size=size, managed=managed, dpi=dpi)
        # Loaded before the program starts, as it takes a while: a case's first wait for a picture
        # has no room for it.
        self.refs = pic.References(pictures) if pictures else None
        self.last_image = None
        self.program = start_program(
            self.server, command or [program], wine_prefix=wine_prefix, cwd=cwd,
            picture_dir=None if cwd else pictures, log_dir=log_dir,
            env=dict(env or {}, **({"FONTCONFIG_FILE": fonts} if fonts else {})), dpi=dpi,
            prefix_copy=prefix_copy, launcher=launcher)
        try:
            self.program.wait_for_window()
        except BaseException:
            self.keep_artifacts("start")
            self.close()
            raise

    @classmethod
    def from_args(cls, args, name, **options):
        """A session as a command line asks for it (--program, --pictures, --managed, --dpi,
        --fonts, --wine-prefix, --box-reader, --artifacts); options replace what it says."""
        given = dict(
            program=args.program, pictures=args.pictures,
            managed=getattr(args, "managed", False), dpi=getattr(args, "dpi", None),
            fonts=getattr(args, "fonts", None), wine_prefix=getattr(args, "wine_prefix", None),
            box_reader=getattr(args, "box_reader", None), artifacts=args.artifacts,
        )
        given.update(options)
        return cls(args=args, name=name, **given)

    def __enter__(self):
        return self

    def __exit__(self, kind, value, traceback):
        if kind and not self.kept:
            self.keep_artifacts()
        self.close()

    def poll(self, condition, timeout, what, interval=0.05, unless=None):
        """xs.poll, failing at once should the program end meanwhile."""

        def running():
            self.program.check_running(what)
            if unless:
                unless()

        return xs.poll(condition, timeout, what, interval, unless=running)

    def wait_error_box(self, what, timeout=20, unless=None):
        """The windows of the error box that comes up next; fails at once should a window of the
        program with another title come up instead."""

        def box():
            boxes = self.server.windows(ERROR_BOX_TITLE)
            if not boxes:
                # The box may come up between the two looks.
                others = set(self.program.window_titles()) - {
                    prog.WINDOW_TITLE,
                    prog.STATISTICS_TITLE,
                    prog.WHY_TITLE,
                    ERROR_BOX_TITLE,
                }
                assert not others, f"a window titled {sorted(others)} came up instead of {what}"
            return boxes

        return self.poll(box, timeout, what, unless=unless)

    def shot(self):
        self.last_image = self.program.client_image()
        return self.last_image

    def slot_pictures(self, image=None):
        image = image or self.shot()
        return tuple(self.refs.closest(image.crop(r))[0] for r in (prog.IMAGE1, prog.IMAGE2))

    def wait_shows(self, rect, name, timeout=RUN_TIMEOUT, what=None):
        return self.poll(
            lambda: self.refs.shows(self.shot().crop(rect), name),
            timeout,
            what or f"{name} in the box at {rect[:2]}",
        )

    def wait_run_end(self, timeout=RUN_TIMEOUT):
        """A two-stack run has ended when both face-up slots show the empty picture again."""

        def ended():
            assert not self.server.windows(ERROR_BOX_TITLE), "an error box came up during the run"
            image = self.shot()
            return all(self.refs.shows(image.crop(r), "leer1") for r in (prog.IMAGE1, prog.IMAGE2))

        self.poll(ended, timeout, "both face-up slots to show leer1 after the run")
        return self.last_image

    def message_box(self):
        """(title, text, buttons) of the error box that is up."""
        return self.program.message_box(self.box_reader)

    def no_error_box(self):
        assert not self.server.windows(ERROR_BOX_TITLE), "an error box is on the screen"
        assert self.server.windows(prog.WINDOW_TITLE) == [self.program.window]

    def keep_artifacts(self, name=None):
        """Keeps what the screen shows now, the last picture taken of the window and the program's
        output so far, named after name or the session."""
        self.kept = True
        name = name or self.name
        folder = self.artifacts or tempfile.mkdtemp(prefix="quendravo-e2e-")
        os.makedirs(folder, exist_ok=True)
        try:
            self.server.screenshot().save(os.path.join(folder, f"{name}.screen.ppm"))
        except Exception:
            pass
        if self.last_image:
            self.last_image.save(os.path.join(folder, f"{name}.window.ppm"))
        shutil.copy(self.program.log_path, os.path.join(folder, f"{name}.program.log"))
        print(f"artifacts of {name} are in {folder}", file=sys.stderr)

    def close(self):
        self.program.stop()
        self.server.close()


def set_speed_by_keys(s, *keys):
    """From the start focus (Beide Stapel aufblättern): to the scroll bar, keys, and back."""
    s.server.keys("Tab", *keys, "shift+Tab")


class StatisticsWindow:
    """The statistics window of a session's program, found by its title."""

    def __init__(self, s, timeout=10):
        self.s = s
        windows = s.poll(
            lambda: s.server.windows(prog.STATISTICS_TITLE), timeout, "the statistics window"
        )
        assert len(windows) == 1, f"{len(windows)} statistics windows"
        self.window = windows[0]

    def rect(self, client_rect):
        x, y = self.s.program.client_origin(self.window)
        return (x + client_rect[0], y + client_rect[1], client_rect[2], client_rect[3])

    def click(self, client_rect):
        x, y, w, h = self.rect(client_rect)
        self.s.server.click(x + w // 2, y + h // 2)

    def chart(self):
        return self.s.server.screenshot(self.rect(prog.CHART))
