// SPDX-License-Identifier: MIT
// zumat's command line. It is read before the application object and the window exist, so
// --help and --version answer without a display, and a mistyped option is reported before
// any platform plugin loads. Qt's own options (-platform, -style, -geometry, -reverse,
// -display and the rest) are accepted and left in place for QApplication to act on.
#pragma once

#include <QString>
#include <QStringList>

struct TCommandLine {
    bool start = true;   // open the window; otherwise end with exit_status
    int exit_status = 0; // 0 after --help and --version, 2 after a mistake
    QString out;         // for standard output: the help or the version
    QString err;         // for standard error: what was wrong, naming the argument
};

// Reads the arguments; the first one is the program's name, as in argv.
TCommandLine read_command_line(const QStringList& arguments);

// Reads argv, writes the texts out and returns the exit status, or -1 when the program is
// to start its window.
int handle_command_line(int argc, char* argv[]);

// Shows the texts of a command line that does not start the window and returns the exit
// status: on standard output and error, or where Windows users read them.
int answer_command_line(const TCommandLine& line);
