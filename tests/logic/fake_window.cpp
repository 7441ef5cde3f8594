// SPDX-License-Identifier: MIT
#include "fake_window.h"

#include "key_rows.h"

#include "edit_command_keys.h"
#include "edit_ex.h"
#include "main_form_def.h"
#include "text.h"

#include <algorithm>
#include <cstdlib>

// --- The controls ----------------------------------------------------------------------------

FakeControl::FakeControl(FakeWindow& window, const TControlDef& def)
    : window_(window), def_(def), read_only_(def.read_only), tab_stop_(def.tab_stop),
      checked_(def.checked), color_(def.color) {}

bool FakeControl::Focused() const {
    return window_.focus_ == this;
}

// The field the focus leaves keeps its caret and drops its selection.
void FakeControl::SetFocus() {
    // A control that refuses the focus leaves the old one in place, with its selection intact.
    if (!CanFocus())
        return;
    if (FakeControl* left = window_.focus_; left != nullptr && left != this)
        left->anchor_ = left->caret_;
    window_.focus_ = this;
    // This runs even when the control already had the focus, so a repeated SetFocus selects the
    // whole text again. A caller that wants another caret sets it afterwards.
    SelectAll();
}

// tab_stop_ plays no part here: a click or a call from code can focus a control that Tab skips.
bool FakeControl::CanFocus() const {
    return def_.enabled && def_.tab_position >= 0;
}

// Read-only fields take this write too, which is how code can fill them. Equal text returns first
// and keeps caret, selection and undo record, so a change rule that writes the same text back
// raises no further event.
void FakeControl::SetText(std::u16string_view text) {
    if (text_ == text)
        return;
    text_ = text;
    anchor_ = caret_ = 0;
    has_undo_ = false;
    window_.form().changed(this);
}

// The caret goes to the end and the anchor to the start, so a following Shift+Left shortens the
// selection from the right.
void FakeControl::SelectAll() {
    anchor_ = 0;
    caret_ = static_cast<int>(text_.size());
}

// The record swaps with the text; what it put back is selected (with nothing put back, the
// caret stands there), and undoing again swaps back.
void FakeControl::Undo() {
    if (!CanUndo())
        return;
    // With "12" typed over by "5" the record is {0, "12", 1}. Undo takes out "5", puts back "12",
    // selects 0 to 2 and leaves {0, "5", 2}, from which the next Undo restores "5". The positions
    // fit only the text they were recorded for, so SetText has to drop the record.
    const auto start = static_cast<std::size_t>(undo_.start);
    const std::u16string taken = text_.substr(start, static_cast<std::size_t>(undo_.inserted));
    text_.replace(start, taken.size(), undo_.removed);
    anchor_ = undo_.start;
    caret_ = undo_.start + static_cast<int>(undo_.removed.size());
    undo_ = {undo_.start, taken, static_cast<int>(undo_.removed.size())};
    window_.form().changed(this);
}

// An empty selection leaves the clipboard as it was. Text and flag are separate fields, so both
// must be set together here.
void FakeControl::CopyToClipboard() {
    if (SelLength() == 0)
        return;
    window_.clipboard =
        text_.substr(static_cast<std::size_t>(SelStart()), static_cast<std::size_t>(SelLength()));
    window_.clipboard_has_text = true;
}

// change() does not look at read_only_, so its callers must. With nothing selected this inserts at
// the caret, and the length limit, which edit_char applies, is not checked.
void FakeControl::ReplaceSelection(std::u16string_view text) {
    if (!read_only_)
        change(SelStart(), SelLength(), text);
}

void FakeControl::SetChecked() {
    if (checked_)
        return;
    // All radio buttons of the window form one group. The loop unchecks this one as well, so
    // checked_ may be set only after it, and before the event, where the form's rules can read the
    // new state.
    for (const auto& other : window_.controls_) {
        if (other->def_.kind == TControlKind::RadioButton)
            other->checked_ = false;
    }
    checked_ = true;
    window_.form().clicked(this);
}

// Start and length must lie within the text, since substr throws for a start past its end. The
// removed part is copied before the replacement overwrites it.
void FakeControl::change(int start, int length, std::u16string_view with) {
    const std::u16string before = text_;
    const std::u16string removed =
        text_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
    text_.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(length), with);
    anchor_ = caret_ = start + static_cast<int>(with.size());
    // Typing "5" over a selected "5" ends here: the caret has moved, but the older undo record
    // still fits the text and no event is raised.
    if (text_ == before)
        return;
    // The record is stored before the event. If a change rule calls SetText, that clears
    // has_undo_, and setting it afterwards would revive a record for text that is gone.
    undo_ = {start, removed, static_cast<int>(with.size())};
    has_undo_ = true;
    // A change rule that rewrites the text from here places the caret itself.
    window_.form().changed(this);
}

