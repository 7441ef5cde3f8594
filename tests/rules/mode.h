// SPDX-License-Identifier: MIT
// The window's three input modes, as the tests name them.
#pragma once

enum Mode { Netmask, PrefixLength, Count };
