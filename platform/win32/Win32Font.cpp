#include "Win32Font.h"

#include "Native.h"
#include "ScreenScale.h"
#include "WideText.h"

#include <map>
#include <memory>
#include <type_traits>
#include <utility>

namespace {

struct TDeleteGdiObject {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using TFontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, TDeleteGdiObject>;

} // namespace

HFONT SharedFont(const TFont& font) {
    static std::map<std::pair<std::string, int>, TFontHandle> made;
    TFontHandle& shared = made[{font.Name, font.Height}];
    if (!shared)
        // A negative height asks for the character height, without the internal leading.
        shared.reset(CreateFontW(-ToDevice(font.Height), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                 DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                                 Wide(font.Name).c_str()));
    return shared.get();
}

SIZE TextExtent(HFONT font, const std::wstring& text) {
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(screen, font);
    SIZE line{}, extent{};
    GetTextExtentPoint32W(screen, L"0", 1, &line);
    GetTextExtentPoint32W(screen, text.c_str(), int(text.size()), &extent);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return {extent.cx, line.cy};
}

int TextHeight(const TFont& font) {
    return ToLogical(TextExtent(SharedFont(font), L"").cy);
}
