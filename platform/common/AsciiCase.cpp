/*
 * Lowers only the ASCII letters, per character or over a whole string, and compares two strings
 * with that lowering.
 */
#include "AsciiCase.h"

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string text) {
    for (char& c : text)
        c = LowerAscii(c);
    return text;
}

int CompareIgnoringAsciiCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        // The bytes are compared as unsigned char, so bytes above 127 order after every ASCII
        // character.
        const auto x = static_cast<unsigned char>(LowerAscii(*a));
        const auto y = static_cast<unsigned char>(LowerAscii(*b));
        // This stops at the first difference or where both strings end together, which gives 0.
        if (x != y || x == 0)
            return int(x) - int(y);
    }
}
