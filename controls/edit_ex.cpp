// SPDX-License-Identifier: MIT
#include "edit_ex.h"

std::uint32_t edit_ex_style(std::uint32_t base_style, const TEditExProps& props) {
    std::uint32_t style = base_style;
    if (props.Alignment == eaCenter)
        style |= ES_CENTER_STYLE;
    else if (props.Alignment == eaRight)
        style |= ES_RIGHT_STYLE;
    if (props.DigitOnly)
        style |= ES_NUMBER_STYLE;
    else
        style &= ~std::uint32_t{ES_NUMBER_STYLE};
    if (props.Password)
        style |= ES_PASSWORD_STYLE;
    else
        style &= ~std::uint32_t{ES_PASSWORD_STYLE};
    return style;
}

bool edit_ex_accepts(const TEditExProps& props, char typed) {
    const auto code = static_cast<unsigned char>(typed);
    return !props.DigitOnly || code < 0x20 || code == 127 || (typed >= '0' && typed <= '9');
}
