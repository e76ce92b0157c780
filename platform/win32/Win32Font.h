// Inside the platform layer only: our font description as a GDI font, and measuring text in one.
#pragma once

#include "TFont.h"
#include "Win32Native.h"

#include <string>

// At the screen's resolution. Where the face is not installed, GDI's font mapper picks a sans
// serif of the same character height.
TFontHandle MakeFont(const TFont& font);

// The text's advance width and the height of a line of text, measured on "0", in device
// pixels.
SIZE TextExtent(HFONT font, const std::wstring& text);
