// SPDX-License-Identifier: MIT
// TZumat: the address-block arithmetic of zumat. It holds one IPv4 address and one
// netmask and derives the network address, broadcast address, prefix length and block
// size. Every input is coerced, never rejected.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class TZumat {
public:
    std::array<std::uint8_t, 4> mask_octet{}; // netmask octets, most significant first
    std::array<std::uint8_t, 4> addr_octet{}; // address octets, most significant first
    std::string addr_text;                    // address text as last given
    std::string mask_text;                    // netmask text parsed last, never normalised
    std::uint32_t addr = 0;
    std::uint32_t mask = 0;
    std::uint32_t mask_len = 0;  // prefix length, 0 to 32
    std::int64_t host_count = 0; // block size, 0 to 4294967296 (0 for prefix length 32)

    void set_addr_text(const std::string& text);
    void set_mask_text(const std::string& text);
    void set_mask_len(std::uint32_t len);
    void set_host_count(std::int64_t count);
    std::string network_text() const;
    std::string broadcast_text() const;

    // The steps below are public so that they can be exercised on their own.
    void parse_addr_text();
    void parse_mask_text();
    void mask_from_len();
    void mask_from_count();
    static std::array<std::string, 4> split_quad(const std::string& text);
    static std::string quad_text(std::uint32_t value);
    static void clip_octet(std::int32_t& value);
};
