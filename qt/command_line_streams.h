// SPDX-License-Identifier: MIT
// The two streams an answer on the command line is written to: the output for the help or
// the version, the error stream for a mistake. command_line.cpp decides what goes to which
// stream and the exit status; a platform's file says only how it is written
// (command_line_streams_posix.cpp, command_line_streams_win.cpp; ui/CMakeLists.txt picks
// one).
#pragma once

#include <QString>

#include <memory>

enum class TCommandLineStream { output, error };

class TCommandLineStreams {
public:
    TCommandLineStreams(); // finds where the two streams go
    ~TCommandLineStreams();
    TCommandLineStreams(const TCommandLineStreams&) = delete;
    TCommandLineStreams& operator=(const TCommandLineStreams&) = delete;

    // Writes the whole text; false when it was lost, failure() then says why in the
    // system's words.
    bool write(TCommandLineStream stream, const QString& text);
    QString failure() const { return failure_; }

private:
    struct Place; // the platform's two streams
    std::unique_ptr<Place> place_;
    QString failure_;
};
