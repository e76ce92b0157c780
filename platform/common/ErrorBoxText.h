#pragma once

#include <string>

// The text of the default error display: the message with a full stop appended when its last
// character's code is above that of ".".
std::string ErrorBoxText(const std::string& message);

// What Ctrl+C in an error box puts on the clipboard, as Windows copies a message box: the title,
// the text and the button, each after a rule, so that the message can be passed on as it stands.
// Where the system's own box copies itself, its own way stands.
std::string ErrorBoxCopy(const std::string& title, const std::string& text);
