// SPDX-License-Identifier: MIT
// Making a field's widest value show whole.
#pragma once

class QLineEdit;
class QString;

// QLineEdit lays its text out 2 px inside the style's contents rectangle on each side and
// scrolls a text that does not fit, which for a right-aligned field hides its first
// characters. If `widest` would not fit, the field gives those 2 px back to its text and,
// if that is still not enough, sets its letters whole pixels closer until it fits. The
// face and size stay the same, so no other font is loaded. The field's size and font must
// be set first.
void fit_text(QLineEdit* field, const QString& widest);
