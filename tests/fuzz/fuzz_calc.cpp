// SPDX-License-Identifier: MIT
// libFuzzer target for TZumat and the text/number conversions.
//
// An input is cut at its first four newlines into an address text, a netmask text, a
// prefix-length text and a count text (missing pieces are empty); the prefix length and
// the count are read as the window reads them, with StrToIntDef and StrToInt64Def. The
// four setters then run in each of their 24 orders, each order on a new calculator, and
// every byte after the fourth newline picks one more call on a calculator that keeps its
// state (including set_addr_text and set_mask_text with an empty text, and the step
// mask_from_len run on its own with the prefix length stored unlimited).
//
// After every call the target checks, next to "no crash, no sanitizer report":
// - always: addr_octet holds the four bytes of addr;
// - set_addr_text(t): addr_text is t; for a non-empty t the address octets are the parts
//   of t (cut at the first three dots) read as numbers and clipped to 255; for the empty t
//   the address is unchanged; the netmask fields are unchanged;
// - set_mask_text(t) with a non-empty t, set_mask_len, set_host_count, mask_from_len: mask is
//   contiguous, mask_len is its number of one bits, mask_octet holds its four bytes,
//   host_count is 2^(32 - mask_len) (0 for 32), network_text is addr AND mask,
//   broadcast_text is addr OR NOT mask, network <= addr <= broadcast, and the address
//   fields are unchanged; in addition
//   - set_mask_text(t): mask is the netmask read from t, cut at its first zero bit;
//   - set_mask_len(n), and mask_from_len with mask_len set to n: mask_len is n limited
//     to 32 (also the mask_text of set_mask_len is the netmask's dotted text);
//   - set_host_count(c): the block is the smallest power of two holding c addresses
//     (c limited to 2^32; 0 and 1 give the prefix length 32; a negative c counts as its
//     low 32 bits plus one);
// - set_mask_text("") keeps mask and mask_octet and sets mask_len and host_count to 0.
// The conversions are checked against a model of the accepted syntax written here from
// the rules in convert.h, on the two number texts and on every part of every dotted text.
#include "convert.h"
#include "zumat_unit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using Octets = std::array<std::uint8_t, 4>;

[[noreturn]] void fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "fuzz_calc: invariant broken: %s %s\n", what, detail.c_str());
    std::abort();
}

// The detail is only worked out when the check fails: most of the time goes into passing
// checks.
#define CHECK(ok, what, ...)                                                                       \
    do {                                                                                           \
        if (!(ok))                                                                                 \
            fail(what __VA_OPT__(, ) __VA_ARGS__);                                                 \
    } while (false)

// --- The accepted number syntax, modelled independently of convert.cpp -------------------

// The value of the text as a signed number of `bits` (32 or 64) bits, or nothing when the
// text is not a number of that width.
std::optional<std::int64_t> model_number(std::string_view text, int bits) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    bool hex = false;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        hex = true;
        text.remove_prefix(2);
    } else if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X')) {
        hex = true;
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    if (text.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") !=
        std::string_view::npos)
        return std::nullopt;
    const std::size_t first = text.find_first_not_of('0');
    const std::string_view digits =
        first == std::string_view::npos ? std::string_view("0") : text.substr(first);

    std::uint64_t magnitude = 0;
    if (hex) {
        if (digits.size() > static_cast<std::size_t>(bits / 4))
            return std::nullopt;
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, 16);
        std::uint64_t pattern = negative ? 0 - magnitude : magnitude;
        if (bits == 32)
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern));
        return static_cast<std::int64_t>(pattern);
    }
    if (digits.size() > 19) // 19 digits always fit an unsigned 64-bit number
        return std::nullopt;
    std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, 10);
    const std::uint64_t limit = (std::uint64_t{1} << (bits - 1)) - (negative ? 0 : 1);
    if (magnitude > limit)
        return std::nullopt;
    return negative ? static_cast<std::int64_t>(0 - magnitude)
                    : static_cast<std::int64_t>(magnitude);
}

