// SPDX-License-Identifier: MIT
// TUndoRecord: the native edit's one undo record, fed the changes a small model of a
// single-line edit makes (typing over the selection, Backspace, Delete, cut, paste, a text
// written by the program), and swapped with the text by Undo.
//
// A row's keys are tokens: a character types it; BS, Del, Home, End, Left and Right are
// those keys; ^A selects all; ^X cuts; ^V:t and +Ins:t paste t (Ctrl+V and Shift+Insert:
// the record sees a paste whichever key made it); set:t is a text written by the program;
// ^Z is Undo. The row notes the edit after each ^Z and at each "=": the text with the
// selection in brackets, or with "|" at the caret when nothing is selected; "grey:" in
// front when the record was empty and Undo did nothing.
#include "undo_record.h"

#include <QTest>

#include <algorithm>

namespace {

class ModelEdit {
public:
    QString text;
    int anchor = 0;
    int caret = 0;
    TUndoRecord record;

    QString shown() const {
        if (anchor == caret)
            return text.left(caret) + u'|' + text.mid(caret);
        const int from = std::min(anchor, caret);
        const int to = std::max(anchor, caret);
        return text.left(from) + u'[' + text.mid(from, to - from) + u']' + text.mid(to);
    }

    // Returns the note for ^Z and "=", an empty string for other keys.
    QString press(const QString& key) {
        if (key == u"^Z")
            return undo();
        if (key == u"=")
            return shown();
        if (key == u"BS")
            delete_at(-1);
        else if (key == u"Del")
            delete_at(0);
        else if (key == u"Home")
            anchor = caret = 0;
        else if (key == u"End")
            anchor = caret = static_cast<int>(text.size());
        else if (key == u"Left")
            anchor = caret = std::max(caret - 1, 0);
        else if (key == u"Right")
            anchor = caret = std::min(caret + 1, static_cast<int>(text.size()));
        else if (key == u"^A")
            anchor = 0, caret = static_cast<int>(text.size());
        else if (key == u"^X")
            replace_selection(QString(), TUndoRecord::CutOrPaste);
        else if (key.startsWith(u"^V:") || key.startsWith(u"+Ins:"))
            replace_selection(key.section(u':', 1), TUndoRecord::CutOrPaste);
        else if (key.startsWith(u"set:"))
            write(key.mid(4));
        else if (key.size() == 1)
            replace_selection(key, TUndoRecord::Typing);
        else
            qFatal("unknown key %s", qPrintable(key));
        return QString();
    }

private:
    int sel_start() const { return std::min(anchor, caret); }
    int sel_length() const { return std::abs(anchor - caret); }

    void change(int start, int length, const QString& with, TUndoRecord::Source source) {
        const QString removed = text.mid(start, length);
        text.replace(start, length, with);
        anchor = caret = start + static_cast<int>(with.size());
        if (!removed.isEmpty() || !with.isEmpty())
            record.record({start, removed, static_cast<int>(with.size())}, source);
    }
    void replace_selection(const QString& with, TUndoRecord::Source source) {
        change(sel_start(), sel_length(), with, source);
    }
    // Backspace (-1) and Delete (0): the selection, or the character on that side.
    void delete_at(int side) {
        if (sel_length() > 0)
            replace_selection(QString(), TUndoRecord::Typing);
        else if (caret + side >= 0 && caret + side < text.size())
            change(caret + side, 1, QString(), TUndoRecord::Typing);
    }
    void write(const QString& written) {
        text = written;
        anchor = caret = 0;
        record.clear();
    }
    QString undo() {
        if (record.empty())
            return QStringLiteral("grey:") + shown();
        const TUndoRecord::Swap swap = record.undo(text);
        text.replace(swap.start, swap.length, swap.text);
        anchor = swap.start;
        caret = swap.start + static_cast<int>(swap.text.size());
        return shown();
    }
};

} // namespace

