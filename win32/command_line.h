// SPDX-License-Identifier: MIT
// zumat.exe's command line: --help and --version, answered without a window, and a
// mistake (an unknown option, an argument) reported with status 2. The arguments are read
// from the UTF-16 command line, so any argument is echoed as it was typed.
#pragma once

#include <string>
#include <vector>

struct TCommandLine {
    bool start = true;   // open the window; otherwise end with exit_status
    int exit_status = 0; // 0 after --help and --version, 2 after a mistake
    std::wstring out;    // for standard output: the help or the version
    std::wstring err;    // for standard error: what was wrong, naming the argument
};

// Reads the arguments (the program's name not among them).
TCommandLine read_command_line(const std::vector<std::wstring>& arguments);

// Reads the process's command line, writes the answer where the user reads it and returns
// the exit status, or -1 when the window is to start.
int handle_command_line();
