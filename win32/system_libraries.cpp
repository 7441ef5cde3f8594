// SPDX-License-Identifier: MIT
#include "system_libraries.h"

// ZUMAT_DOCTORED_LIBRARY_SEARCH builds the planted-DLL test's doctored copy only (never
// the program): the default search, which looks in the program's folder and the current
// one first, so that the test shows it would catch a DLL loaded from there.
void limit_library_search() {
#ifndef ZUMAT_DOCTORED_LIBRARY_SEARCH
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
#endif
}

HMODULE load_system_library(const wchar_t* name) {
    // Loaded already (comctl32 by the controls' classes, for one): that module.
    if (HMODULE loaded = GetModuleHandleW(name))
        return loaded;
#ifdef ZUMAT_DOCTORED_LIBRARY_SEARCH
    return LoadLibraryW(name);
#else
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
#endif
}

const TSubclassFunctions& subclass_functions() {
    static const TSubclassFunctions functions = [] {
        TSubclassFunctions found;
        found.set = system_function<decltype(found.set)>(L"comctl32.dll", "SetWindowSubclass");
        found.call_next =
            system_function<decltype(found.call_next)>(L"comctl32.dll", "DefSubclassProc");
        found.remove =
            system_function<decltype(found.remove)>(L"comctl32.dll", "RemoveWindowSubclass");
        if (found.set == nullptr || found.call_next == nullptr || found.remove == nullptr)
            return TSubclassFunctions{};
        return found;
    }();
    return functions;
}
