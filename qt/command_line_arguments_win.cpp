// SPDX-License-Identifier: MIT
// The arguments split from the UTF-16 command line by CommandLineToArgvW, with the
// system's rules for quotes and backslashes.
#include "command_line_arguments.h"

#include <windows.h>

#include <shellapi.h>

QStringList command_line_arguments(int, char*[]) {
    QStringList arguments;
    int count = 0;
    wchar_t** split = CommandLineToArgvW(GetCommandLineW(), &count);
    if (split == nullptr) // out of memory: no arguments, and the window starts as without
        return arguments;
    for (int i = 0; i < count; ++i)
        arguments.append(QString::fromWCharArray(split[i]));
    LocalFree(split);
    return arguments;
}
