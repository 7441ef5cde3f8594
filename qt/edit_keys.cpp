// SPDX-License-Identifier: MIT
// What a key means to a native edit box: its virtual-key code, the character it types, and
// the edit command's shortcut it is.
#include "edit.h"
#include "edit_command_keys.h"

#include <QKeyEvent>

std::uint16_t TEdit::virtual_key(const QKeyEvent& event) {
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<std::uint16_t>(key); // same codes as 'A'..'Z'
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<std::uint16_t>(key);
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

char TEdit::typed_char(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    const int key = event.key();
    if (mods & Qt::AltModifier)
        return 0;
    if (key == Qt::Key_Backspace)
        return (mods & Qt::ControlModifier) ? 127 : 8;
    if (key == Qt::Key_Escape)
        return 27;
    if (mods & Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return static_cast<char>(key - Qt::Key_A + 1);
        return 0;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return 0;
    const char16_t c = text.front().unicode();
    if (c < 0x20 || c == 0x7f)
        return 0; // Enter, Tab and other keys that type nothing printable
    // Anything beyond ASCII is some character that is neither a digit nor a dot.
    return c < 0x80 ? static_cast<char>(c) : '?';
}

int TEdit::shortcut(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    if (held & Qt::MetaModifier)
        return 0;
    int key = virtual_key(event);
    if (event.key() == Qt::Key_Insert)
        key = VK_INSERT;
    return shortcut_of(key, held & Qt::ShiftModifier, held & Qt::ControlModifier,
                       held & Qt::AltModifier);
}
