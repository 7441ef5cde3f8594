// SPDX-License-Identifier: MIT
// What the clipboard holds, as every paste reads it: whether it holds text, and the text.
//
// On X11 the answer comes from the program that owns the clipboard, which may be slow or
// have stopped answering (Qt then waits seconds for it), and other programs may change the
// clipboard a thousand times a second. So a change costs nothing, and the owner is asked
// only when a command needs the answer: at most once per change. An owner that gave no
// answer is not asked again for the same content unless the user asks to paste; until
// then the clipboard counts as holding no text. An owner that said it holds a text and then
// sends none when the text is asked for (it stopped in between) has given no answer too.
// Paste presses in a row are one request: those that arrive while the owner is being asked,
// or right after it gave no answer, ask it no more, so a burst of presses waits for it once
// at most, whatever it answered before.
#pragma once

#include <QString>

namespace clipboard_text {

// Paste presses closer together than this (a press held during the wait arrives right
// after it) are one request.
inline constexpr int one_request_gap_ms = 500;

// The answer for the clipboard's present content, asked of its owner only if this content
// has not been asked about yet, or the last question went unanswered and a paste was
// asked for since.
bool holds_text();

// The clipboard's text as a paste takes it: the text/plain content, empty while the
// clipboard holds no text (a copied file's URI list is no text). An empty text counts as no
// answer from the owner (an owner that holds an empty text pastes nothing either).
QString text();

// The user asks to paste: the next holds_text() asks an owner that gave no answer again,
// unless this press comes in a row with the one that found no answer.
void paste_requested();

} // namespace clipboard_text
