// Inside the platform layer only: keys between Qt's numbering and the virtual-key codes the
// program's handlers receive.
#pragma once

#include "Keys.h"

#include <QKeySequence>

// 0 for a key that has no virtual-key code.
TKey VirtualKeyOf(int qtKey);
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers);
QKeySequence KeySequenceOf(const TShortCut& shortCut);