class TestUndoRecord : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void undo_swaps_the_last_change_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("notes");
        const auto row = [](const char* name, const char* keys, const char* notes) {
            QTest::newRow(name) << QString::fromLatin1(keys) << QString::fromLatin1(notes);
        };
        // Typing.
        row("a typed run is one change, and Undo toggles it", "1 2 3 ^Z ^Z ^Z", "| [123] |");
        row("typing elsewhere starts a new change", "1 2 Left 3 ^Z ^Z", "1|2 1[3]2");
        row("typing after the run continues it", "1 2 Left Right 3 ^Z", "|");
        row("typing where the undone run was joins it", "1 2 ^Z 5 ^Z", "| [12]");
        row("typing over a selection replaces it as one change", "1 2 ^A 7 8 ^Z ^Z ^Z",
            "[12] [78] [12]");
        // Backspace and Delete.
        row("a run of Backspaces is one change", "set:1234 End BS BS ^Z ^Z", "12[34] 12|");
        row("a run of Deletes is one change", "set:1234 Home Del Del ^Z ^Z", "[12]34 |34");
        row("a Delete away from the last deletion starts a new change",
            "set:12345 End BS Home Del ^Z", "[1]234");
        row("typing where Backspace took out joins it", "1 2 3 BS 9 ^Z ^Z", "12[3] 12[9]");
        row("Backspace after typing starts a new change", "1 2 BS ^Z", "1[2]");
        // The swap leaves selected what it put back, the one that was taken: both 0s of
        // 100 look alike, and 5 typed over the restored one gives 150.
        row("Undo selects the 0 Delete took", "set:100 Home Right Del ^Z 5 =", "1[0]0 15|0");
        row("Undo selects the 0 Backspace took", "1 0 0 Left BS ^Z 5 =", "1[0]0 15|0");
        // Cut and paste.
        row("a cut is a change of its own", "1 2 3 ^A ^X ^Z ^Z", "[123] |");
        row("a cut next to a Backspace run is a change of its own", "set:123 End BS ^A ^X ^Z",
            "[12]");
        row("a paste is a change of its own", "1 2 ^V:45 ^Z ^Z", "12| 12[45]");
        row("a paste by Shift+Insert is a change of its own", "1 +Ins:2 = ^Z", "12| 1|");
        row("a paste over a selection", "1 2 ^A ^V:9 ^Z ^Z", "[12] [9]");
        row("typing right after a paste joins it", "^V:45 6 ^Z", "|");
        // Texts written by the program.
        row("a written text leaves nothing to undo", "1 2 set:99 ^Z", "grey:|99");
        row("typing after a written text", "set:99 End 1 ^Z ^Z", "99| 99[1]");
        row("nothing to undo at first", "^Z", "grey:|");
    }
    void undo_swaps_the_last_change() {
        QFETCH(QString, keys);
        QFETCH(QString, notes);
        ModelEdit edit;
        QStringList seen;
        for (const QString& key : keys.split(u' ')) {
            const QString note = edit.press(key);
            if (!note.isEmpty())
                seen << note;
        }
        QCOMPARE(seen.join(u' '), notes);
    }

    // Undo reverses the record: after a swap the record describes the change that swaps
    // back, wherever the text around it stands.
    void the_record_after_a_swap_swaps_back() {
        TUndoRecord record;
        record.record({2, QStringLiteral("ab"), 3}, TUndoRecord::Typing);
        const TUndoRecord::Swap first = record.undo(QStringLiteral("xyXYZz"));
        QCOMPARE(first.start, 2);
        QCOMPARE(first.length, 3);
        QCOMPARE(first.text, QStringLiteral("ab"));
        const TUndoRecord::Swap second = record.undo(QStringLiteral("xyabz"));
        QCOMPARE(second.start, 2);
        QCOMPARE(second.length, 2);
        QCOMPARE(second.text, QStringLiteral("XYZ"));
        QVERIFY(!record.empty());
        record.clear();
        QVERIFY(record.empty());
    }
};

QTEST_APPLESS_MAIN(TestUndoRecord)
#include "test_undo_record.moc"
