#include "WorkArea.h"

#include <algorithm>

TBoundsRect KeptOnWorkArea(const TBoundsRect& window, const TBoundsRect& workArea) {
    const int width = std::min(window.Width, workArea.Width);
    const int height = std::min(window.Height, workArea.Height);
    // Cut to the area first, so that the far edge a window may reach never lies before the near
    // one.
    return {std::clamp(window.Left, workArea.Left, workArea.Left + workArea.Width - width),
            std::clamp(window.Top, workArea.Top, workArea.Top + workArea.Height - height), width,
            height};
}
