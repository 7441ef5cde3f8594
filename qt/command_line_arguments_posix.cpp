// SPDX-License-Identifier: MIT
#include "command_line_arguments.h"

QStringList command_line_arguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}
