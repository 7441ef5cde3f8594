// SPDX-License-Identifier: MIT
// The address block calculator TZumat: netmask texts, prefix lengths, counts and addresses.
// Plain C++, no toolkit: the same tables run on Linux and on Windows.
//
//   test_calc [table name]     (default: every table; exit status 1 on a failure)
#include "check.h"
#include "zumat_unit.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using check::expect_equal;

const std::string base_addr = "192.168.1.10";

// Builds the dotted text without TZumat::quad_text, so a wrong quad_text cannot hide a wrong octet
// array.
std::string dotted(const std::array<std::uint8_t, 4>& octet) {
    std::string text;
    for (std::size_t i = 0; i < octet.size(); ++i) {
        if (i > 0)
            text += '.';
        // to_string takes the octet as an int and gives its digits; appending the std::uint8_t
        // itself would add one character with that code.
        text += std::to_string(octet[i]);
    }
    return text;
}

// The block a calculator describes, on one line: "netmask /length size network-broadcast".
// Comparing the whole line shows every part that differs in one failure message.
std::string block(const std::string& octets, std::uint32_t len, std::int64_t count,
                  const std::string& network, const std::string& broadcast) {
    std::string line = octets;
    line += " /";
    line += std::to_string(len);
    line += ' ';
    line += std::to_string(count);
    line += ' ';
    line += network;
    line += '-';
    line += broadcast;
    return line;
}
// Takes the netmask from mask_octet, not from the number in mask, so a table that uses this line
// has to compare mask separately if it matters.
std::string block(const TZumat& z) {
    return block(dotted(z.mask_octet), z.mask_len, z.host_count, z.network_text(),
                 z.broadcast_text());
}

// A row's name: a caption and a number.
std::string named(const char* caption, std::int64_t value) {
    std::string name = caption;
    name += std::to_string(value);
    return name;
}

// `before`, then `count` times `fill`, then `after`: the long texts of the tables.
std::string repeated(const char* before, std::size_t count, char fill, const char* after) {
    std::string text = before;
    // The count comes first. With the two arguments swapped the call still compiles, because char
    // and std::size_t convert into each other, and gives a different text.
    text.append(count, fill);
    text += after;
    return text;
}

// --- A new calculator --------------------------------------------------------------------------

void new_calculator() {
    const TZumat z;
    expect_equal("new: netmask octets", dotted(z.mask_octet), "0.0.0.0");
    expect_equal("new: address octets", dotted(z.addr_octet), "0.0.0.0");
    expect_equal("new: address text", z.addr_text, "");
    expect_equal("new: netmask text", z.mask_text, "");
    expect_equal("new: address", z.addr, 0);
    expect_equal("new: netmask", z.mask, 0);
    expect_equal("new: prefix length", z.mask_len, 0);
    expect_equal("new: count", z.host_count, 0); // not 4294967296: no netmask worked out yet
    expect_equal("new: network", z.network_text(), "0.0.0.0");
    // Both address and netmask are 0 here, so address OR NOT netmask has all 32 bits set.
    expect_equal("new: broadcast", z.broadcast_text(), "255.255.255.255");
}

// --- A netmask text, on the address 192.168.1.10 ---------------------------------------------

struct MaskTextRow {
    const char* text;
    const char* octets;
    std::uint32_t len;
    // 2^(32 - len), except that /32 is stored as 0. The type has 64 bits because the /0 block,
    // 4294967296, does not fit in 32.
    std::int64_t count;
    const char* network;
    const char* broadcast;
};

