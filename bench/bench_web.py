"""What the benchmarks of the page share: where the page and its pictures are, the engines and the
page's driver of tests/web, the click's clock, and how figures are printed."""

import argparse
import os
import statistics
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "tests", "web"))
import engines  # noqa: E402,F401
import web  # noqa: E402,F401

PAGE = os.path.join(root, "build-web/program/app/quendravo.html")
PICTURES = os.path.join(root, "build", "Tamselspiel")
BOTH_STACKS = web.button("Beide Stapel aufblättern")

# The click's time, from before the page's own handlers see it.
CLICK_CLOCK = """
window.clicked = null;
document.addEventListener('click', () => { window.clicked = performance.now(); }, true);
"""


def arguments(description, engine_choice=True):
    """The parser with the options every page benchmark takes: --page, and --engines unless the
    benchmark needs one engine's own protocol."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--page", default=PAGE)
    if engine_choice:
        parser.add_argument("--engines", default=",".join(engines.ENGINES))
    return parser


def load():
    return " ".join(f"{v:.2f}" for v in os.getloadavg())


def figures(values, unit=""):
    return (f"median {statistics.median(values):.0f}{unit} of "
            f"{', '.join(f'{v:.0f}' for v in values)}")


def clear_news(page):
    """Empties the count's news, so that the end of the next run can be told by it."""
    page.js("count().querySelector('[aria-live]').textContent = ''")
