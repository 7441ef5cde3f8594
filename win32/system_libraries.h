// SPDX-License-Identifier: MIT
// The DLLs zumat.exe uses beyond the ones it imports. The exe imports only Known DLLs
// (kernel32, user32, gdi32, imm32, msvcrt), which Windows takes from System32 whatever
// lies beside the program; everything else is loaded by the program itself, after the
// search for libraries by name has been limited to System32, so that a DLL planted in
// the folder of an unpacked zip never runs.
#pragma once

#include <windows.h>

#include <commctrl.h>

// Before anything is loaded by name: libraries come from System32 only.
void limit_library_search();

// A DLL from System32 (nullptr when it cannot be loaded).
HMODULE load_system_library(const wchar_t* name);

// A function of a DLL from System32, or nullptr.
template <class Function> Function system_function(const wchar_t* dll, const char* name) {
    HMODULE module = load_system_library(dll);
    if (module == nullptr)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The window subclass functions of comctl32 (version 6, through the manifest).
struct TSubclassFunctions {
    decltype(&SetWindowSubclass) set = nullptr;
    decltype(&DefSubclassProc) call_next = nullptr;
    decltype(&RemoveWindowSubclass) remove = nullptr;
};
// Loaded on first use; every member is nullptr when comctl32 is missing.
const TSubclassFunctions& subclass_functions();