const MaskTextRow mask_text_rows[] = {
    {"255.255.255.192", "255.255.255.192", 26, 64, "192.168.1.0", "192.168.1.63"},
    {"255.255.255.0", "255.255.255.0", 24, 256, "192.168.1.0", "192.168.1.255"},
    {"255.0.255.0", "255.0.0.0", 8, 16777216, "192.0.0.0", "192.255.255.255"},
    {"255.255.254.255", "255.255.254.0", 23, 512, "192.168.0.0", "192.168.1.255"},
    {"0.255.255.255", "0.0.0.0", 0, 4294967296, "0.0.0.0", "255.255.255.255"},
    {"128.0.0.0", "128.0.0.0", 1, 2147483648, "128.0.0.0", "255.255.255.255"},
    {"255.255.255.254", "255.255.255.254", 31, 2, "192.168.1.10", "192.168.1.11"},
    {"255.255.255.255", "255.255.255.255", 32, 0, "192.168.1.10", "192.168.1.10"},
    {"300.255.0.0", "255.255.0.0", 16, 65536, "192.168.0.0", "192.168.255.255"},
    {"...", "0.0.0.0", 0, 4294967296, "0.0.0.0", "255.255.255.255"},
    {"255.255", "255.0.0.0", 8, 16777216, "192.0.0.0", "192.255.255.255"},
    {"255.255.255.224.7", "255.255.255.0", 24, 256, "192.168.1.0", "192.168.1.255"},
    // Boundaries beyond the common cases.
    {"-1.-1.-1.-1", "255.255.255.255", 32, 0, "192.168.1.10", "192.168.1.10"},
    {"$FF.xFF.0XfE.0", "255.255.254.0", 23, 512, "192.168.0.0", "192.168.1.255"},
};

void mask_text() {
    for (const MaskTextRow& row : mask_text_rows) {
        const std::string name = std::string("mask text ") + row.text;
        // A new calculator for each row, since a setter leaves some fields alone and values from
        // the row before could otherwise pass for results.
        TZumat z;
        z.set_addr_text(base_addr);
        z.set_mask_text(row.text);
        expect_equal(name + ": block", block(z),
                     block(row.octets, row.len, row.count, row.network, row.broadcast));
        // The number in mask is stored beside mask_octet, and the block line reads only the
        // octets.
        expect_equal(name + ": netmask", TZumat::quad_text(z.mask), row.octets);
        expect_equal(name + ": text kept", z.mask_text, row.text); // never normalised
        expect_equal(name + ": address octets", dotted(z.addr_octet), "192.168.1.10");
    }
}

// --- A prefix length ---------------------------------------------------------------------------

struct MaskLenRow {
    // Unsigned, so a -1 converted to this type arrives as 4294967295 and is limited to 32 like any
    // other length that is too large.
    std::uint32_t given;
    const char* octets;
    std::uint32_t len;
    std::int64_t count;
    const char* network;
    const char* broadcast;
};

// The ends matter most. For length 0, a shift by 32 - len would be a shift by 32, which C++ leaves
// undefined for a 32-bit value, yet the netmask must be 0. Length 32 has the count 0, not 1.
const MaskLenRow mask_len_rows[] = {
    {0, "0.0.0.0", 0, 4294967296, "0.0.0.0", "255.255.255.255"},
    {1, "128.0.0.0", 1, 2147483648, "128.0.0.0", "255.255.255.255"},
    {26, "255.255.255.192", 26, 64, "192.168.1.0", "192.168.1.63"},
    {31, "255.255.255.254", 31, 2, "192.168.1.10", "192.168.1.11"},
    {32, "255.255.255.255", 32, 0, "192.168.1.10", "192.168.1.10"},
    {33, "255.255.255.255", 32, 0, "192.168.1.10", "192.168.1.10"},
    {4294967295u, "255.255.255.255", 32, 0, "192.168.1.10", "192.168.1.10"},
};

void mask_len() {
    for (const MaskLenRow& row : mask_len_rows) {
        const std::string name = named("prefix length ", row.given);
        TZumat z;
        z.set_addr_text(base_addr);
        z.set_mask_text("1.2.3.4"); // stale text, replaced by the built one
        z.set_mask_len(row.given);
        expect_equal(name + ": block", block(z),
                     block(row.octets, row.len, row.count, row.network, row.broadcast));
        expect_equal(name + ": netmask text", z.mask_text, row.octets);
    }
    // The step that builds the netmask from the prefix length takes any stored length: one
    // above 32 is 32 there too, whoever stored it.
    for (const std::uint32_t stored : {33u, 40u, 4294967295u}) {
        TZumat z;
        z.set_addr_text(base_addr);
        // Written straight into the field, so set_mask_len has no chance to limit the value before
        // mask_from_len sees it.
        z.mask_len = stored;
        z.mask_from_len();
        expect_equal(named("stored prefix length ", stored), block(z),
                     block("255.255.255.255", 32, 0, "192.168.1.10", "192.168.1.10"));
    }
}

// --- A count -----------------------------------------------------------------------------------

