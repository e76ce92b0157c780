/*
 * Builds the error display's text and the plain-text copy of the box.
 */
#include "ErrorBoxText.h"

std::string ErrorBoxText(const std::string& message) {
    // The byte is read as unsigned, so a text ending in a letter, a digit or a byte above 127 gets
    // ".". "Fehler!" and "Ende." stay as they are.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

std::string ErrorBoxCopy(const std::string& title, const std::string& text) {
    const std::string rule = "---------------------------\n";
    // Each button's caption is followed by three spaces.
    return rule + title + "\n" + rule + text + "\n" + rule + "OK   \n" + rule;
}
