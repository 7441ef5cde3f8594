// SPDX-License-Identifier: MIT
// TZumat: parsing, normalising and combining addresses and netmasks, step by step.
#include "zumat_unit.h"

#include "convert.h"

#include <cstddef>

namespace {

constexpr std::int64_t max_host_count = 4294967296; // 2^32, the block size of prefix length 0

// The position (counted from 1) of the first "." at position `from` or later, or 0 if there
// is none. A start below 1 counts as 1.
std::int64_t find_dot(const std::string& text, std::int64_t from) {
    const std::size_t start = from < 1 ? 0 : static_cast<std::size_t>(from - 1);
    const std::size_t pos = text.find('.', start);
    return pos == std::string::npos ? 0 : static_cast<std::int64_t>(pos) + 1;
}

// The `count` characters from position `start` (counted from 1): a count of zero or less
// gives the empty text, a start below 1 counts as 1, a start beyond the end gives the empty
// text, and a count that runs past the end stops at the end.
std::string copy_text(const std::string& text, std::int64_t start, std::int64_t count) {
    if (count <= 0)
        return {};
    if (start < 1)
        start = 1;
    const auto size = static_cast<std::int64_t>(text.size());
    if (start > size)
        return {};
    if (count > size - start + 1)
        count = size - start + 1;
    return text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
}

// Four octets (each already 0 to 255), the first most significant, as one 32-bit value.
std::uint32_t join_octets(const std::array<std::int32_t, 4>& part) {
    return static_cast<std::uint32_t>(part[0]) << 24 | static_cast<std::uint32_t>(part[1]) << 16 |
           static_cast<std::uint32_t>(part[2]) << 8 | static_cast<std::uint32_t>(part[3]);
}

std::array<std::uint8_t, 4> octets_of(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16 & 255),
            static_cast<std::uint8_t>(value >> 8 & 255), static_cast<std::uint8_t>(value & 255)};
}

// Each of the four parts read as a number (0 when it is not one), then through clip_octet.
std::array<std::int32_t, 4> parse_octets(const std::string& text) {
    const std::array<std::string, 4> parts = TZumat::split_quad(text);
    std::array<std::int32_t, 4> value{};
    for (std::size_t i = 0; i < 4; ++i) {
        value[i] = StrToIntDef(parts[i], 0);
        TZumat::clip_octet(value[i]);
    }
    return value;
}

} // namespace

void TZumat::set_addr_text(const std::string& text) {
    addr_text = text;
    parse_addr_text();
}

void TZumat::set_mask_text(const std::string& text) {
    mask_text = text;
    host_count = 0;
    mask_len = 0;
    parse_mask_text();
}

void TZumat::set_mask_len(std::uint32_t len) {
    mask_len = len > 32 ? 32 : len;
    host_count = 0;
    mask_text.clear();
    mask_from_len();
}

void TZumat::set_host_count(std::int64_t count) {
    host_count = count > max_host_count ? max_host_count : count;
    mask_len = 0;
    mask_text.clear();
    mask_from_count();
}

std::string TZumat::network_text() const {
    return quad_text(addr & mask);
}

std::string TZumat::broadcast_text() const {
    return quad_text(~mask | addr);
}

// An empty address text leaves the address as it was.
void TZumat::parse_addr_text() {
    if (addr_text.empty())
        return;
    const std::array<std::int32_t, 4> octet = parse_octets(addr_text);
    for (std::size_t i = 0; i < 4; ++i)
        addr_octet[i] = static_cast<std::uint8_t>(octet[i]);
    addr = join_octets(octet);
}

// Reads the netmask text and makes the netmask contiguous: it is cut at its first zero bit.
void TZumat::parse_mask_text() {
    if (mask_text.empty())
        return;
    const std::uint32_t raw = join_octets(parse_octets(mask_text));
    mask = raw;

    std::uint32_t n = 0;
    if (raw == 0xFFFFFFFFu) {
        n = 32;
    } else if ((raw & 0x80000000u) == 0) {
        n = 0;
        mask = 0;
    } else {
        // At least one bit is set and at least one is clear, so 1 <= n <= 31 and the shift
        // below is 1 to 31.
        for (std::uint32_t probe = 0x80000000u; (raw & probe) != 0; probe >>= 1)
            ++n;
        mask = 0xFFFFFFFFu << (32 - n);
    }

    mask_octet = octets_of(mask);
    mask_len = n;

    host_count = static_cast<std::int64_t>(~mask);
    if (host_count > 0)
        host_count += 1;
}

// The netmask of a prefix length, written out and parsed like a typed netmask.
void TZumat::mask_from_len() {
    if (mask_len > 32)
        mask_len = 32;
    const std::uint32_t value = mask_len == 0 ? 0 : 0xFFFFFFFFu << (32 - mask_len);
    mask_text = quad_text(value);
    parse_mask_text();
}

// The netmask of the smallest block holding host_count addresses, written out and parsed
// like a typed netmask. A negative count is not decreased; its low 32 bits decide.
void TZumat::mask_from_count() {
    if (host_count > 0)
        host_count -= 1;
    const auto low = static_cast<std::uint32_t>(host_count); // modular: the low 32 bits
    const std::uint32_t value = (low & 0x80000000u) != 0 ? 0 : ~low;
    mask_text = quad_text(value);
    parse_mask_text();
}

// Cuts at the first three dots. A search that finds no dot returns 0, so the next one
// starts again at position 1: "1.2" gives "1", "", "1", "2".
std::array<std::string, 4> TZumat::split_quad(const std::string& text) {
    const std::int64_t d1 = find_dot(text, 1);
    const std::int64_t d2 = find_dot(text, d1 + 1);
    const std::int64_t d3 = find_dot(text, d2 + 1);
    const auto size = static_cast<std::int64_t>(text.size());
    return {copy_text(text, 1, d1 - 1), copy_text(text, d1 + 1, d2 - d1 - 1),
            copy_text(text, d2 + 1, d3 - d2 - 1), copy_text(text, d3 + 1, size - d3)};
}

// Four decimal octets, most significant first.
std::string TZumat::quad_text(std::uint32_t value) {
    return IntToStr(value >> 24) + "." + IntToStr(value >> 16 & 255) + "." +
           IntToStr(value >> 8 & 255) + "." + IntToStr(value & 255);
}

// Above 255 as an unsigned number, so negative values too, becomes 255.
void TZumat::clip_octet(std::int32_t& value) {
    if (static_cast<std::uint32_t>(value) > 255)
        value = 255;
}