struct HostCountRow {
    const char* name;
    std::int64_t given;
    // The netmask text before the cut at the first zero bit, which is why it can differ from
    // octets. In the rows from 1 to 2147483648 it is 2^32 minus the count; the larger rows all
    // have 0.0.0.0.
    const char* text;
    const char* octets;
    std::uint32_t len;
    // The count stored afterwards, rounded up to a whole block, not the count that was given: 65
    // becomes 128.
    std::int64_t count;
};

const HostCountRow host_count_rows[] = {
    {"0", 0, "255.255.255.255", "255.255.255.255", 32, 0},
    {"1", 1, "255.255.255.255", "255.255.255.255", 32, 0},
    {"2", 2, "255.255.255.254", "255.255.255.254", 31, 2},
    {"3", 3, "255.255.255.253", "255.255.255.252", 30, 4},
    {"5", 5, "255.255.255.251", "255.255.255.248", 29, 8},
    {"64", 64, "255.255.255.192", "255.255.255.192", 26, 64},
    {"65", 65, "255.255.255.191", "255.255.255.128", 25, 128},
    {"100", 100, "255.255.255.156", "255.255.255.128", 25, 128},
    {"254", 254, "255.255.255.2", "255.255.255.0", 24, 256},
    {"256", 256, "255.255.255.0", "255.255.255.0", 24, 256},
    {"257", 257, "255.255.254.255", "255.255.254.0", 23, 512},
    {"1000", 1000, "255.255.252.24", "255.255.252.0", 22, 1024},
    {"2147483648", 2147483648, "128.0.0.0", "128.0.0.0", 1, 2147483648},
    {"2147483649", 2147483649, "0.0.0.0", "0.0.0.0", 0, 4294967296},
    {"4294967296", 4294967296, "0.0.0.0", "0.0.0.0", 0, 4294967296},
    {"4294967297", 4294967297, "0.0.0.0", "0.0.0.0", 0, 4294967296},
    {"int64 max", std::numeric_limits<std::int64_t>::max(), "0.0.0.0", "0.0.0.0", 0, 4294967296},
    {"-1", -1, "0.0.0.0", "0.0.0.0", 0, 4294967296},
    // Negative counts are not decreased; their low 32 bits decide.
    {"-2147483649 (low bits 7FFFFFFF)", -2147483649, "128.0.0.0", "128.0.0.0", 1, 2147483648},
    {"int64 min (low bits 0)", std::numeric_limits<std::int64_t>::min(), "255.255.255.255",
     "255.255.255.255", 32, 0},
};

void host_count() {
    for (const HostCountRow& row : host_count_rows) {
        const std::string name = std::string("count ") + row.name;
        TZumat z;
        z.set_addr_text(base_addr);
        z.set_mask_len(26); // stale values, all replaced
        z.set_host_count(row.given);
        // Text and octets are compared with different columns: set_host_count leaves the uncut
        // value in mask_text, while mask_octet holds the contiguous netmask.
        expect_equal(name + ": netmask text", z.mask_text, row.text);
        expect_equal(name + ": netmask octets", dotted(z.mask_octet), row.octets);
        expect_equal(name + ": prefix length", z.mask_len, row.len);
        expect_equal(name + ": count", z.host_count, row.count);
    }
}

// --- An address text, with prefix length 24 ---------------------------------------------------

struct AddrTextRow {
    const char* name;
    // A std::string, unlike the other columns, because some rows build their text with repeated().
    std::string text;
    const char* octets;
    const char* network;
    const char* broadcast;
};

