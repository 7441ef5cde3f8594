// SPDX-License-Identifier: MIT
// zumat.exe: start-up. The library search limited, the command line answered, then one
// window and its message loop.
#include "command_line.h"
#include "system_libraries.h"
#include "win32_form.h"

#include <windows.h>

#ifdef ZUMAT_FIRST_FRAME_PROBE
#include "first_frame_report.h"

#include <cstdlib>
#endif

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    // Before any library can be loaded by name: only from the system's own folder.
    limit_library_search();
    if (const int status = handle_command_line(); status >= 0)
        return status; // --help, --version or a mistake: no window

    TWin32Form window(instance);
#ifdef ZUMAT_FIRST_FRAME_PROBE
    // Only in the benchmark's build (ZUMAT_BENCH): ends the program at its first frame,
    // every control painted and flushed, as bench/win32_label.cpp does.
    if (std::getenv("ZUMAT_BENCH_EXIT_ON_EXPOSE") != nullptr)
        window.after_first_paint = [](HWND shown) {
            RedrawWindow(shown, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            GdiFlush();
            report_first_frame_and_end();
        };
#endif
    if (!window.create(show)) {
        MessageBoxW(nullptr, L"zumat: the window could not be made.", L"zumat",
                    MB_OK | MB_ICONERROR);
        return 1;
    }
    main_form = &window.form();
    const int status = window.run();
    main_form = nullptr;
    return status;
}
