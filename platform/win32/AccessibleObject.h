// What screen readers on Windows read of a control whose window class says too little: the
// system's standard object for its client area, with the role, name and description the control
// gives (Win32Window::AccessibleRole and the rest).
#pragma once

#include <windows.h>

// The answer to WM_GETOBJECT for a control's window; 0 where the window's class answers.
LRESULT AccessibleObjectResult(HWND window, WPARAM wParam, LPARAM lParam);

// A window procedure for a control of a system class: the class answers for everything else.
LRESULT CALLBACK AnswerAccessibility(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR) noexcept;
