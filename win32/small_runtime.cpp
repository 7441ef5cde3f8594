// SPDX-License-Identifier: MIT
// Parts of the C++ and C runtimes made smaller for zumat.exe:
// - the end on an uncaught exception: the C runtime's abort, without the message
//   libstdc++'s own handler prints (a GUI program has no standard error to print it to)
//   and without the name demangler that handler links in, a sixth of the program;
// - the errors the standard containers raise (out of memory, a length past the largest):
//   zumat catches none, so they end the program as an uncaught exception would, without
//   the exception classes and their copy-on-write strings, another sixth;
// - the stack protector's guard value. libssp seeds it from CryptGenRandom, which makes
//   every start load advapi32's cryptography providers (bcrypt, crypt32, rsaenh); it is
//   seeded here from what differs between processes and starts, as the Windows compilers'
//   own stack cookie is: the time, the process and thread ids, the performance counter and
//   the addresses that address-space randomisation moves.
#include <windows.h>

#include <cstdint>
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
} // namespace __gnu_cxx

namespace std {
void __throw_bad_alloc() {
    std::abort();
}
void __throw_bad_array_new_length() {
    std::abort();
}
void __throw_length_error(const char*) {
    std::abort();
}
void __throw_logic_error(const char*) {
    std::abort();
}
void __throw_out_of_range_fmt(const char*, ...) {
    std::abort();
}
} // namespace std

extern "C" {
std::uintptr_t __stack_chk_guard = 0x2b992ddfa232ULL;

[[noreturn]] void __stack_chk_fail() {
    // The stack is not to be trusted: end now, as the system's fail-fast does.
    TerminateProcess(GetCurrentProcess(), STATUS_STACK_BUFFER_OVERRUN);
    std::abort();
}
}

namespace {

// Runs before any other constructor of the program; it must not check a guard itself.
__attribute__((constructor(101), no_stack_protector)) void seed_stack_guard() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    std::uintptr_t guard = (std::uintptr_t(now.dwHighDateTime) << 32) ^ now.dwLowDateTime;
    guard ^= std::uintptr_t(GetCurrentProcessId()) << 16;
    guard ^= std::uintptr_t(GetCurrentThreadId()) << 40;
    guard ^= std::uintptr_t(counter.QuadPart) << 24 ^ std::uintptr_t(counter.QuadPart);
    guard ^= reinterpret_cast<std::uintptr_t>(&guard);            // the stack's randomised place
    guard ^= reinterpret_cast<std::uintptr_t>(&seed_stack_guard); // the image's
    guard &= 0x0000FFFFFFFFFFFFULL; // the top bits zero, as the system's cookie has them
    if (guard != 0)
        __stack_chk_guard = guard;
}

} // namespace
