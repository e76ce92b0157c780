#pragma once

#include <string>

// The text of the default error display: the message with a full stop appended when its last
// character's code is above that of ".".
std::string ErrorBoxText(const std::string& message);
