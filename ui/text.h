// SPDX-License-Identifier: MIT
// The window's texts between UTF-16, as the controls keep them, and UTF-8, as the
// definition and the calculator write them.
#pragma once

#include <string>
#include <string_view>

std::string to_utf8(std::u16string_view text);
std::u16string from_utf8(std::string_view text);
