// SPDX-License-Identifier: MIT
#include "text_fit.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

constexpr int inner_margin = 2; // QLineEdit's own, on each side of its text line

int line_width(const QLineEdit* field) {
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->rect();
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, field)
                                         : 0;
    const QRect contents =
        field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    // Negative text margins widen the rectangle here, so the -2 that fit_text sets on each side
    // cancels the subtraction: contents 40 px wide leave 36 px for text at first and 40 px
    // afterwards.
    return contents.marginsRemoved(field->textMargins()).width() - 2 * inner_margin;
}

bool fits(const QLineEdit* field, const QString& text) {
    // QLineEdit scrolls once the text's width plus one pixel exceeds its line.
    return QFontMetrics(field->font()).horizontalAdvance(text) + 1 <= line_width(field);
}

} // namespace

void fit_text(QLineEdit* field, const QString& widest) {
    if (fits(field, widest))
        return;
    field->setTextMargins(-inner_margin, 0, -inner_margin, 0);
    QFont font = field->font();
    // Each pass sets the font on the field before the next test, since fits() measures with the
    // field's own font. It stops at 2 px closer, so a text still too wide then remains cut.
    for (int closer = 1; !fits(field, widest) && closer <= 2; ++closer) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, -closer);
        field->setFont(font);
    }
}
