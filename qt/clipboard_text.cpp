// SPDX-License-Identifier: MIT
#include "clipboard_text.h"

#include "clipboard_changes.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>

#include <cstdint>

namespace {

struct Answer {
    bool asked = false;       // the content counted by `change` has been asked about
    std::uint32_t change = 0; // the clipboard change count the question belongs to
    bool answered = false;    // the owner listed formats (no formats: no answer, or no owner)
    bool has_text = false;
    bool ask_again = false; // a paste was asked for since an unanswered question
    QElapsedTimer quiet;    // since the last unanswered question, or press in a row with it
};

Answer answer;

void ask() {
    answer.asked = true;
    answer.change = clipboard_change_count();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // One question to the owner: hasText() would ask for the formats once more when the
    // first question found none.
    const QStringList formats = data != nullptr ? data->formats() : QStringList();
    answer.has_text = formats.contains(QLatin1String("text/plain"));
    answer.answered = !formats.isEmpty();
    if (!answer.answered)
        answer.quiet.start(); // the presses made during the wait arrive from now on
}

// A press right after an unanswered question (or after a press in a row with it), about the
// same content.
bool in_a_row_with_no_answer() {
    return answer.asked && !answer.answered && answer.change == clipboard_change_count() &&
           answer.quiet.isValid() && answer.quiet.elapsed() < clipboard_text::one_request_gap_ms;
}

} // namespace

namespace clipboard_text {

bool holds_text() {
    const bool retry = !answer.answered && answer.ask_again;
    answer.ask_again = false;
    if (!answer.asked || answer.change != clipboard_change_count() || retry)
        ask();
    return answer.has_text;
}

QString text() {
    if (!holds_text())
        return {};
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString text = data != nullptr ? data->text() : QString();
    if (text.isEmpty()) {
        // The owner listed a text and then sent none (on X11 the request for the data waits
        // for the owner as the question about the formats does, and an owner stopped since
        // never answers it): for this content that is no answer either.
        answer.answered = false;
        answer.has_text = false;
        answer.quiet.start(); // the presses made during the wait arrive from now on
    }
    return text;
}

void paste_requested() {
    if (in_a_row_with_no_answer())
        answer.quiet.start(); // one request with the presses before it
    else
        answer.ask_again = true;
}

} // namespace clipboard_text
