// SPDX-License-Identifier: MIT
// The window logic's key tables (tests/rules) typed into zumat's window of Windows' own
// controls under real input: every row's keystrokes through SendInput, the message loop,
// the window's keys and each edit's subclass; then the eight texts, the focus, the carets
// and selections and the beeps, as the rows expect them.
//
// A caret/selection state is read as the edit keeps it: EM_GETSEL gives the selection's
// ends, and in the focused field the caret (GetCaretPos against EM_POSFROMCHAR) tells which
// end is the caret (shows_state says how a field without the focus is compared).
#include "key_rows.h"
#include "window_driver.h"

#include "text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace {

const char* const addr_names[] = {"ipaddr1", "ipaddr2", "ipaddr3", "ipaddr4"};
const char* const mask_names[] = {"mask1", "mask2", "mask3", "mask4"};

std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by))
        parts.push_back(part);
    if (!text.empty() && text.back() == by)
        parts.emplace_back();
    return parts;
}

void set_row(TWindowDriver& d, const char* const names[], const std::string& texts) {
    const std::vector<std::string> parts = split(texts, '|');
    for (int i = 0; i < 4; ++i)
        d.field(names[i]).SetText(from_utf8(i < int(parts.size()) ? parts[std::size_t(i)] : ""));
}

std::string row_texts(TWindowDriver& d, const char* const names[]) {
    std::string texts;
    for (int i = 0; i < 4; ++i)
        texts += (i > 0 ? "|" : "") + d.text(names[i]);
    return texts;
}

void set_state(TWin32Control& field, const std::string& state) {
    if (state.empty())
        return;
    if (state == "all") {
        field.SelectAll();
    } else if (state[0] == '|') {
        field.SetCaret(std::stoi(state.substr(1)));
    } else {
        const auto at = state.find('>');
        SendMessageW(field.handle(), EM_SETSEL, WPARAM(std::stoi(state.substr(0, at))),
                     LPARAM(std::stoi(state.substr(at + 1))));
    }
}

// The selection's ends as EM_GETSEL gives them.
std::pair<int, int> selection_of(TWin32Control& field) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(field.handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return {int(start), int(end)};
}

// The focused field's state: the caret stands at one end of the selection, at its start
// when it is drawn where the selection's first character begins.
std::string focused_state(TWin32Control& field) {
    const auto [start, end] = selection_of(field);
    int caret = end;
    int anchor = start;
    if (start != end) {
        POINT at{};
        GetCaretPos(&at);
        const LRESULT first = SendMessageW(field.handle(), EM_POSFROMCHAR, WPARAM(start), 0);
        if (first != -1 && std::abs(at.x - short(LOWORD(first))) <= 1) {
            caret = start;
            anchor = end;
        }
    }
    return state_text(anchor, caret, int(field.Text().size()));
}

// Whether a field shows the state a row expects. A field without the focus shows neither
// caret nor selection, and which end of its selection is the caret cannot be read: its
// selection must span what the row expects, and where the row expects a caret, Windows'
// edit may still keep the selection it had when the focus left, hidden, up to that caret
// (Qt's line edit drops it).
bool shows_state(TWin32Control& field, const std::string& expected, std::string& got) {
    const int length = int(field.Text().size());
    if (field.Focused()) {
        got = focused_state(field);
        return got == expected;
    }
    const auto [start, end] = selection_of(field);
    got = start == end ? state_text(end, end, length)
                       : std::to_string(start) + "-" + std::to_string(end) + " (unfocused)";
    int anchor = 0;
    int caret = length;
    if (expected[0] == '|') {
        anchor = caret = std::stoi(expected.substr(1));
    } else if (expected != "all") {
        anchor = std::stoi(expected.substr(0, expected.find('>')));
        caret = std::stoi(expected.substr(expected.find('>') + 1));
    }
    if (anchor == caret)
        return end == caret;
    return start == std::min(anchor, caret) && end == std::max(anchor, caret);
}

