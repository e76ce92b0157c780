/*
 * Converts between the program's UTF-8 strings and Windows' UTF-16, and gets or sets a window's
 * text through the W functions. Each conversion first asks for the converted length, then converts
 * into a string of exactly that size.
 */
#include "WideText.h"

#include <windows.h>

std::wstring Wide(const std::string& utf8) {
    // Returns at once, as the conversion calls reject an input length of zero.
    if (utf8.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
    return wide;
}

std::string Utf8(const std::wstring& wide) {
    if (wide.empty())
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string utf8(std::size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), length, nullptr,
                        nullptr);
    return utf8;
}

std::string WindowTextUtf8(HWND window) {
    // One more than the length leaves room for the terminating null; a 5-character title gives 6
    // slots, GetWindowTextW returns 5, and the resize drops the null.
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return Utf8(text);
}

void SetWindowTextUtf8(HWND window, const std::string& text) {
    SetWindowTextW(window, Wide(text).c_str());
}
