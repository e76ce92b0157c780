#!/usr/bin/env python3
"""The real program on a real X server, driven only from outside with real input.

    e2e.py CASE --program PATH --pictures DIR [--managed] [--artifacts DIR]
    e2e.py CASE --program EXE --pictures DIR --wine-prefix DIR --box-reader EXE
           --scroll-reader EXE [--msaa-reader EXE] [--artifacts DIR]
    e2e.py install --build DIR --cmake PATH --project-version VERSION [--artifacts DIR]
    e2e.py installed-system --root DIR [--artifacts DIR]
    e2e.py windows-install|msi-install --program EXE --pictures DIR --wine-prefix DIR
           --version-reader EXE --project-version VERSION [--artifacts DIR]
    e2e.py no-display --program PATH --project-version VERSION

Each case starts its own Xvfb and its own copy of the program in a folder with a copy of the
picture set; with --managed a window manager runs on that server, as on every user's desktop.
With --wine-prefix the program is the Windows build, run under Wine in a private copy of that
prefix (tests/harness/wine.py), and the same cases check it, through a session of the harness
(tests/harness/session.py). A failing case leaves the screen, its last picture of the window and
the program's output in --artifacts. The cases live in cases/, a module for each concern; this
runner finds them by name.
"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import harness.xserver as xs  # noqa: E402
from cases import accessibility, closing, errors, install, statistics, window, zoom  # noqa: E402
from harness.session import Session  # noqa: E402

CASES = {
    "window": window.case_window,
    "keyboard": window.case_keyboard,
    "close-during-run": closing.case_close_during_run,
    "close-when-idle": closing.case_close_when_idle,
    "keys-after-error-box": errors.case_keys_after_error_box,
    "error-boxes": errors.case_error_boxes,
    "focus-cue": window.case_focus_cue,
    "close-box": closing.case_close_box,
    "scaled": zoom.case_scaled,
    "small-font": zoom.case_small_font,
    "statistics": statistics.case_statistics,
    "statistics-cards": statistics.case_statistics_cards,
    "hostile-pictures": errors.case_hostile_pictures,
    "zoom": zoom.case_zoom,
}
# What only the Windows build offers.
WINDOWS_CASES = {
    "accessibility": accessibility.case_accessibility,
    "assistive": accessibility.case_assistive,
}
# Cases that start what they need themselves, from the command line.
OWN_CASES = {
    "install": install.case_install,
    "installed-system": install.case_installed_system,
    "windows-install": install.case_windows_install,
    "msi-install": install.case_msi_install,
    "no-display": install.case_no_display,
    "announce": accessibility.case_announce,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument(
        "case",
        choices=sorted(CASES)
        + sorted(WINDOWS_CASES)
        + ["install", "installed-system", "windows-install", "msi-install", "no-display"]
        + ["announce", "all"],
    )
    parser.add_argument("--managed", action="store_true", help="with a window manager")
    parser.add_argument("--dpi", type=int, help="the screen's resolution, as Xft.dpi sets it")
    parser.add_argument("--fonts", help="a fontconfig file for the program")
    parser.add_argument("--program")
    parser.add_argument("--pictures")
    parser.add_argument("--build")
    parser.add_argument("--root", help="a system the package was installed into")
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--project-version", help="the version the program must report")
    parser.add_argument("--artifacts")
    parser.add_argument("--wine-prefix", help="run the Windows program, under Wine, from here")
    parser.add_argument("--box-reader", help="the Windows program that reads a message box")
    parser.add_argument("--msaa-reader", help="the Windows program that reads what MSAA serves")
    parser.add_argument("--scroll-reader", help="the Windows program that reads scroll bars")
    parser.add_argument("--label-widener", help="the Windows program that widens the labels")
    parser.add_argument("--version-reader", help="the Windows program that reads a file's version")
    args = parser.parse_args()

    started = time.monotonic()
    if args.case in OWN_CASES:
        OWN_CASES[args.case](args)
    else:
        size = zoom.ZOOM_SCREEN if args.case == "zoom" else xs.SCREEN
        for name in sorted(CASES) if args.case == "all" else [args.case]:
            with Session.from_args(args, name, size=size) as s:
                {**CASES, **WINDOWS_CASES}[name](s)
            print(f"{name}: passed")
    print(f"{args.case}: passed in {time.monotonic() - started:.1f} s")


if __name__ == "__main__":
    main()
