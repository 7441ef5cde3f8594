// SPDX-License-Identifier: MIT
#include "edit_accessible.h"

#include "edit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>

#include <algorithm>

namespace {

// Answers a screen reader from the field's current state on each call and keeps no copy of its
// text, caret or selection. Writes all end in write_from_outside, while caret moves and selections
// are first rounded with whole_char_boundary. Offsets count UTF-16 units, so a surrogate pair
// takes two.
class TEditAccessible final : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
public:
    // Objects connected to these two signals are reported as controlled by the field in its
    // accessible relations.
    explicit TEditAccessible(TEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    // Each base sits at its own address inside the object, so the cast must come before the
    // conversion to void*; returning plain this would hand out the wrong base.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // --- What a reader reads ---------------------------------------------------------------

    QString text(QAccessible::Text which) const override {
        QString value;
        if (which == QAccessible::Value) {
            // A masked field gives one asterisk per UTF-16 unit ("abc" reads as "***"); NoEcho
            // leaves the value empty, so not even the length is told here.
            if (edit()->echoMode() == QLineEdit::Normal)
                value = edit()->text();
            else if (edit()->echoMode() != QLineEdit::NoEcho)
                value = QString(edit()->text().size(), u'*');
        }
        if (value.isEmpty())
            value = QAccessibleWidget::text(which);
        // The placeholder stands in only when the widget has no description of its own.
        if (value.isEmpty() && which == QAccessible::Description)
            value = edit()->placeholderText();
        return value;
    }
    // A new value is a write of the whole text.
    void setText(QAccessible::Text which, const QString& text) override {
        if (which == QAccessible::Value)
            replaceText(0, characterCount(), text);
        else
            QAccessibleWidget::setText(which, text);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = edit()->isReadOnly();
        state.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    QString text(int start, int end) const override {
        // The order check matters: for start 3 and end 2, mid would get length -1, which means
        // everything up to the end. A range past the end is merely clipped: 2 to 10 of "hello"
        // gives "llo".
        if (start > end || edit()->echoMode() != QLineEdit::Normal)
            return {};
        return edit()->text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    // Both ends are zeroed first, so an index other than 0 or an empty selection reports 0 to 0.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !edit()->hasSelectedText())
            return;
        *start = edit()->selectionStart();
        *end = edit()->selectionEnd();
    }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset; // a line edit has no text attributes
        return {};
    }
    QRect characterRect(int offset) const override {
        // Empty for a masked field and for an offset at or past the end, which then yields a null
        // rectangle.
        const QString character = text(offset, offset + 1);
        if (character.isEmpty())
            return {};
        const QFontMetrics metrics(edit()->font());
        const QRect rect(metrics.horizontalAdvance(edit()->text().left(offset)),
                         edit()->textMargins().top(), metrics.horizontalAdvance(character),
                         metrics.height());
        return rect.translated(edit()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    // A masked text reads as nothing; an offset of -2 is the caret's.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        if (!readable(offset, start, end))
            return {};
        return QAccessibleTextInterface::textBeforeOffset(offset, boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        if (!readable(offset, start, end))
            return {};
        return QAccessibleTextInterface::textAfterOffset(offset, boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        if (!readable(offset, start, end))
            return {};
        return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
    }

    // --- The caret and the selection: between whole characters only -------------------------

    void setCursorPosition(int position) override {
        // Rounds down: with "e" plus a combining accent at the start of the text, position 1
        // becomes 0.
        edit()->setCursorPosition(edit()->whole_char_boundary(position, false));
    }
    // A selection that starts or ends inside a character takes the whole character; the
    // caret goes to its end.
    void setSelection(int index, int start, int end) override {
        if (index != 0)
            return;
        // The direction survives the rounding. Take "e", a combining accent and "x": 1 to 3 gives
        // anchor 0 and caret 3, while 3 to 1 gives anchor 3 and caret 0, passed on as length -3.
        const bool forward = start <= end;
        const int anchor = edit()->whole_char_boundary(start, !forward);
        const int caret = edit()->whole_char_boundary(end, forward);
        edit()->setSelection(anchor, caret - anchor);
    }
    // The field has a single selection, so adding one replaces the current one.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0)
            edit()->deselect();
    }
    void scrollToSubstring(int start, int end) override {
        // The order decides where the caret ends up: at start, with any selection dropped.
        setCursorPosition(end);
        setCursorPosition(start);
    }

    // --- Writes: the edit's own changes --------------------------------------------------

    void deleteText(int start, int end) override { edit()->write_from_outside(start, end, {}); }
    void insertText(int offset, const QString& text) override {
        edit()->write_from_outside(offset, offset, text);
    }
    void replaceText(int start, int end, const QString& text) override {
        edit()->write_from_outside(start, end, text);
    }

private:
    // The static cast holds because edit_accessible creates this object only after qobject_cast
    // has found a TEdit.
    TEdit* edit() const { return static_cast<TEdit*>(widget()); }

    // Shared gate of the three offset readers. It rewrites offset in place, so with the caret at 3
    // an offset of -2 reaches the base class as 3; for a masked field it sets both ends to -1.
    bool readable(int& offset, int* start, int* end) const {
        if (edit()->echoMode() != QLineEdit::Normal) {
            *start = *end = -1;
            return false;
        }
        if (offset == -2)
            offset = cursorPosition();
        return true;
    }
};

// The interface of a TEdit (or of a class derived from it), asked for at its own class.
QAccessibleInterface* edit_accessible(const QString& class_name, QObject* object) {
    auto* edit = qobject_cast<TEdit*>(object);
    // Qt asks the factories again for each base class name in turn, and only the object's own
    // class is answered. The null test must come first, since object is dereferenced after it.
    if (edit == nullptr || class_name != QLatin1String(object->metaObject()->className()))
        return nullptr;
    // Qt's accessibility cache takes ownership of the returned interface.
    return new TEditAccessible(edit);
}

} // namespace

void install_edit_accessible() {
    // The static initializer runs once however often this is called; the comma supplies the value,
    // as installFactory returns void.
    [[maybe_unused]] static const bool installed =
        (QAccessible::installFactory(edit_accessible), true);
}
