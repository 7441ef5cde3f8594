// SPDX-License-Identifier: MIT
// The answer goes where the user reads it. zumat is a GUI program, so Windows gives it no
// console of its own:
// - output redirected to a file or a pipe (zumat --version > v.txt, or a script): the text
//   goes there in UTF-8, as from any command-line program;
// - started from a console (cmd, PowerShell, Windows Terminal): the text is written to
//   that console as characters (WriteConsoleW), where the user typed the command;
// - started from Explorer, a shortcut or the Run box: no console to read, so a message box
//   shows the text, as information or as an error by the stream it was for.
#include "command_line.h"

#include "system_libraries.h"
#include "version.h"

#include <windows.h>

#include <shellapi.h>

namespace {

const wchar_t usage_text[] =
    L"Usage: zumat [options]\n"
    L"Works out an IPv4 address block. Type an address and describe the block by its\n"
    L"netmask, its prefix length or its number of addresses; zumat shows the network\n"
    L"and broadcast addresses and the three descriptions, made to agree. The window\n"
    L"is in Japanese.\n"
    L"\n"
    L"Options:\n"
    L"  -h, --help     Show this help and exit.\n"
    L"  -v, --version  Show the version and exit.\n";

const wchar_t help_hint[] = L"Try 'zumat --help' for more information.\n";

TCommandLine mistake(const std::wstring& what) {
    return {false, 2, {}, L"zumat: " + what + L"\n" + help_hint};
}

// Whether anything follows the program's name on the command line (its rules for quotes:
// a quoted name ends at the next quote, an unquoted one at a space or tab).
bool has_arguments(const wchar_t* line) {
    if (*line == L'"') {
        ++line;
        while (*line != L'\0' && *line != L'"')
            ++line;
        if (*line == L'"')
            ++line;
    } else {
        while (*line != L'\0' && *line != L' ' && *line != L'\t')
            ++line;
    }
    while (*line == L' ' || *line == L'\t')
        ++line;
    return *line != L'\0';
}

// The arguments as the system splits them. Most starts have none, and shell32 (which
// CommandLineToArgvW needs, and which loads a good many DLLs of its own) is loaded only
// when there are some.
std::vector<std::wstring> command_line_arguments() {
    const wchar_t* line = GetCommandLineW();
    if (!has_arguments(line))
        return {};
    using Split = LPWSTR*(WINAPI*)(LPCWSTR, int*);
    const auto split_line = system_function<Split>(L"shell32.dll", "CommandLineToArgvW");
    if (split_line == nullptr)
        return {};
    int count = 0;
    wchar_t** split = split_line(line, &count);
    if (split == nullptr) // out of memory: no arguments, and the window starts as without
        return {};
    std::vector<std::wstring> arguments(split + (count > 0 ? 1 : 0), split + count);
    LocalFree(split);
    return arguments;
}

bool usable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

bool write_text(HANDLE handle, const std::wstring& text) {
    DWORD written = 0;
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) // a console takes the characters themselves
        return WriteConsoleW(handle, text.data(), DWORD(text.size()), &written, nullptr) != 0;
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return WriteFile(handle, bytes.data(), DWORD(bytes.size()), &written, nullptr) != 0 &&
           written == DWORD(bytes.size());
}

std::wstring decimal(DWORD number) {
    std::wstring digits;
    do {
        digits.insert(digits.begin(), wchar_t(L'0' + number % 10));
        number /= 10;
    } while (number != 0);
    return digits;
}

std::wstring trimmed(std::wstring text) {
    while (!text.empty() && (text.back() == L'\n' || text.back() == L' '))
        text.pop_back();
    return text;
}

int answer(const TCommandLine& line) {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (!usable(out) && !usable(err) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        err = out;
        // The console's prompt came back when the program started: begin on a line of
        // its own.
        write_text(out, L"\n");
    }
    if (!usable(err))
        err = out;
    if (!usable(out))
        out = err;
    if (!usable(out)) { // neither stream goes anywhere
        const bool error = !line.err.empty();
        MessageBoxW(nullptr, trimmed(error ? line.err : line.out).c_str(), L"zumat",
                    MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
        return line.exit_status;
    }
    if (!line.err.empty())
        write_text(err, line.err);
    // Into a full disk or a closed output the help or version is lost: say so, as other
    // command-line tools do, rather than end as if it had been written.
    if (!line.out.empty() && !write_text(out, line.out)) {
        write_text(err, L"zumat: write error (Windows error " + decimal(GetLastError()) + L")\n");
        return 1;
    }
    return line.exit_status;
}

} // namespace

TCommandLine read_command_line(const std::vector<std::wstring>& arguments) {
    bool help = false;
    bool version = false;
    bool options = true;
    for (const std::wstring& argument : arguments) {
        if (options && argument == L"--") {
            options = false;
        } else if (options && (argument == L"-h" || argument == L"--help")) {
            help = true;
        } else if (options && (argument == L"-v" || argument == L"--version")) {
            version = true;
        } else if (options && argument.size() > 1 && argument[0] == L'-') {
            return mistake(L"unknown option '" + argument + L"'");
        } else {
            return mistake(L"unexpected argument '" + argument + L"'");
        }
    }
    if (help)
        return {false, 0, usage_text, {}};
    if (version)
        return {false, 0, L"zumat " ZUMAT_VERSION_W L"\n", {}};
    return {};
}

int handle_command_line() {
    const TCommandLine line = read_command_line(command_line_arguments());
    return line.start ? -1 : answer(line);
}
