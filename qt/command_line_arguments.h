// SPDX-License-Identifier: MIT
// The program's arguments as text, the first one its name, as in argv.
//
//     const QStringList arguments = command_line_arguments(argc, argv);
//
// On POSIX systems argv is the text, in the locale's encoding
// (command_line_arguments_posix.cpp). On Windows argv is a copy in the ANSI code page,
// where a character outside it is lost, or turned into a look-alike ("－－version" into
// "--version"); the arguments are read from the command line Windows keeps in UTF-16
// instead (command_line_arguments_win.cpp). ui/CMakeLists.txt picks the file.
#pragma once

#include <QStringList>

QStringList command_line_arguments(int argc, char* argv[]);
