// Our font description as a GDI font, and measuring text in one.
#pragma once

#include "TFont.h"

#include <windows.h>

#include <string>

// At the screen's resolution. Where the face is not installed, GDI's font mapper picks a sans
// serif of the same character height. Each font is made once and shared by every control that
// shows it, for the program's lifetime: realizing a font is what costs.
HFONT SharedFont(const TFont& font);

// The text's advance width and the height of a line of text, measured on "0", in device
// pixels.
SIZE TextExtent(HFONT font, const std::wstring& text);