void addr_text() {
    // A part that is not a number counts as 0, and a number outside 0 to 255 becomes 255. "1.2"
    // splits into 1, empty, 1 and 2, hence 1.0.1.2. "1.2.3" has the whole text as its last part,
    // which is no number, hence 1.2.0.0. Spaces are accepted before a number but not after it, so
    // "4 " gives 0. In hexadecimal, $C0 is 192 and x10 is 16.
    const AddrTextRow rows[] = {
        {"10.20.30.40", "10.20.30.40", "10.20.30.40", "10.20.30.0", "10.20.30.255"},
        {"300.1.2.3", "300.1.2.3", "255.1.2.3", "255.1.2.0", "255.1.2.255"},
        {"-1.2.3.4", "-1.2.3.4", "255.2.3.4", "255.2.3.0", "255.2.3.255"},
        {"1.2.3", "1.2.3", "1.2.0.0", "1.2.0.0", "1.2.0.255"},
        {"1.2", "1.2", "1.0.1.2", "1.0.1.0", "1.0.1.255"},
        {"1", "1", "0.0.0.1", "0.0.0.0", "0.0.0.255"},
        {"...", "...", "0.0.0.0", "0.0.0.0", "0.0.0.255"},
        {"1.2.3.4.5", "1.2.3.4.5", "1.2.3.0", "1.2.3.0", "1.2.3.255"},
        {"leading space", " 1.2.3.4", "1.2.3.4", "1.2.3.0", "1.2.3.255"},
        {"trailing space", "1.2.3.4 ", "1.2.3.0", "1.2.3.0", "1.2.3.255"},
        {"$C0.x10.0.1", "$C0.x10.0.1", "192.16.0.1", "192.16.0.0", "192.16.0.255"},
        // Boundaries beyond the common cases.
        {"out of int32 range counts as 0", "2147483648.1.2.3", "0.1.2.3", "0.1.2.0", "0.1.2.255"},
        {"int32 max clips to 255", "2147483647.1.2.3", "255.1.2.3", "255.1.2.0", "255.1.2.255"},
        {"dots beyond character 127", repeated("", 300, ' ', "10.20.30.40"), "10.20.30.40",
         "10.20.30.0", "10.20.30.255"},
        {"long last part", repeated("1.2.3.", 300, '0', "4"), "1.2.3.4", "1.2.3.0", "1.2.3.255"},
    };
    for (const AddrTextRow& row : rows) {
        const std::string name = std::string("address text ") + row.name;
        TZumat z;
        z.set_addr_text(row.text);
        z.set_mask_len(24);
        expect_equal(name + ": text kept", z.addr_text, row.text);
        expect_equal(name + ": octets", dotted(z.addr_octet), row.octets);
        // The address is held both as octets and as one number; this compares the number.
        expect_equal(name + ": address", TZumat::quad_text(z.addr), row.octets);
        expect_equal(name + ": network", z.network_text(), row.network);
        expect_equal(name + ": broadcast", z.broadcast_text(), row.broadcast);
    }
}

// --- Empty texts, and what each setter leaves alone ---------------------------------------------

void empty_texts() {
    // An empty netmask text on a new calculator changes nothing.
    TZumat fresh;
    fresh.set_mask_text("");
    expect_equal("empty netmask, new: netmask", fresh.mask, 0);
    expect_equal("empty netmask, new: prefix length", fresh.mask_len, 0);
    expect_equal("empty netmask, new: count", fresh.host_count, 0);

    // After a netmask: mask and mask_octet stay, mask_len and host_count become 0.
    TZumat z;
    z.set_addr_text(base_addr);
    z.set_mask_text("255.255.255.0");
    // The second call must find a netmask already in place, otherwise "kept" and "never set" would
    // look the same.
    z.set_mask_text("");
    expect_equal("empty netmask: text", z.mask_text, "");
    expect_equal("empty netmask: octets", dotted(z.mask_octet), "255.255.255.0");
    expect_equal("empty netmask: netmask", z.mask, 0xFFFFFF00u);
    expect_equal("empty netmask: prefix length", z.mask_len, 0);
    expect_equal("empty netmask: count", z.host_count, 0);
    expect_equal("empty netmask: network", z.network_text(), "192.168.1.0");
    expect_equal("empty netmask: broadcast", z.broadcast_text(), "192.168.1.255");

    // An empty address text: nothing changes but the text.
    TZumat fresh_addr;
    fresh_addr.set_addr_text("");
    expect_equal("empty address, new: address", fresh_addr.addr, 0);
    expect_equal("empty address, new: octets", dotted(fresh_addr.addr_octet), "0.0.0.0");

    TZumat a;
    a.set_addr_text(base_addr);
    a.set_addr_text("");
    expect_equal("empty address: text", a.addr_text, "");
    // The bytes C0, A8, 01 and 0A are 192, 168, 1 and 10.
    expect_equal("empty address: address", a.addr, 0xC0A8010Au);
    expect_equal("empty address: octets", dotted(a.addr_octet), "192.168.1.10");
}

