// SPDX-License-Identifier: MIT
// The command line's answer on Windows. zumat is a GUI program there, so Windows gives it
// no console of its own:
// - output redirected to a file or a pipe (zumat --version > v.txt, or a script): the text
//   goes there, as from any command-line program;
// - started from a console (cmd, PowerShell, Windows Terminal): the text is written to
//   that console, where the user typed the command;
// - started from Explorer, a shortcut or the Run box: there is no console to read, so a
//   message box shows the text, as information or as an error by the stream it was for.
#include "command_line_streams.h"

#include <windows.h>

namespace {

bool usable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

bool write_text(HANDLE handle, const QString& text) {
    DWORD written = 0;
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) { // a console takes the characters themselves
        const auto* chars = reinterpret_cast<const wchar_t*>(text.utf16());
        return WriteConsoleW(handle, chars, DWORD(text.size()), &written, nullptr) != 0;
    }
    const QByteArray bytes = text.toLocal8Bit();
    return WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr) != 0 &&
           written == DWORD(bytes.size());
}

} // namespace

struct TCommandLineStreams::Place {
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
};

TCommandLineStreams::TCommandLineStreams() : place_(std::make_unique<Place>()) {
    HANDLE& out = place_->output;
    HANDLE& err = place_->error;
    if (!usable(out) && !usable(err) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        err = out;
        // The console's prompt came back when the program started: begin on a line of
        // its own.
        write_text(out, QStringLiteral("\n"));
    }
    if (!usable(err))
        err = out;
    if (!usable(out))
        out = err;
}

TCommandLineStreams::~TCommandLineStreams() = default;

bool TCommandLineStreams::write(TCommandLineStream stream, const QString& text) {
    const bool output = stream == TCommandLineStream::output;
    HANDLE handle = output ? place_->output : place_->error;
    if (!usable(handle)) { // neither stream goes anywhere
        MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.trimmed().utf16()), L"zumat",
                    MB_OK | (output ? MB_ICONINFORMATION : MB_ICONERROR));
        return true;
    }
    if (write_text(handle, text))
        return true;
    failure_ = qt_error_string(int(GetLastError()));
    return false;
}
