// SPDX-License-Identifier: MIT
// TUndoRecord: the single undo record of a native edit box, as a value.
//
// The edit reports each change it makes to its text: where, what it took out, how many
// characters it put in, and whether the change was a cut or a paste. The record keeps one
// change: the text the last change took out, where, and how many characters it put in
// there. Undo swaps that part of the text with the record, so a second Undo restores what
// the first took away.
// - Typing continues the record while the new characters land at its start or right after
//   the characters it put in (one typed run, or a selection and the characters typed over
//   it); typed anywhere else they start a new record.
// - A deletion (Backspace, Delete, typing over a selection) starts a new record, except
//   that a deletion right next to the text the record took out joins it, so a run of
//   Backspaces or of Deletes is one record.
// - A cut or a paste always starts a new record.
// - A text written by the program empties it (clear).
#pragma once

#include <QString>

class TUndoRecord {
public:
    // One change of a text: at start, the text removed was taken out and inserted
    // characters were put in its place.
    struct Change {
        int start = 0;
        QString removed;
        int inserted = 0;
    };
    // How a change came about: typed or deleted, or a cut or a paste, which always starts a
    // record of its own.
    enum Source { Typing, CutOrPaste };

    // Adds a change the edit has just made.
    void record(const Change& change, Source source);
    void clear() { has_change_ = false; }
    bool empty() const { return !has_change_; }

    // What Undo does to the text: replace `length` characters at `start` by `text`, then
    // leave `text` selected (or, when it is empty, the caret at `start`).
    struct Swap {
        int start = 0;
        int length = 0;
        QString text;
    };
    // The swap for a record that is not empty, given the edit's current text; the record
    // becomes the change that swaps it back.
    Swap undo(const QString& current);

private:
    bool deleting() const { return has_change_ && last_.inserted == 0 && !last_.removed.isEmpty(); }

    bool has_change_ = false;
    Change last_;
};
