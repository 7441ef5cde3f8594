// SPDX-License-Identifier: MIT
#include "window_font.h"

#include "main_form_def.h"
#include "text.h"

#include <cwchar>
#include <string>

namespace {

int CALLBACK note_face(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM) {
    return 0; // one is enough: the face is installed
}

bool installed(HDC screen, const std::wstring& face) {
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(query.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    // The enumeration returns what the callback returned last, or 1 when it found nothing.
    return EnumFontFamiliesExW(screen, &query, note_face, 0, 0) == 0;
}

// The definition's face, else the first installed of the faces that stand in for it: the
// same face under its English name, which Windows lists outside a Japanese locale; the
// faces every Windows 10 and 11 installs, closest in shape and width first; then the free
// faces of a Linux desktop, which Wine finds. Left to itself the font mapper would take
// any face with the charset (under Wine the fixed-pitch IPAGothic, a fifth wider).
std::wstring window_face(HDC screen) {
    const std::u16string own = from_utf8(main_form_def.font_face);
    const std::wstring faces[] = {
        std::wstring(own.begin(), own.end()),
        L"MS PGothic",
        L"MS UI Gothic",
        L"Yu Gothic UI",
        L"Meiryo UI",
        L"IPAPGothic",
        L"Noto Sans CJK JP",
        L"VL PGothic",
    };
    for (const std::wstring& face : faces) {
        if (installed(screen, face))
            return face;
    }
    return faces[0];
}

} // namespace

TWindowFont make_window_font(UINT dpi) {
    HDC screen = GetDC(nullptr);
    static const std::wstring face = window_face(screen); // the installed faces stay
    TWindowFont made;
    made.font =
        CreateFontW(-MulDiv(main_form_def.font_pixel_size, int(dpi), 96), 0, 0, 0, FW_NORMAL, FALSE,
                    FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    HGDIOBJ before = SelectObject(screen, made.font);
    SIZE zero{};
    if (GetTextExtentPoint32W(screen, L"0", 1, &zero) && zero.cy > 0)
        made.zero_height = zero.cy;
    SelectObject(screen, before);
    ReleaseDC(nullptr, screen);
    return made;
}

UINT window_dpi(HWND window) {
    using DpiForWindow = UINT(WINAPI*)(HWND);
    static const auto dpi_for_window = reinterpret_cast<DpiForWindow>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (dpi_for_window != nullptr) {
        if (const UINT dpi = dpi_for_window(window))
            return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? UINT(dpi) : 96;
}

void choose_dpi_awareness() {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    const auto set_context = reinterpret_cast<SetContext>(
        reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
    // Refused also when the manifest's awareness was taken: then it holds already.
    if (set_context != nullptr && set_context(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2))
        return;
    if (GetLastError() == ERROR_ACCESS_DENIED)
        return; // set before, by the manifest
    using SetAware = BOOL(WINAPI*)();
    if (const auto set_aware = reinterpret_cast<SetAware>(
            reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDPIAware"))))
        set_aware();
}