void FakeControl::edit_char(char ch, const std::u16string& typed) {
    if (read_only_)
        return;
    if (ch == '\b') {
        if (SelLength() > 0)
            change(SelStart(), SelLength(), u"");
        else if (caret_ > 0)
            change(caret_ - 1, 1, u"");
        return;
    }
    // Without the cast, characters above 127 would be negative where char is signed, and would be
    // dropped as control characters.
    const auto code = static_cast<unsigned char>(ch);
    if (code < 0x20 || code == 127)
        return; // no other control character edits
    const int room = def_.max_length > 0 ? def_.max_length : 1 << 30;
    // The selection counts as free room because typing replaces it. With a limit of 3, "255" beeps
    // when nothing is selected (3 - 0 >= 3) but takes the key when all of it is selected (3 - 3 =
    // 0).
    if (static_cast<int>(text_.size()) - SelLength() >= room) {
        window_.Beep();
        return;
    }
    change(SelStart(), SelLength(), typed);
}

void FakeControl::edit_key(std::uint16_t vk, bool shift, bool ctrl) {
    const int length = static_cast<int>(text_.size());
    // Positions are clamped, so Left at 0 and Right at the end stay put. With Shift the anchor
    // remains where it was and the selection stretches to the caret.
    const auto move = [&](int to) {
        caret_ = std::clamp(to, 0, length);
        if (!shift)
            anchor_ = caret_;
    };
    switch (vk) {
    case VK_DELETE:
        if (read_only_)
            return;
        // Ctrl+Delete removes a selection but does nothing without one.
        if (SelLength() > 0)
            change(SelStart(), SelLength(), u"");
        else if (caret_ < length && !ctrl)
            change(caret_, 1, u"");
        return;
    case VK_LEFT:
        move(caret_ - 1);
        return;
    case VK_RIGHT:
        move(caret_ + 1);
        return;
    case VK_HOME:
        move(0);
        return;
    case VK_END:
        move(length);
        return;
    default:
        return;
    }
}

std::string FakeControl::state() const {
    return state_text(anchor_, caret_, static_cast<int>(text_.size()));
}

// Three forms are read: "all", "|2" for a bare caret, and "3>1" for anchor 3 with the caret at 1,
// a selection made leftwards. Positions are taken as given, so the text must be in place first.
void FakeControl::set_state(const std::string& state) {
    if (state == "all") {
        SelectAll();
    } else if (state[0] == '|') {
        anchor_ = caret_ = std::stoi(state.substr(1));
    } else {
        anchor_ = std::stoi(state.substr(0, state.find('>')));
        caret_ = std::stoi(state.substr(state.find('>') + 1));
    }
}

// --- The window ------------------------------------------------------------------------------

FakeWindow::FakeWindow() {
    // The form comes first because the loop stores each control in one of its members; created()
    // comes last because by then all those pointers are set.
    form_ = std::make_unique<Tmain_form>(*this);
    menu_items.assign(main_form_def.menu_items.size(), true);
    // Each FakeControl keeps a reference to its definition, so the loop must bind to the table's
    // own entry and not to a copy.
    for (const TControlDef& def : main_form_def.controls) {
        controls_.push_back(std::make_unique<FakeControl>(*this, def));
        form_.get()->*def.member = controls_.back().get();
    }
    form_->created();
}

FakeWindow::~FakeWindow() {
    // The form holds plain pointers to the controls, so it goes while they still exist.
    form_.reset();
}

// An unknown name gives null. click() uses the result directly, so it must be given a name from
// the form's table.
FakeControl* FakeWindow::control(std::string_view name) const {
    for (const auto& control : controls_) {
        if (control->Name() == name)
            return control.get();
    }
    return nullptr;
}

void FakeWindow::ShowMenuItemEnabled(int item, bool enabled) {
    if (item >= 0 && item < static_cast<int>(menu_items.size()))
        menu_items[static_cast<std::size_t>(item)] = enabled;
}

void FakeWindow::click(std::string_view name) {
    FakeControl* target = control(name);
    if (target->def().kind == TControlKind::RadioButton) {
        // Focus comes before the check, because the click raised by SetChecked may move it on to
        // the mode's own field. The other order would pull it back to the button.
        if (target->CanFocus())
            target->SetFocus();
        if (target->Checked())
            return; // a click on the selected button only focuses it
        target->SetChecked();
        return;
    }
    if (target->def().kind == TControlKind::Button)
        target->SetFocus();
    form_->clicked(target);
}

void FakeWindow::select_mode(Mode mode) {
    click(mode == Netmask ? "rb_mask" : mode == PrefixLength ? "rb_masklen" : "rb_nhosts");
}

void FakeWindow::tab(bool forward) {
    // Controls whose tab stop is off are listed too, so the walk can start from a focused one; the
    // loop below passes over them as targets.
    std::vector<FakeControl*> order;
    for (const auto& control : controls_) {
        if (control->def().tab_position >= 0)
            order.push_back(control.get());
    }
    std::sort(order.begin(), order.end(), [](const FakeControl* a, const FakeControl* b) {
        return a->def().tab_position < b->def().tab_position;
    });
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    const std::ptrdiff_t at = std::find(order.begin(), order.end(), focus_) - order.begin();
    for (std::ptrdiff_t step = 1; step <= n; ++step) {
        // A C++ remainder can be negative, hence the added n: going back from 0 among 5 gives -1,
        // then 4. The last step returns to the starting control, which is focused again if it is
        // the sole stop.
        FakeControl* next =
            order[static_cast<std::size_t>(((at + (forward ? step : -step)) % n + n) % n)];
        if (next->tab_stop() && next->CanFocus()) {
            next->SetFocus();
            return;
        }
    }
}

