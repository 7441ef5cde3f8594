// SPDX-License-Identifier: MIT
// The start-up benchmark's report of a first frame, shared by the Qt probe
// (first_frame_probe.h) and the floor made with Win32 calls only (bench/win32_label.cpp):
// the monotonic clock in nanoseconds on a line of its own, "first-frame <ns>", which
// bench_launch reads, then the end of the program. Needs nothing but the C library.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <ctime>

// Call once the first frame has been painted and handed to the display. Ends the program
// at once: an orderly exit would also count the tear-down.
[[noreturn]] inline void report_first_frame_and_end() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("first-frame %lld\n",
                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    std::_Exit(0);
}