std::string printable(std::string_view text) {
    std::string out = "\"";
    for (const char c : text.substr(0, 200)) {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += c;
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", static_cast<unsigned char>(c));
            out += buffer;
        }
    }
    return out + (text.size() > 200 ? "\"..." : "\"");
}

// Two different defaults tell "gave the default" from "read the default's value".
template <typename Convert>
void check_conversion(std::string_view text, int bits, Convert convert, const char* name) {
    const std::optional<std::int64_t> model = model_number(text, bits);
    const std::int64_t a = convert(text, 17);
    const std::int64_t b = convert(text, -3);
    if (model)
        CHECK(a == *model && b == *model, name, "reads a number wrongly: " + printable(text));
    else
        CHECK(a == 17 && b == -3, name, "accepts a non-number: " + printable(text));
}

void check_conversions(std::string_view text) {
    check_conversion(text, 32, StrToIntDef, "StrToIntDef");
    check_conversion(text, 64, StrToInt64Def, "StrToInt64Def");
}

void check_int_to_str(std::int64_t value) {
    CHECK(IntToStr(value) == std::to_string(value), "IntToStr", std::to_string(value));
}

// --- Dotted texts, modelled independently of zumat_unit.cpp -------------------------------

// The four parts of a dotted text: with three or more dots the texts between the first
// three and the rest; with fewer, what the "search again from the start" rule gives.
std::array<std::string, 4> model_split(const std::string& t) {
    const std::size_t d1 = t.find('.');
    if (d1 == std::string::npos)
        return {"", "", "", t};
    const std::size_t d2 = t.find('.', d1 + 1);
    if (d2 == std::string::npos)
        return {t.substr(0, d1), "", t.substr(0, d1), t.substr(d1 + 1)};
    const std::size_t d3 = t.find('.', d2 + 1);
    if (d3 == std::string::npos)
        return {t.substr(0, d1), t.substr(d1 + 1, d2 - d1 - 1), "", t};
    return {t.substr(0, d1), t.substr(d1 + 1, d2 - d1 - 1), t.substr(d2 + 1, d3 - d2 - 1),
            t.substr(d3 + 1)};
}

// The four octets a dotted text stands for: each part read as a 32-bit number (0 when it
// is not one), anything outside 0 to 255 (negative numbers included) taken as 255.
Octets model_octets(const std::string& text) {
    const std::array<std::string, 4> parts = model_split(text);
    CHECK(TZumat::split_quad(text) == parts, "split_quad", printable(text));
    Octets octets{};
    for (std::size_t i = 0; i < 4; ++i) {
        check_conversions(parts[i]);
        const std::int64_t value = model_number(parts[i], 32).value_or(0);
        octets[i] = value >= 0 && value <= 255 ? static_cast<std::uint8_t>(value) : 255;
    }
    return octets;
}

std::uint32_t value_of(const Octets& o) {
    return std::uint32_t{o[0]} << 24 | std::uint32_t{o[1]} << 16 | std::uint32_t{o[2]} << 8 |
           std::uint32_t{o[3]};
}

