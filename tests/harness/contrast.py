"""How well a focused control stands out, by the contrast ratio of relative luminances that the
web's accessibility guidelines use for a focus indicator: at least 3:1 between a pixel focused and
unfocused, over at least the area of a one-pixel outline, and 3:1 against what surrounds it."""

# A focus indicator that the guidelines accept: 3:1 and more.
LEAST_CONTRAST = 3.0


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


class FocusIndicator:
    """The pixels of a control's region that change by 3:1 or more when it takes the focus and
    then stand 3:1 or more against the window's background around the control."""

    def __init__(self, unfocused, focused, surround):
        changed = [(f, u) for f, u in zip(focused.pixels(), unfocused.pixels()) if ratio(f, u) >= LEAST_CONTRAST]
        self.changed = len(changed)
        self.area = sum(1 for f, _ in changed if ratio(f, surround) >= LEAST_CONTRAST)

    def problem(self, width, height):
        """Why the indicator is not enough for a control of width x height, or None."""
        outline = 2 * (width + height)
        if self.area < outline:
            return (f"{self.area} pixels change by 3:1 and stand 3:1 against the window, fewer "
                    f"than a one-pixel outline's {outline}")
        return None

    def __str__(self):
        return (f"{self.changed} pixels change by 3:1 or more, {self.area} of them stand 3:1 "
                f"against the window")


# A focus indicator may lie just outside its control.
MARGIN = 3


def around(rect):
    """The rectangle with the room around it that a focus indicator may take."""
    x, y, w, h = rect
    return (x - MARGIN, y - MARGIN, w + 2 * MARGIN, h + 2 * MARGIN)


def focus_problem(name, unfocused, focused, region, size, background):
    """Measures the control named name in region of two screenshots, prints the figures, and
    gives what a keyboard user could not see of its focus ("name: why"), or None."""
    indicator = FocusIndicator(unfocused.crop(region), focused.crop(region), background)
    print(f"focus on {name}: {indicator}")
    problem = indicator.problem(*size)
    return f"{name}: {problem}" if problem else None
