// SPDX-License-Identifier: MIT
#include "win32_control.h"

#include "win32_form.h"

#include <string>

namespace {

std::wstring wide(std::u16string_view text) {
    return {text.begin(), text.end()};
}

} // namespace

TWin32Control::TWin32Control(const TControlDef& def, HWND handle, TWin32Form& form)
    : def_(def), handle_(handle), form_(form), color_(def.color), selected_(def.checked) {}

TWin32Control::~TWin32Control() {
    if (own_font_ != nullptr)
        DeleteObject(own_font_);
}

void TWin32Control::set_own_font(HFONT font) {
    if (own_font_ != nullptr)
        DeleteObject(own_font_);
    own_font_ = font;
}

bool TWin32Control::is_edit() const {
    return def_.kind == TControlKind::Edit || def_.kind == TControlKind::EditEx;
}

bool TWin32Control::Focused() const {
    return GetFocus() == handle_;
}

// Win32's SetFocus alone moves no caret: an edit entered by the program or the keyboard
// selects its whole text, as a dialog's does.
void TWin32Control::SetFocus() {
    ::SetFocus(handle_);
    if (is_edit())
        SelectAll();
}

bool TWin32Control::CanFocus() const {
    return IsWindowVisible(handle_) && IsWindowEnabled(handle_);
}

void TWin32Control::SetTabStop(bool on) {
    const LONG_PTR style = GetWindowLongPtrW(handle_, GWL_STYLE);
    SetWindowLongPtrW(handle_, GWL_STYLE, on ? style | WS_TABSTOP : style & ~LONG_PTR{WS_TABSTOP});
}

std::u16string TWin32Control::Text() const {
    const int length = GetWindowTextLengthW(handle_);
    std::wstring text(std::size_t(length) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(handle_, text.data(), length + 1)));
    return {text.begin(), text.end()};
}

// WM_SETTEXT empties the edit's undo record and puts its caret at 0, whatever the text;
// the change event follows only when the text differs.
void TWin32Control::SetText(std::u16string_view text) {
    writing_same_text_ = Text() == text;
    SetWindowTextW(handle_, wide(text).c_str());
    writing_same_text_ = false;
}

int TWin32Control::SelStart() const {
    DWORD start = 0;
    SendMessageW(handle_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return int(start);
}

int TWin32Control::SelLength() const {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(handle_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return int(end - start);
}

void TWin32Control::SetCaret(int at) {
    SendMessageW(handle_, EM_SETSEL, WPARAM(at), LPARAM(at));
}

void TWin32Control::SelectAll() {
    SendMessageW(handle_, EM_SETSEL, 0, -1);
}

bool TWin32Control::ReadOnly() const {
    return (GetWindowLongPtrW(handle_, GWL_STYLE) & ES_READONLY) != 0;
}

void TWin32Control::SetReadOnly(bool on) {
    SendMessageW(handle_, EM_SETREADONLY, on, 0);
}

void TWin32Control::SetColor(TColor color) {
    if (color_ == color)
        return;
    color_ = color;
    // The frame too: a framed field's room above and below its line is painted in its
    // colour.
    RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

bool TWin32Control::CanUndo() const {
    return SendMessageW(handle_, EM_CANUNDO, 0, 0) != 0;
}

void TWin32Control::Undo() {
    SendMessageW(handle_, EM_UNDO, 0, 0);
}

void TWin32Control::CopyToClipboard() {
    SendMessageW(handle_, WM_COPY, 0, 0);
}

// EM_REPLACESEL with undo: the edit's own change, one undo record, EN_CHANGE.
void TWin32Control::ReplaceSelection(std::u16string_view text) {
    if (ReadOnly())
        return;
    SendMessageW(handle_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide(text).c_str()));
}

bool TWin32Control::Checked() const {
    return SendMessageW(handle_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TWin32Control::SetChecked() {
    form_.select_radio(*this);
}
