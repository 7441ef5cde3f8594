// SPDX-License-Identifier: MIT
#include "system_libraries.h"

void limit_library_search() {
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

HMODULE load_system_library(const wchar_t* name) {
    // Loaded already (comctl32 by the controls' classes, for one): that module.
    if (HMODULE loaded = GetModuleHandleW(name))
        return loaded;
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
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
