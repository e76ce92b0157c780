// What the backend-neutral part of the platform asks of the window backend (Qt, Win32) beyond the
// classes both implement.
#pragma once

#include "TFont.h"

#include <string>
#include <vector>

class TControl;
class TForm;
// Declared, not included: TickCounter.h declares a GetTickCount of our own, which a backend file
// that also sees the system's headers could not compile beside the system's function.
class TTickSource;

// The system's clock, and a sleep in the toolkit's own event wait.
TTickSource& SystemTickSource();

// The system's warning sound.
void Beep();

// A modal box with the stop icon, the title and the text, and an OK button; the program's windows
// take no input while it is up.
void ShowErrorBox(const std::string& title, const std::string& text);

// For laying out a form: the screen's logical resolution, the height of a line of text in a font
// (measured on "0"), and what the form does once its layout is final: the window font, the tab
// order, and the extent below which the window scrolls its controls.
int ScreenPixelsPerInch(const TForm& form);
int TextHeight(const TFont& font);
void ApplyClientFont(TForm& form, const TFont& font);
void ChainTabOrder(const std::vector<TControl*>& tabStops);
void SetScrollExtent(TForm& form, int width, int height);
