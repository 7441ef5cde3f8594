// SPDX-License-Identifier: MIT
// The checks of the plain C++ test programs (the calculator's tables, the window's logic on
// fake controls), as in every build: each compares what a step gave with what it should
// give and prints both when they differ; the summary counts the checks and the failures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace check {

inline int failures = 0;
inline int checks = 0;

inline void expect_equal(const std::string& what, const std::string& got, const std::string& want) {
    ++checks;
    if (got == want)
        return;
    ++failures;
    std::printf("FAIL: %s\n   got  \"%s\"\n   want \"%s\"\n", what.c_str(), got.c_str(),
                want.c_str());
}

inline void expect_equal(const std::string& what, std::int64_t got, std::int64_t want) {
    expect_equal(what, std::to_string(got), std::to_string(want));
}

// A table: its name on the command line runs it alone.
struct Table {
    const char* name;
    void (*run)();
};

// Runs every table, or only the one named, prints the summary and gives the exit status:
// 1 on a failure, and when no check ran (a name that matches no table).
//
//   <program> [table name]
template <std::size_t N> int run_tables(const Table (&tables)[N], int argc, char** argv) {
    const std::string_view only = argc > 1 ? argv[1] : "";
    for (const Table& table : tables) {
        if (only.empty() || only == table.name)
            table.run();
    }
    std::printf("%d checks, %d failed\n", checks, failures);
    return failures == 0 && checks > 0 ? 0 : 1;
}

} // namespace check