void FakeWindow::key(std::uint16_t vk, char ch, bool shift, bool ctrl, bool alt,
                     const std::u16string& text) {
    FakeControl* field = focus_;
    if (vk == VK_TAB) {
        tab(!shift);
        return;
    }
    if (vk == VK_RETURN) {
        const int state = (shift ? ssShift : 0) | (ctrl ? ssCtrl : 0) | (alt ? ssAlt : 0);
        form_->enter_pressed(static_cast<TShiftState>(state));
        return;
    }
    if (field == nullptr)
        return;
    // Shortcuts are offered to the form before the field sees the key, so Ctrl+V runs the paste
    // command and is not handled as typing.
    if (form_->shortcut(field, shortcut_of(vk, shift, ctrl, alt)))
        return;
    const bool is_edit =
        field->def().kind == TControlKind::Edit || field->def().kind == TControlKind::EditEx;
    if (!is_edit)
        return;
    const FakeControl::Arrival arrival = field->arrival();
    // key_down can set its copy to 0 to swallow the key. A character without a key code, such as
    // '.', skips this step and goes straight to key_press.
    std::uint16_t down = vk;
    if (down != 0) {
        form_->key_down(field, down);
        if (down == 0)
            return;
    }
    if (alt)
        return; // Alt with a key types nothing in an edit box
    if (ch != 0) {
        char pressed = ch;
        form_->key_press(field, pressed);
        if (pressed == 0 || !edit_ex_accepts(field->def().ex, pressed))
            return;
        // If a rule focused another field, SetFocus dropped this one's selection. Putting it back
        // lets the character still replace what was selected when the key arrived.
        field->back_to(arrival);
        // The key's own text, unless the rule put another character in its place.
        field->edit_char(pressed, pressed == ch && !text.empty()
                                      ? text
                                      : std::u16string(1, static_cast<unsigned char>(pressed)));
        return;
    }
    field->back_to(arrival);
    field->edit_key(vk, shift, ctrl);
}

bool FakeWindow::press(const std::string& token) {
    bool shift = false, ctrl = false, alt = false;
    std::string name = token;
    // "C-S-Tab" loses "C-", then "S-", and leaves "Tab". The length test keeps something after the
    // prefix, so "C--" is Ctrl with the minus key.
    while (name.size() > 2 && name[1] == '-' &&
           (name[0] == 'S' || name[0] == 'C' || name[0] == 'A')) {
        (name[0] == 'S' ? shift : name[0] == 'C' ? ctrl : alt) = true;
        name = name.substr(2);
    }
    struct Named {
        const char* name;
        std::uint16_t vk;
        char ch;
    };
    static constexpr Named named[] = {
        {"BS", VK_BACK, '\b'},  {"Del", VK_DELETE, 0},    {"Left", VK_LEFT, 0},
        {"Right", VK_RIGHT, 0}, {"Up", VK_UP, 0},         {"Down", VK_DOWN, 0},
        {"Home", VK_HOME, 0},   {"End", VK_END, 0},       {"PgUp", 33, 0},
        {"PgDown", 34, 0},      {"Ins", VK_INSERT, 0},    {"F2", 113, 0},
        {"F14", 125, 0},        {"Esc", VK_ESCAPE, 27},   {"Enter", VK_RETURN, 0},
        {"Tab", VK_TAB, 0},     {"Space", VK_SPACE, ' '},
    };
    for (const Named& n : named) {
        if (name == n.name) {
            char ch = n.ch;
            // edit_char ignores 127, so Ctrl+Backspace deletes nothing.
            if (ch == '\b' && ctrl)
                ch = 127;
            key(n.vk, ch, shift, ctrl, alt);
            return true;
        }
    }
    const std::u16string wide = from_utf8(name);
    // A misspelled key name fails here, as does a character that needs two UTF-16 units.
    if (wide.size() != 1)
        return false;
    const char16_t c = wide[0];
    std::uint16_t vk = 0;
    if (c >= 'a' && c <= 'z')
        vk = static_cast<std::uint16_t>(c - 'a' + 'A');
    else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        vk = c;
    // Ctrl with a letter gives its control code: V is 86 - 65 + 1 = 22. Ctrl with another
    // character gives none. A non-ASCII character is shown to the rules as '?', while its real
    // text travels in the last argument.
    char ch = 0;
    if (ctrl && vk >= 'A' && vk <= 'Z')
        ch = static_cast<char>(vk - 'A' + 1);
    else if (!ctrl)
        ch = c < 0x80 ? static_cast<char>(shift && c >= 'a' && c <= 'z' ? c - 32 : c) : '?';
    key(vk, ch, shift, ctrl, alt, c >= 0x80 ? wide : u"");
    return true;
}
