// SPDX-License-Identifier: MIT
// TEditEx: TEdit with three switches a plain edit lacks: text alignment, digits-only
// typing and masked display. Each can be written at any time; the field keeps its text,
// read-only state, maximum length, modified flag and focus, and raises no change signal.
#pragma once

#include "edit.h"

#include <cstdint>

enum TAlignAttrib : std::uint8_t { eaLeft, eaCenter, eaRight };

class TEditEx : public TEdit {
    Q_OBJECT
    Q_PROPERTY(TAlignAttrib Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool DigitOnly READ DigitOnly WRITE SetDigitOnly)
    Q_PROPERTY(bool Password READ Password WRITE SetPassword)
public:
    explicit TEditEx(QWidget* parent = nullptr);

    TAlignAttrib Alignment() const { return alignment_; }
    void SetAlignment(TAlignAttrib value);
    bool DigitOnly() const { return digit_only_; }
    void SetDigitOnly(bool value);
    bool Password() const { return password_; }
    void SetPassword(bool value);

protected:
    bool accepts_char(char c) const override;

private:
    TAlignAttrib alignment_ = eaLeft;
    bool digit_only_ = false;
    bool password_ = false;
};
