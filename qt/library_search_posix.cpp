// SPDX-License-Identifier: MIT
// The dynamic linker searches its configured paths; the current folder is not among them
// unless LD_LIBRARY_PATH names it, which is the user's own choice. Nothing to limit.
#include "library_search.h"

void limit_library_search() {}
