// The system's accessibility and COM functions, loaded when a screen reader first needs them: a
// program whose user runs none never loads the libraries, and starts sooner.
#pragma once

#include <windows.h>

#include <oleacc.h>

struct Win32AccessibilityLibraries {
    decltype(&::CreateStdAccessibleObject) CreateStdAccessibleObject;
    decltype(&::LresultFromObject) LresultFromObject;
    decltype(&::CoCreateInstance) CoCreateInstance;
    decltype(&::SysAllocStringLen) SysAllocStringLen;
};

// Null where the system lacks them. The first call also initializes COM on the calling thread,
// the one that runs the windows; both are given back when the program ends.
const Win32AccessibilityLibraries* AccessibilityLibraries();
