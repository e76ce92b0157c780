// Letter case as file systems and extensions on the program's home system see it: only the 26
// ASCII letters have a case, whatever bytes the rest of a name holds.
#pragma once

#include <string>

char LowerAscii(char c);
std::string LowerAscii(std::string text);
// <0, 0 or >0 as a compares to b in lower case; both end at their first 0.
int CompareIgnoringAsciiCase(const char* a, const char* b);
