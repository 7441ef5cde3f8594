// SPDX-License-Identifier: MIT
#include "clipboard_sequence.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

// Reads the system's counter on Windows; elsewhere the constant 0 makes equal results prove
// nothing.
std::uint32_t clipboard_sequence_number() {
#ifdef Q_OS_WIN
    return GetClipboardSequenceNumber();
#else
    return 0;
#endif
}
