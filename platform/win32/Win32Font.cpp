#include "Win32Font.h"

#include "Native.h"
#include "ScreenScale.h"
#include "WideText.h"

#include <map>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace {

struct Win32DeleteGdiObject {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using Win32FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, Win32DeleteGdiObject>;

} // namespace

HFONT SharedFont(const TFont& font) {
    static std::map<std::tuple<std::string, int, bool>, Win32FontHandle> made;
    Win32FontHandle& shared = made[{font.Name, font.Height, font.Outline}];
    if (!shared)
        // A negative height asks for the character height, without the internal leading. A
        // bitmap family such as MS Sans Serif has no outline, and the mapper keeps to a family
        // it is given, so an outline names none and gets the best outline of the same kind.
        shared.reset(CreateFontW(-ToDevice(font.Height), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                 DEFAULT_CHARSET,
                                 font.Outline ? OUT_TT_ONLY_PRECIS : OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                                 font.Outline ? L"" : Wide(font.Name).c_str()));
    return shared.get();
}

SIZE TextExtent(HFONT font, const std::wstring& text) {
    // A memory DC of the screen's kind, kept: the screen's own DC is a round trip to Wine's server
    // each time it is taken.
    static const HDC measuring = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(measuring, font);
    SIZE line{}, extent{};
    GetTextExtentPoint32W(measuring, L"0", 1, &line);
    GetTextExtentPoint32W(measuring, text.c_str(), int(text.size()), &extent);
    SelectObject(measuring, previous);
    return {extent.cx, line.cy};
}

int TextHeight(const TFont& font) {
    return ToLogical(TextExtent(SharedFont(font), L"").cy);
}
