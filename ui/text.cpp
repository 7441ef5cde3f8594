// SPDX-License-Identifier: MIT
#include "text.h"

#include <cstdint>

namespace {
// Converts text between UTF-16 and UTF-8 in both directions, one code point at a time. Each
// function decodes a code point, puts U+FFFD in place of what it cannot decode, then encodes the
// result, so bad input never stops a conversion. Neither keeps state between calls, and empty
// input gives an empty string.
constexpr char32_t replacement = 0xFFFD;
} // namespace

// A lone surrogate becomes U+FFFD.
std::string to_utf8(std::u16string_view text) {
    std::string out;
    // A lower bound: every unit yields at least one byte, and text beyond ASCII grows past it.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = replacement;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A malformed sequence becomes U+FFFD, one for each byte that starts none.
std::u16string from_utf8(std::string_view text) {
    std::u16string out;
    // Enough for any input, since no sequence yields more units than it has bytes.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        const int length = b < 0x80           ? 1
                           : (b >> 5) == 0x6  ? 2
                           : (b >> 4) == 0xE  ? 3
                           : (b >> 3) == 0x1E ? 4
                                              : 0;
        char32_t c = replacement;
        // After a failure only the lead byte is skipped, so the bytes behind it are tried afresh:
        // E3 81 41 gives U+FFFD twice, then "A".
        std::size_t used = 1;
        if (length == 1) {
            c = b;
        } else if (length > 1 && i + static_cast<std::size_t>(length) <= text.size()) {
            // Keeps the lead byte's payload bits: masks 0x1F, 0x0F and 0x07 for lengths 2, 3 and
            // 4.
            char32_t value = b & (0x7F >> length);
            bool ok = true;
            for (int k = 1; k < length; ++k) {
                const auto next = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(k)]);
                ok = ok && (next >> 6) == 0x2;
                value = (value << 6) | (next & 0x3F);
            }
            // Smallest value each length may encode, indexed by length; it rejects overlong forms
            // such as C0 80, which decodes to 0, below 0x80.
            constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            if (ok && value >= least[length] && value <= 0x10FFFF &&
                !(value >= 0xD800 && value <= 0xDFFF)) {
                c = value;
                used = static_cast<std::size_t>(length);
            }
        }
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += used;
    }
    return out;
}
