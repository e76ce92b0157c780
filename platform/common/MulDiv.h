// Not in a public header: <windows.h> declares the system's MulDiv, with the same arguments and
// the same rounding, and the Win32 backend uses that one.
#pragma once

// value * numerator / denominator, rounded to the nearest integer, halves away from zero.
int MulDiv(int value, int numerator, int denominator);
