// SPDX-License-Identifier: MIT
// Whether the clipboard holds text, as the Paste command needs to know.
//
// On X11 the answer comes from the program that owns the clipboard, which may be slow or
// have stopped answering (Qt then waits seconds for it), and other programs may change the
// clipboard a thousand times a second. So a change costs nothing, and the owner is asked
// only when a command needs the answer: at most once per change. An owner that gave no
// answer is not asked again for the same content unless the user asks to paste; until
// then the clipboard counts as holding no text.
#pragma once

namespace clipboard_text {

// The answer for the clipboard's present content, asked of its owner only if this content
// has not been asked about yet, or the last question went unanswered and a paste was
// asked for since.
bool holds_text();

// The user asks to paste: the next holds_text() asks an owner that gave no answer again.
void paste_requested();

} // namespace clipboard_text
