// SPDX-License-Identifier: MIT
// Text/number conversions with the classic "…Def" contract: a text that is not exactly a
// number in the accepted syntax yields the caller's default instead of an error.
//
// Accepted: any number of leading spaces (only ' '), at most one sign, then either
// decimal digits or a hexadecimal prefix ($, x, X, 0x, 0X) followed by one or more
// hexadecimal digits, and nothing after the last digit. Decimal values must fit the
// target's signed range; hexadecimal takes at most 8 (32-bit) or 16 (64-bit)
// significant digits as a bit pattern, and a minus sign negates it (wrapping).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

std::int32_t StrToIntDef(std::string_view text, std::int32_t def);
std::int64_t StrToInt64Def(std::string_view text, std::int64_t def);
std::string IntToStr(std::int64_t value);
