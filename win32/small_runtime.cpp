// SPDX-License-Identifier: MIT
// zumat.exe's end on an uncaught exception: the C runtime's abort, without the message
// libstdc++'s own handler prints (a GUI program has no standard error to print it to) and
// without the name demangler that handler links in, a sixth of the program.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
} // namespace __gnu_cxx
