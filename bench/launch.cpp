// SPDX-License-Identifier: MIT
// bench_launch [--arrival] PROGRAM [ARGS...]: starts PROGRAM with ZUMAT_BENCH_EXIT_ON_EXPOSE=1,
// waits for it to end and prints one line: the microseconds from just before the program was
// started to its first frame, its peak resident memory in kilobytes, and the processor
// time it used (user and system) in microseconds.
//
// The first frame is the clock the program prints, which is this clock for a Linux program.
// With --arrival it is the moment its "first-frame" line arrives here instead: a Windows
// program under Wine reads another clock (QueryPerformanceCounter, which Wine derives from
// CLOCK_MONOTONIC_RAW), and the line comes straight through a pipe, a fraction of a
// millisecond later. Wine runs the program in the process it starts (the loader execs
// itself; what the program starts in turn is forked off twice), so the memory and processor
// time are the program's own.
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

long long monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

const char frame_mark[] = "first-frame ";

bool frame_line_complete(const std::string& text) {
    const std::size_t at = text.find(frame_mark);
    return at != std::string::npos && text.find('\n', at) != std::string::npos;
}

int fail(const char* what) {
    std::fprintf(stderr, "bench_launch: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    const bool by_arrival = argc > 1 && std::strcmp(argv[1], "--arrival") == 0;
    if (by_arrival) {
        --argc;
        ++argv;
    }
    if (argc < 2)
        return fail("usage: bench_launch [--arrival] PROGRAM [ARGS...]");
    setenv("ZUMAT_BENCH_EXIT_ON_EXPOSE", "1", 1);
    int out[2];
    if (pipe(out) != 0)
        return fail("pipe failed");

    const long long start = monotonic_ns();
    const pid_t child = fork();
    if (child < 0)
        return fail("fork failed");
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv(argv[1], argv + 1);
        _exit(127);
    }
    close(out[1]);

    // Read what the program prints; give up on it after 60 seconds.
    std::string text;
    long long arrival = 0; // when the first-frame line was complete
    const long long deadline = start + 60'000'000'000LL;
    for (;;) {
        const long long left_ms = (deadline - monotonic_ns()) / 1'000'000;
        if (left_ms <= 0) {
            kill(child, SIGKILL);
            break;
        }
        pollfd fd{out[0], POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left_ms)) <= 0)
            continue;
        char buffer[256];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (arrival == 0 && frame_line_complete(text))
            arrival = monotonic_ns();
    }
    close(out[0]);

    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return fail("wait failed");
    if (arrival == 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return fail("the program did not report a first frame");
    const long long frame =
        by_arrival ? arrival
                   : std::strtoll(text.c_str() + text.find(frame_mark) + std::strlen(frame_mark),
                                  nullptr, 10);
    const long long cpu_us = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                             usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    std::printf("%lld %ld %lld\n", (frame - start) / 1000, usage.ru_maxrss, cpu_us);
    return 0;
}
