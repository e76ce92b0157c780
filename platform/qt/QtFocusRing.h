// Where the keyboard focus is, shown around the focused control.
#pragma once

class QApplication;

// Draws a dark ring just outside whichever control has the focus, once a window's focus has
// moved by the keyboard. Qt's styles mark the focus by a tint that stands barely apart from the
// unfocused look (1.1:1 to 1.5:1 on a scroll bar), and some controls not at all.
void ShowKeyboardFocus(QApplication& application);
