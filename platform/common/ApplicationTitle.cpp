/*
 * Turns an executable path into a title with string cuts and ASCII lowering only.
 */
#include "ApplicationTitle.h"

#include "AsciiCase.h"

std::string ApplicationTitle(const std::string& executablePath) {
    const auto slash = executablePath.find_last_of("/\\");
    std::string name =
        slash == std::string::npos ? executablePath : executablePath.substr(slash + 1);
    // A path ending in "/GAME.DAT.EXE" gives "GAME", then "Game"; a name that starts with a dot
    // becomes empty.
    name = name.substr(0, name.find('.'));
    if (name.size() > 1)
        name = name.front() + LowerAscii(name.substr(1));
    return name;
}
