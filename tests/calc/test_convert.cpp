// SPDX-License-Identifier: MIT
// StrToIntDef, StrToInt64Def and IntToStr. Plain C++, no toolkit: the same tables run on
// Linux and on Windows.
//
//   test_convert [table name]     (default: every table; exit status 1 on a failure)
#include "check.h"
#include "convert.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {

using check::expect_equal;

// A default that no row parses to, so that "gave the default" and "parsed to 0" differ.
constexpr std::int64_t D = 4242;
constexpr std::int64_t i32min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t i64max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t i64min = std::numeric_limits<std::int64_t>::min();

// `before`, then `count` times `fill`, then `after`: the long texts of the table.
std::string repeated(const char* before, std::size_t count, char fill, const char* after) {
    std::string text = before;
    text.append(count, fill);
    text += after;
    return text;
}

struct StrToIntRow {
    const char* name;
    std::string text;
    std::int64_t int32; // StrToIntDef(text, D)
    std::int64_t int64; // StrToInt64Def(text, D)
};

void str_to_int() {
    const StrToIntRow rows[] = {
        // The rules one row each: spaces only before the number, a sign, leading zeros, the
        // ranges, the hexadecimal prefixes; a tab is no space.
        {"leading space", " 12", 12, 12},
        {"trailing space", "12 ", D, D},
        {"leading zeros", "007", 7, 7},
        {"plus", "+7", 7, 7},
        {"space after sign", "- 1", D, D},
        {"int32 max + 1", "2147483648", D, 2147483648LL},
        {"int32 min", "-2147483648", i32min, i32min},
        {"$FFFFFFFF", "$FFFFFFFF", -1, 4294967295LL},
        {"0x1F", "0x1F", 31, 31},
        {"tab", "\t12", D, D},
        {"empty", "", D, D},
        // Decimal.
        {"zero", "0", 0, 0},
        {"minus zero", "-0", 0, 0},
        {"spaces then sign", "  -12", -12, -12},
        {"int32 max", "2147483647", 2147483647, 2147483647},
        {"int32 min - 1", "-2147483649", D, -2147483649LL},
        {"2^32 + 1 (wraps to 1 in 32 bits)", "4294967297", D, 4294967297LL},
        {"int64 max", "9223372036854775807", D, i64max},
        {"int64 max + 1", "9223372036854775808", D, D},
        {"int64 min", "-9223372036854775808", D, i64min},
        {"int64 min - 1", "-9223372036854775809", D, D},
        {"2^64 + 1 (wraps to 1 in 64 bits)", "18446744073709551617", D, D},
        // Signs.
        {"lone plus", "+", D, D},
        {"lone minus", "-", D, D},
        {"spaces only", "   ", D, D},
        {"double minus", "--1", D, D},
        {"plus minus", "+-1", D, D},
        {"sign after digits", "1-", D, D},
        // Hexadecimal prefixes.
        {"lone $", "$", D, D},
        {"lone x", "x", D, D},
        {"lone X", "X", D, D},
        {"lone 0x", "0x", D, D},
        {"lone 0X", "0X", D, D},
        {"signed lone prefix", "-$", D, D},
        {"0X1f", "0X1f", 31, 31},
        {"x1F", "x1F", 31, 31},
        {"X mixed case", "Xabcdef", 11259375, 11259375},
        {"0x0", "0x0", 0, 0},
        {"00x1 (prefix after a zero)", "00x1", D, D},
        {"sign after prefix", "$-1", D, D},
        {"non-hex digit", "$1G", D, D},
        {"prefix, spaces, sign", "  +$10", 16, 16},
        // Hexadecimal width: 8 significant digits for 32 bits, 16 for 64 bits.
        {"8 digits", "$80000000", i32min, 2147483648LL},
        {"9 digits", "$100000000", D, 4294967296LL},
        {"9 characters, 8 significant", "$000000001", 1, 1},
        {"minus hex int32 min", "-$80000000", i32min, -2147483648LL},
        {"minus $FFFFFFFF", "-$FFFFFFFF", 1, -4294967295LL},
        {"16 digits", "$FFFFFFFFFFFFFFFF", D, -1},
        {"16 digits int64 max", "$7FFFFFFFFFFFFFFF", D, i64max},
        {"minus hex int64 min", "-$8000000000000000", D, i64min},
        {"17 digits", "$10000000000000000", D, D},
        {"20 characters, 1 significant", "0x00000000000000000001", 1, 1},
        // Other characters and lengths.
        {"fullwidth digit", "\xef\xbc\x91", D, D},
        {"embedded NUL", std::string("1\0", 2), D, D},
        {"1 MB of spaces then 1", repeated("", 1 << 20, ' ', "1"), 1, 1},
        {"1 MB of zeros then 7", repeated("", 1 << 20, '0', "7"), 7, 7},
        {"$ then 1 MB of zeros then 1", repeated("$", 1 << 20, '0', "1"), 1, 1},
        {"1 then 1 MB of zeros", repeated("1", 1 << 20, '0', ""), D, D},
    };
    for (const StrToIntRow& row : rows) {
        const std::string_view text = row.text;
        expect_equal(std::string("StrToIntDef: ") + row.name,
                     StrToIntDef(text, static_cast<std::int32_t>(D)), row.int32);
        expect_equal(std::string("StrToInt64Def: ") + row.name, StrToInt64Def(text, D), row.int64);
    }
}

void int_to_str() {
    const struct {
        const char* name;
        std::int64_t value;
        const char* text;
    } rows[] = {
        {"zero", 0, "0"},
        {"inner zeros", 1000, "1000"},
        {"negative", -10, "-10"},
        {"int64 max", i64max, "9223372036854775807"},
        {"int64 min", i64min, "-9223372036854775808"},
    };
    for (const auto& row : rows)
        expect_equal(std::string("IntToStr: ") + row.name, IntToStr(row.value), row.text);
}

const check::Table tables[] = {
    {"str_to_int", str_to_int},
    {"int_to_str", int_to_str},
};

} // namespace

int main(int argc, char** argv) {
    return check::run_tables(tables, argc, argv);
}