Octets octets_of(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

std::string dotted(std::uint32_t v) {
    return std::to_string(v >> 24) + "." + std::to_string(v >> 16 & 255) + "." +
           std::to_string(v >> 8 & 255) + "." + std::to_string(v & 255);
}

std::uint32_t contiguous(std::uint32_t len) {
    return len == 0 ? 0 : 0xFFFFFFFFu << (32 - len);
}

// --- The calculator ----------------------------------------------------------------------

struct Snapshot {
    Octets addr_octet;
    std::string addr_text;
    std::uint32_t addr;
    Octets mask_octet;
    std::string mask_text;
    std::uint32_t mask;
    std::uint32_t mask_len;
    std::int64_t host_count;

    explicit Snapshot(const TZumat& z)
        : addr_octet(z.addr_octet), addr_text(z.addr_text), addr(z.addr), mask_octet(z.mask_octet),
          mask_text(z.mask_text), mask(z.mask), mask_len(z.mask_len), host_count(z.host_count) {}
};

void check_always(const TZumat& z) {
    CHECK(z.addr_octet == octets_of(z.addr), "addr_octet matches addr", dotted(z.addr));
}

void check_address_kept(const TZumat& z, const Snapshot& before) {
    CHECK(z.addr == before.addr && z.addr_octet == before.addr_octet &&
              z.addr_text == before.addr_text,
          "a netmask setter changed the address");
}

void check_netmask_kept(const TZumat& z, const Snapshot& before) {
    CHECK(z.mask == before.mask && z.mask_octet == before.mask_octet &&
              z.mask_len == before.mask_len && z.host_count == before.host_count &&
              z.mask_text == before.mask_text,
          "set_addr_text changed the netmask");
}

// What holds after set_mask_len, set_host_count, mask_from_len and set_mask_text with a
// non-empty text.
void check_block(const TZumat& z) {
    CHECK(z.mask_len <= 32, "mask_len at most 32", std::to_string(z.mask_len));
    CHECK(z.mask == contiguous(z.mask_len), "mask contiguous with mask_len bits",
          dotted(z.mask) + " /" + std::to_string(z.mask_len));
    CHECK(z.mask_octet == octets_of(z.mask), "mask_octet matches mask", dotted(z.mask));
    const std::int64_t size = z.mask_len == 32 ? 0 : std::int64_t{1} << (32 - z.mask_len);
    CHECK(z.host_count == size, "host_count follows mask_len",
          std::to_string(z.host_count) + " /" + std::to_string(z.mask_len));
    check_int_to_str(z.host_count);

    const std::uint32_t network = z.addr & z.mask;
    const std::uint32_t broadcast = z.addr | ~z.mask;
    CHECK(z.network_text() == dotted(network), "network_text", z.network_text());
    CHECK(z.broadcast_text() == dotted(broadcast), "broadcast_text", z.broadcast_text());
    CHECK(network <= z.addr && z.addr <= broadcast, "network <= address <= broadcast");
    const std::uint32_t span = z.mask_len == 32 ? 0 : static_cast<std::uint32_t>(size - 1);
    CHECK(broadcast - network == span, "network to broadcast spans the block");
}

void set_addr_text(TZumat& z, const std::string& text, const Octets& expected) {
    const Snapshot before(z);
    z.set_addr_text(text);
    check_always(z);
    CHECK(z.addr_text == text, "addr_text stored", printable(text));
    check_netmask_kept(z, before);
    if (text.empty()) {
        CHECK(z.addr == before.addr && z.addr_octet == before.addr_octet,
              "empty address text keeps the address");
    } else {
        CHECK(z.addr_octet == expected, "address octets of the text", printable(text));
        CHECK(z.addr == value_of(expected), "address value of the text", printable(text));
    }
}

void set_mask_text(TZumat& z, const std::string& text, std::uint32_t raw) {
    const Snapshot before(z);
    z.set_mask_text(text);
    check_always(z);
    check_address_kept(z, before);
    CHECK(z.mask_text == text, "mask_text stored as given", printable(text));
    if (text.empty()) {
        CHECK(z.mask == before.mask && z.mask_octet == before.mask_octet,
              "empty netmask text keeps the netmask");
        CHECK(z.mask_len == 0 && z.host_count == 0, "empty netmask text zeroes len and count");
        return;
    }
    check_block(z);
    CHECK(z.mask_len == static_cast<std::uint32_t>(std::countl_one(raw)),
          "netmask cut at its first zero bit", printable(text));
}

// Runs set_mask_len, set_host_count or mask_from_len and checks what all three must leave
// behind.
template <typename Setter> void run_block_setter(TZumat& z, Setter setter) {
    const Snapshot before(z);
    setter();
    check_always(z);
    check_address_kept(z, before);
    check_block(z);
}

// The step on its own, with a prefix length that no setter has limited yet.
void mask_from_len(TZumat& z, std::uint32_t len) {
    run_block_setter(z, [&] {
        z.mask_len = len;
        z.mask_from_len();
    });
    CHECK(z.mask_len == std::min<std::uint32_t>(len, 32), "mask_from_len limits to 32",
          std::to_string(len));
}

void set_mask_len(TZumat& z, std::uint32_t len) {
    run_block_setter(z, [&] { z.set_mask_len(len); });
    CHECK(z.mask_len == std::min<std::uint32_t>(len, 32), "prefix length limited to 32",
          std::to_string(len));
    CHECK(z.mask_text == dotted(z.mask), "mask_text of a prefix length", z.mask_text);
}

void set_host_count(TZumat& z, std::int64_t count) {
    run_block_setter(z, [&] { z.set_host_count(count); });
    constexpr std::int64_t limit = std::int64_t{1} << 32;
    const std::int64_t wanted = count < 0 ? (count & 0xFFFFFFFF) + 1 : std::min(count, limit);
    if (wanted <= 1) {
        CHECK(z.mask_len == 32, "a count of 0 or 1 gives the single address",
              std::to_string(count));
    } else {
        CHECK(z.host_count ==
                  static_cast<std::int64_t>(std::bit_ceil(static_cast<std::uint64_t>(wanted))),
              "the smallest block holding the count", std::to_string(count));
    }
}

struct Input {
    std::string addr_text;
    std::string mask_text;
    Octets addr_octets{};       // what the address text stands for
    std::uint32_t mask_raw = 0; // the netmask text's value before it is made contiguous
    std::uint32_t mask_len = 0;
    std::int64_t host_count = 0;
    std::string_view extra; // one further call per byte
};

Input split_input(std::string_view data) {
    std::array<std::string_view, 4> piece{};
    for (std::string_view& p : piece) {
        const std::size_t nl = data.find('\n');
        p = data.substr(0, nl);
        data.remove_prefix(nl == std::string_view::npos ? data.size() : nl + 1);
    }
    check_conversions(piece[2]);
    check_conversions(piece[3]);
    Input in;
    in.addr_text = std::string(piece[0]);
    in.mask_text = std::string(piece[1]);
    in.addr_octets = model_octets(in.addr_text);
    in.mask_raw = value_of(model_octets(in.mask_text));
    // As the window reads its prefix-length and count fields.
    in.mask_len = static_cast<std::uint32_t>(StrToIntDef(piece[2], 0));
    in.host_count = StrToInt64Def(piece[3], 0);
    check_int_to_str(in.mask_len);
    check_int_to_str(in.host_count);
    in.extra = data;
    return in;
}

void run_call(TZumat& z, const Input& in, int which) {
    switch (which) {
    case 0:
        set_addr_text(z, in.addr_text, in.addr_octets);
        break;
    case 1:
        set_mask_text(z, in.mask_text, in.mask_raw);
        break;
    case 2:
        set_mask_len(z, in.mask_len);
        break;
    case 3:
        set_host_count(z, in.host_count);
        break;
    case 4:
        set_addr_text(z, {}, {});
        break;
    case 5:
        mask_from_len(z, in.mask_len);
        break;
    default:
        set_mask_text(z, {}, 0);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Input in = split_input({reinterpret_cast<const char*>(data), size});

    std::array<int, 4> order{0, 1, 2, 3};
    do {
        TZumat z;
        for (const int which : order)
            run_call(z, in, which);
    } while (std::next_permutation(order.begin(), order.end()));

    TZumat z;
    for (const char c : in.extra.substr(0, 64))
        run_call(z, in, static_cast<unsigned char>(c) % 7);
    return 0;
}
