// SPDX-License-Identifier: MIT
#include "clipboard_text.h"

#include "clipboard_changes.h"

#include <QClipboard>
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

void paste_requested() {
    answer.ask_again = true;
}

} // namespace clipboard_text
