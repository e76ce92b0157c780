// A control's font as the window definition states it: a family and a character height in pixels.
#pragma once

#include <string>

struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = 10; // character height in pixels, without internal leading
    // Drawn from outlines, which have every size, even where the family is a bitmap font of a
    // few sizes: a zoomed window needs text that grows with it.
    bool Outline = false;
};
