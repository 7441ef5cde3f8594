// SPDX-License-Identifier: MIT
// What an assistive technology (a screen reader, AT-SPI on Linux, UI Automation on Windows)
// sees of a TEdit and may do to it.
//
// It reads the field as Qt's own line-edit interface lets it read one: the role (editable
// text), name, description and relations, the text, the caret and the selection, and a
// read-only field says it is read-only. What it writes goes through the edit, never around
// it as Qt's interface does (it sets the text, past read-only and past every rule of the
// window): an insert, a delete, a replacement or a new value is the edit's own change,
// as a paste of the same text is (TEdit::write_from_outside), and a caret or a selection
// it sets stands between whole characters. A cut is a delete of the edit's own here; the
// platform's bridge copies the text itself.
#pragma once

// Makes the accessible interface of every TEdit created from now on this one; once is
// enough.
void install_edit_accessible();
