// SPDX-License-Identifier: MIT
// The command line's answer on POSIX systems: standard output and standard error, in the
// locale's encoding.
#include "command_line_streams.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

struct TCommandLineStreams::Place {
    std::FILE* output = stdout;
    std::FILE* error = stderr;
};

TCommandLineStreams::TCommandLineStreams() : place_(std::make_unique<Place>()) {}

TCommandLineStreams::~TCommandLineStreams() = default;

bool TCommandLineStreams::write(TCommandLineStream stream, const QString& text) {
    std::FILE* file = stream == TCommandLineStream::output ? place_->output : place_->error;
    // A closed output takes the text into its buffer and fails only when it is flushed.
    errno = 0;
    if (std::fputs(text.toLocal8Bit().constData(), file) >= 0 && std::fflush(file) == 0)
        return true;
    failure_ = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}
