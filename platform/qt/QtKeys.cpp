#include "QtKeys.h"

#include <array>
#include <utility>

namespace {

// Keys whose codes are neither their ASCII letter or digit nor in the run of function keys.
constexpr std::array<std::pair<int, TKey>, 20> NamedKeys = {{
    {Qt::Key_Backspace, 0x08},
    {Qt::Key_Tab, 0x09},
    {Qt::Key_Return, VirtualKey::Return},
    {Qt::Key_Enter, VirtualKey::Return},
    {Qt::Key_Escape, VirtualKey::Escape},
    {Qt::Key_Space, VirtualKey::Space},
    {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},
    {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},
    {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},
    {Qt::Key_Menu, 0x5D},
    // Windows names the key of Plus "OEM plus" on every keyboard, shifted or not, and the keypad's
    // keys as the main rows' where Qt does not tell them apart.
    {Qt::Key_Plus, 0xBB},
    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Minus, 0xBD},
}};

constexpr int FunctionKeys = 12;

int QtKeyOf(TKey key) {
    for (const auto& [qtKey, code] : NamedKeys)
        if (code == key)
            return qtKey;
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return key; // Qt numbers them by ASCII too
    if (key >= VirtualKey::F1 && key < VirtualKey::F1 + FunctionKeys)
        return Qt::Key_F1 + (key - VirtualKey::F1);
    return 0;
}

} // namespace

TKey VirtualKeyOf(int qtKey) {
    for (const auto& [named, code] : NamedKeys)
        if (named == qtKey)
            return code;
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return TKey(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + FunctionKeys)
        return TKey(VirtualKey::F1 + (qtKey - Qt::Key_F1));
    return 0;
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers) {
    return {.Shift = modifiers.testFlag(Qt::ShiftModifier),
            .Alt = modifiers.testFlag(Qt::AltModifier),
            .Ctrl = modifiers.testFlag(Qt::ControlModifier)};
}

QKeySequence KeySequenceOf(const TShortCut& shortCut) {
    const int key = QtKeyOf(shortCut.Key);
    if (!key)
        return {};
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, shortCut.Shift.Shift);
    modifiers.setFlag(Qt::AltModifier, shortCut.Shift.Alt);
    modifiers.setFlag(Qt::ControlModifier, shortCut.Shift.Ctrl);
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key)));
}
