// SPDX-License-Identifier: MIT
// Libraries loaded by name come from the system folder only. Windows 10, zumat's minimum,
// has SetDefaultDllDirectories; it covers LoadLibrary and LoadLibraryEx without search
// flags, and so every later load by name in this process. The DLLs the program imports
// were found before main() runs and are not affected.
#include "library_search.h"

#include <windows.h>

void limit_library_search() {
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}