// One token: a character ("1", ".", "é") or a key name, with S-, C- and A- prefixes.
void press(TWindowDriver& d, const std::string& token) {
    static const std::pair<const char*, WORD> named[] = {
        {"BS", VK_BACK},     {"Del", VK_DELETE},  {"Left", VK_LEFT},    {"Right", VK_RIGHT},
        {"Up", VK_UP},       {"Down", VK_DOWN},   {"Home", VK_HOME},    {"End", VK_END},
        {"PgUp", VK_PRIOR},  {"PgDown", VK_NEXT}, {"Ins", VK_INSERT},   {"F2", VK_F2},
        {"F14", VK_F14},     {"Esc", VK_ESCAPE},  {"Enter", VK_RETURN}, {"Tab", VK_TAB},
        {"Space", VK_SPACE},
    };
    std::vector<WORD> held;
    std::string key = token;
    while (key.size() > 2 && key[1] == '-' && (key[0] == 'S' || key[0] == 'C' || key[0] == 'A')) {
        held.push_back(key[0] == 'S' ? VK_SHIFT : key[0] == 'C' ? VK_CONTROL : VK_MENU);
        key = key.substr(2);
    }
    for (const auto& [name, vk] : named) {
        if (key == name) {
            d.key(vk, held);
            return;
        }
    }
    const std::u16string wide = from_utf8(key);
    if (wide.size() != 1) {
        check(false, "unknown key token " + token, __LINE__);
        return;
    }
    const SHORT scan = VkKeyScanW(wchar_t(wide[0]));
    if (scan == -1) { // not on this keyboard: as a national keyboard's key types it
        d.type_unicode(wide[0]);
        return;
    }
    if ((HIBYTE(scan) & 1) != 0)
        held.push_back(VK_SHIFT);
    d.key(LOBYTE(scan), held);
}

void select_mode(TWindowDriver& d, Mode mode) {
    const char* const radios[] = {"rb_mask", "rb_masklen", "rb_nhosts"};
    d.field(radios[mode]).SetChecked();
    d.settle();
}

} // namespace

// With a table's name, that table only; "name K/N", its K-th of N parts (every N-th row
// from the K-th): ctest runs the tables and parts side by side.
int main(int argc, char* argv[]) {
    const std::string only = argc > 1 ? argv[1] : "";
    int part = 1;
    int parts = 1;
    if (argc > 2 &&
        (std::sscanf(argv[2], "%d/%d", &part, &parts) != 2 || part < 1 || part > parts)) {
        std::printf("a part is K/N, not %s\n", argv[2]);
        return 2;
    }
    TWindowDriver d;
    int rows = 0;
    for (const TKeyTable& table : key_tables()) {
        if (!only.empty() && table.name != only)
            continue;
        int index = 0;
        for (const TKeyRow& row : table.rows) {
            if (index++ % parts != part - 1)
                continue;
            ++rows;
            d.reset();
            select_mode(d, row.start.mode);
            set_row(d, addr_names, row.start.addr);
            set_row(d, mask_names, row.start.mask);
            TWin32Control& start = d.field(row.start.focus);
            start.SetFocus();
            set_state(start, row.start.state);
            d.settle();
            const int beeps = TWin32Services::beeps();
            for (const std::string& token : split(row.keys, ' '))
                if (!token.empty())
                    press(d, token);
            const std::string label = table.name + ": " + row.name + " (" + row.keys + ")";
            const std::string addr = row_texts(d, addr_names);
            const std::string mask = row_texts(d, mask_names);
            CHECK(addr == row.expect.addr,
                  label + ": address " + addr + ", not " + row.expect.addr);
            CHECK(mask == row.expect.mask,
                  label + ": netmask " + mask + ", not " + row.expect.mask);
            CHECK(d.focused() == row.expect.focus,
                  label + ": the focus is on " + d.focused() + ", not " + row.expect.focus);
            for (const std::string& pair : split(row.expect.states, ' ')) {
                if (pair.empty())
                    continue;
                const auto colon = pair.find(':');
                const std::string name = pair.substr(0, colon);
                std::string got;
                CHECK(shows_state(d.field(name), pair.substr(colon + 1), got),
                      label + ": " + name + " shows " + got + ", not " + pair.substr(colon + 1));
            }
            const int beeped = TWin32Services::beeps() - beeps;
            CHECK(beeped == row.expect.beeps, label + ": " + std::to_string(beeped) +
                                                  " beeps, not " +
                                                  std::to_string(row.expect.beeps));
        }
    }
    std::printf("%d rows, %d failures\n", rows, failures());
    return failures() == 0 && rows > 0 ? 0 : 1;
}
