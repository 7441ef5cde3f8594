// SPDX-License-Identifier: MIT
#include "undo_record.h"

void TUndoRecord::record(const Change& change, Source source) {
    if (source == CutOrPaste)
        clear();
    if (!change.removed.isEmpty()) {
        // With "abc", Backspace takes "c" at 2, then "b" at 1: 1 + 1 == 2, so the record becomes
        // "bc" at 1.
        if (deleting() && change.start + change.removed.size() == last_.start) {
            last_.removed.prepend(change.removed); // one more Backspace
            last_.start = change.start;
        } else if (deleting() && change.start == last_.start) {
            last_.removed += change.removed; // one more Delete
        } else {
            last_ = Change{change.start, change.removed, 0};
            has_change_ = true;
        }
    }
    // Runs after the removal above, so characters typed over a selection find the record just
    // started at the same place and join it.
    if (change.inserted > 0) {
        const bool continues =
            has_change_ && (change.start == last_.start ||
                            (last_.inserted > 0 && change.start == last_.start + last_.inserted));
        if (continues) {
            last_.inserted += change.inserted;
        } else {
            last_ = Change{change.start, QString(), change.inserted};
            has_change_ = true;
        }
    }
}

TUndoRecord::Swap TUndoRecord::undo(const QString& current) {
    const Change was = last_;
    // Text "xcd" with record {0, "ab", 1}: the swap puts "ab" over "x", and the record becomes {0,
    // "x", 2}, ready to reverse it.
    last_ = Change{was.start, current.mid(was.start, was.inserted),
                   static_cast<int>(was.removed.size())};
    return Swap{was.start, was.inserted, was.removed};
}
