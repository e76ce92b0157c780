// What the fake backend's files share behind the interface tests see (FakeNative.h).
#pragma once

#include "Native.h"

#include <string>

class TForm;

namespace Fake {

// Appends "who.call" to the log.
void Record(const std::string& who, const std::string& call);
// Appends "> what" to the log: the user's input played back.
void RecordInput(const std::string& what);
// Text as the log shows an argument: in double quotes.
std::string Quoted(const std::string& text);
// How the log names a native control: its public control's Name, or its kind while it has none.
std::string NameOf(const TNativeControl& control);
// How the log names a form: by its caption, "Form" while it has none, and "nobody" for none.
std::string NameOf(const TForm* form);
void SetActiveForm(const TForm* form);

} // namespace Fake
