// SPDX-License-Identifier: MIT
// The octet rows typed the way people type an address: digits and dots, Backspace to
// correct, arrows to move, keys that type nothing, keys that belong to the window. One
// table, plain data, that every front-end's driver runs through its own window (the fake
// controls of the logic's tests, the Qt widgets, the Windows controls); beeps are counted,
// never assumed.
//
// A row:
//   start   the mode, the eight octet texts, the focused control and its caret/selection;
//   keys    the keystrokes, one token each: one character ("1", ".", "a", "!", "é"), or a
//           key name (BS, Del, Left, Right, Up, Down, Home, End, PgUp, PgDown, Ins, F2,
//           F14, Esc, Enter, Tab, Space), each optionally prefixed by S- (Shift), C- (Ctrl)
//           or A- (Alt);
//   expect  the eight texts, the focused control, caret/selection states, the beeps.
// Texts of a row are written "ipaddr1|ipaddr2|ipaddr3|ipaddr4" (likewise for the mask
// row). A caret/selection state is "|N" (caret at N, nothing selected), "A>C" (selection
// from anchor A to caret C) or "all" (the whole text selected with the caret at its end,
// as on entry); an empty field entered shows "|0". The start state "" leaves the control
// as focusing left it.
#pragma once

#include "mode.h"

#include <string>
#include <string_view>
#include <vector>

struct TKeyStart {
    Mode mode = Netmask;
    std::string addr = "|||";
    std::string mask = "|||";
    std::string focus = "ipaddr1";
    std::string state = "|0";
};

struct TKeyExpect {
    std::string addr = "|||";
    std::string mask = "|||";
    std::string focus = "ipaddr1";
    std::string states; // "name:state" pairs, space separated
    int beeps = 0;
};

struct TKeyRow {
    std::string name;
    TKeyStart start;
    std::string keys;
    TKeyExpect expect;
};

struct TKeyTable {
    std::string name;
    std::vector<TKeyRow> rows;
    // An empty row text stands for a row of empty fields.
    void add(const std::string& name, const TKeyStart& start, const std::string& keys,
             const TKeyExpect& expect);
};

// Every table, in order, and one by its name.
const std::vector<TKeyTable>& key_tables();
const TKeyTable& key_table(std::string_view name);

// A caret/selection state as the rows write it.
std::string state_text(int anchor, int caret, int length);
