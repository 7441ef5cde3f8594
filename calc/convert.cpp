// SPDX-License-Identifier: MIT
// Text/number conversions. The parser is written once for both widths; all arithmetic is
// unsigned, so no text can cause a signed overflow.
#include "convert.h"

#include <cstddef>
#include <limits>
#include <type_traits>

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Parses the text as a number of the signed type T; returns def unless the whole text is a
// number in the accepted syntax and range.
template <typename T> T parse_int(std::string_view text, T def) {
    using U = std::make_unsigned_t<T>;
    constexpr int bits = std::numeric_limits<U>::digits;
    const std::size_t n = text.size();
    std::size_t i = 0;

    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    U value = 0;
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X' ||
                  (text[i] == '0' && i + 1 < n && (text[i + 1] == 'x' || text[i + 1] == 'X')))) {
        // Hexadecimal: at most bits/4 significant digits, taken as a bit pattern.
        i += text[i] == '0' ? 2 : 1;
        if (i == n)
            return def; // a lone prefix
        int significant = 0;
        for (; i < n; ++i) {
            const int d = hex_digit(text[i]);
            if (d < 0)
                return def;
            if (value == 0 && d == 0)
                continue; // leading zero
            if (++significant > bits / 4)
                return def;
            value = static_cast<U>((value << 4) | static_cast<U>(d));
        }
    } else {
        // Decimal: the magnitude must not exceed 2^(bits-1) - 1, or 2^(bits-1) when negative.
        if (i == n)
            return def; // empty text or a lone sign
        const U limit = static_cast<U>(std::numeric_limits<T>::max()) + (negative ? 1u : 0u);
        for (; i < n; ++i) {
            const char c = text[i];
            if (c < '0' || c > '9')
                return def;
            const U d = static_cast<U>(c - '0');
            if (value > (limit - d) / 10)
                return def;
            value = static_cast<U>(value * 10 + d);
        }
    }
    if (negative)
        value = static_cast<U>(U{0} - value); // wraps for hexadecimal patterns
    return static_cast<T>(value);             // modular conversion (well defined since C++20)
}

} // namespace

std::int32_t StrToIntDef(std::string_view text, std::int32_t def) {
    return parse_int<std::int32_t>(text, def);
}

std::int64_t StrToInt64Def(std::string_view text, std::int64_t def) {
    return parse_int<std::int64_t>(text, def);
}

std::string IntToStr(std::int64_t value) {
    // Work on the magnitude as an unsigned number so that INT64_MIN needs no negation.
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    if (value < 0)
        magnitude = 0 - magnitude;
    char buffer[24];
    char* end = buffer + sizeof buffer;
    char* p = end;
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--p = '-';
    return std::string(p, end);
}
