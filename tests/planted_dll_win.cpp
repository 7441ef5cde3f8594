// SPDX-License-Identifier: MIT
// A DLL the tests plant where a program might look for a library by name (its own folder,
// the current folder, a PATH folder), built under the names the static Qt asks for:
// thai.dll and opengl32sw.dll. It does nothing but tell that it was loaded: on loading it
// writes an empty file beside itself, its own path with ".loaded" added. The test then
// knows which copy was loaded, if any, without a log or the program's help.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    const wchar_t suffix[] = L".loaded";
    wchar_t path[MAX_PATH + sizeof suffix / sizeof *suffix];
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return TRUE;
    lstrcpyW(path + length, suffix);
    const HANDLE marker =
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker != INVALID_HANDLE_VALUE)
        CloseHandle(marker);
    return TRUE;
}