// One calculator goes through all the steps, so their order matters: each expectation rests on
// what the earlier setters left behind.
void setters_leave_other_fields() {
    TZumat z;
    z.set_addr_text(base_addr);
    z.set_mask_len(26);
    z.set_addr_text("10.0.0.77");
    expect_equal("new address: prefix length", z.mask_len, 26);
    expect_equal("new address: count", z.host_count, 64);
    expect_equal("new address: netmask text", z.mask_text, "255.255.255.192");
    // The new address meets the old /26: 77 is 01001101, and AND 192 leaves 64.
    expect_equal("new address: network", z.network_text(), "10.0.0.64");
    z.set_host_count(1000);
    expect_equal("new count: address text", z.addr_text, "10.0.0.77");
    expect_equal("new count: address octets", dotted(z.addr_octet), "10.0.0.77");
    expect_equal("new count: broadcast", z.broadcast_text(), "10.0.3.255");
}

// --- The steps on their own --------------------------------------------------------------------

struct SplitQuadRow {
    const char* text;
    std::array<const char*, 4> parts;
};

// With three or more dots, the last part takes everything behind the third. With fewer, a search
// that finds no dot gives an empty part and the next one starts again at the beginning of the
// text. So "1.2" repeats its 1 as the third part, and "1.." ends with the whole text.
const SplitQuadRow split_quad_rows[] = {
    {"1.2.3.4", {"1", "2", "3", "4"}},
    {"1.2.3.4.5", {"1", "2", "3", "4.5"}},
    {"1.2.3", {"1", "2", "", "1.2.3"}},
    {"1.2", {"1", "", "1", "2"}},
    {"12.34", {"12", "", "12", "34"}},
    {"7", {"", "", "", "7"}},
    {"", {"", "", "", ""}},
    {".", {"", "", "", ""}},
    {"...", {"", "", "", ""}},
    {"1..", {"1", "", "", "1.."}},
};

// The four parts as "[1][2][][1.2.3]".
template <typename Parts> std::string bracketed(const Parts& parts) {
    // The brackets keep empty parts visible and show where each part ends. A template, because the
    // expected parts are C strings while split_quad returns std::string parts.
    std::string text;
    for (const auto& part : parts) {
        text += '[';
        text += part;
        text += ']';
    }
    return text;
}

void split_quad() {
    for (const SplitQuadRow& row : split_quad_rows)
        expect_equal(std::string("split \"") + row.text + '"',
                     bracketed(TZumat::split_quad(row.text)), bracketed(row.parts));
}

void quad_text() {
    // The highest byte comes first: 0x01000A00 has the bytes 01, 00, 0A and 00, so it reads
    // 1.0.10.0.
    const struct {
        std::uint32_t value;
        const char* text;
    } rows[] = {
        {0u, "0.0.0.0"},
        {0xFFFFFFFFu, "255.255.255.255"},
        {0x01000A00u, "1.0.10.0"}, // no leading zeros
    };
    for (const auto& row : rows)
        expect_equal(named("quad text ", row.value), TZumat::quad_text(row.value), row.text);
}

void clip_octet() {
    // Negative values clip to 255 and not to 0, down to the smallest int32.
    const struct {
        std::int32_t value;
        std::int32_t clipped;
    } rows[] = {
        {0, 0}, {255, 255}, {256, 255}, {-1, 255}, {std::numeric_limits<std::int32_t>::min(), 255},
    };
    for (const auto& row : rows) {
        // clip_octet changes its argument in place, so it gets a copy; the row is const and its
        // value is still needed for the name.
        std::int32_t v = row.value;
        TZumat::clip_octet(v);
        expect_equal(named("clip octet ", row.value), v, row.clipped);
    }
}

// The first column is the name given on the command line, and it need not match the function's
// name. A new table function runs only once it has a row here.
const check::Table tables[] = {
    {"new", new_calculator},
    {"mask_text", mask_text},
    {"mask_len", mask_len},
    {"host_count", host_count},
    {"addr_text", addr_text},
    {"empty", empty_texts},
    {"setters", setters_leave_other_fields},
    {"split_quad", split_quad},
    {"quad_text", quad_text},
    {"clip_octet", clip_octet},
};

} // namespace

int main(int argc, char** argv) {
    return check::run_tables(tables, argc, argv);
}
