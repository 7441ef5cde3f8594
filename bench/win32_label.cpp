// SPDX-License-Identifier: MIT
// The Windows floor of the start-up benchmark: what a program pays for one window with one
// Japanese label when it uses nothing but the system's own window and GDI calls. One
// window of zumat's client size and title, with zumat's fixed single border, and one static
// label in the face zumat's window asks for at 12 pixels.
//
// With ZUMAT_BENCH_EXIT_ON_EXPOSE set in the environment it reports its first frame as
// zumat's probe does (first_frame_report.h) once its first WM_PAINT and the label's
// have been painted and flushed, and ends at once.

// The wide (UTF-16) forms of the calls and of the header's resource names, such as IDC_ARROW.
#define UNICODE
#include <windows.h>

#include "first_frame_report.h"

#include <cstdlib>
#include <cwchar>

namespace {

const wchar_t window_class[] = L"zumat_win32_label";
bool probe = false;

// The first paint is over: have the label paint now too (it waits for its own WM_PAINT
// otherwise), make sure GDI has handed all of it on, then report and end.
void report_first_frame(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    report_first_frame_and_end();
}

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint); // erases with the class brush
        EndPaint(window, &paint);
        if (probe)
            report_first_frame(window);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wparam, lparam);
    }
}

int CALLBACK note_face(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM) {
    return 0; // one is enough: the face is installed
}

bool installed(HDC screen, const wchar_t* face) {
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(query.lfFaceName, face, LF_FACESIZE - 1);
    // The enumeration returns what the callback returned last, or 1 when it found nothing.
    return EnumFontFamiliesExW(screen, &query, note_face, 0, 0) == 0;
}

// zumat's window face at 12 pixels of character height, looked up as the window looks it up
// (win32/window_font.cpp): the face itself, else the first installed of the faces that
// stand in for it. Left to itself, the font mapper would take any face with the charset,
// under Wine the fixed-pitch IPAGothic, whose caption is a fifth wider.
HFONT create_window_font() {
    const wchar_t* const faces[] = {L"ＭＳ Ｐゴシック",  L"MS PGothic", L"MS UI Gothic",
                                    L"Yu Gothic UI",     L"Meiryo UI",  L"IPAPGothic",
                                    L"Noto Sans CJK JP", L"VL PGothic"};
    const wchar_t* face = faces[0];
    HDC screen = GetDC(nullptr);
    for (const wchar_t* candidate : faces) {
        if (installed(screen, candidate)) {
            face = candidate;
            break;
        }
    }
    ReleaseDC(nullptr, screen);
    return CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, face);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    probe = std::getenv("ZUMAT_BENCH_EXIT_ON_EXPOSE") != nullptr;

    WNDCLASSEXW window_type{};
    window_type.cbSize = sizeof window_type;
    window_type.lpfnWndProc = window_procedure;
    window_type.hInstance = instance;
    window_type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_type.lpszClassName = window_class;
    if (!RegisterClassExW(&window_type))
        return 1;

    // A fixed size with a single border, a title, the system menu and minimise, as zumat's
    // window has; the frame is sized for a client area of 316 x 200.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, 316, 200};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    HWND window = CreateWindowExW(0, window_class, L"zumat", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                  nullptr, instance, nullptr);
    if (!window)
        return 1;

    HFONT font = create_window_font();
    HWND label =
        CreateWindowExW(0, L"STATIC", L"ネットワークアドレス", WS_CHILD | WS_VISIBLE | SS_LEFT, 30,
                        115, 101, 12, window, nullptr, instance, nullptr);
    if (!font || !label)
        return 1;
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    ShowWindow(window, show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(font);
    return static_cast<int>(message.wParam);
}
