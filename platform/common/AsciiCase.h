// Letter case as file systems and extensions on the program's home system see it: only the 26
// ASCII letters have a case, whatever bytes the rest of a name holds.
#pragma once

#include <string>
#include <string_view>

char LowerAscii(char c);
std::string LowerAscii(std::string text);
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);
