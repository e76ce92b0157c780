// The program's text is UTF-8; Windows takes UTF-16 through its W functions, whatever the system's
// code page is.
#pragma once

#include <windows.h>

#include <string>

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

std::string WindowTextUtf8(HWND window);
void SetWindowTextUtf8(HWND window, const std::string& text);
