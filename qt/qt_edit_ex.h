// SPDX-License-Identifier: MIT
// TEditEx: TEdit with three switches a plain edit lacks: text alignment, digits-only
// typing and masked display (edit_ex.h). Each can be written at any time; the field keeps
// its text, read-only state, maximum length, modified flag and focus, and raises no change
// signal: a QLineEdit takes all three on the live widget.
#pragma once

#include "edit.h"
#include "edit_ex.h"

class TEditEx : public TEdit {
    Q_OBJECT
    Q_PROPERTY(TAlignAttrib Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool DigitOnly READ DigitOnly WRITE SetDigitOnly)
    Q_PROPERTY(bool Password READ Password WRITE SetPassword)
public:
    explicit TEditEx(QWidget* parent = nullptr);

    TAlignAttrib Alignment() const { return props_.Alignment; }
    void SetAlignment(TAlignAttrib value);
    bool DigitOnly() const { return props_.DigitOnly; }
    void SetDigitOnly(bool value);
    bool Password() const { return props_.Password; }
    void SetPassword(bool value);
    // All three at once, as the window's definition gives them.
    void SetProps(const TEditExProps& props);

protected:
    bool accepts_char(char c) const override { return edit_ex_accepts(props_, c); }

private:
    TEditExProps props_;
};
