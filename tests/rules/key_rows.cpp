// SPDX-License-Identifier: MIT
#include "key_rows.h"

#include <algorithm>
#include <string>

namespace {

using Rows = TKeyTable;

// Indexed by octet, 0 to 3. These are the same control names that the rows give as focus and in
// their caret/selection states, so a renamed control needs a change here and in the literal rows.
const char* const addr_names[] = {"ipaddr1", "ipaddr2", "ipaddr3", "ipaddr4"};
const char* const mask_names[] = {"mask1", "mask2", "mask3", "mask4"};

// The index must be 0 to 3, as nothing here checks it. The computed target in add_arrow_case keeps
// to that because its move condition stops at both ends of the row.
std::string field_name(bool mask_row, int index) {
    return (mask_row ? mask_names : addr_names)[index];
}

// Typing forward. A field is left either by its third digit or by a dot, and most rows here pin
// down how the two meet: after the third digit has already moved the focus, a dot that follows
// must not skip a field the user still has to fill.
void digits_and_dots(Rows& t) {
    t.add("1 9 stays in ipaddr1", {}, "1 9", {"19|||", {}, "ipaddr1", "ipaddr1:|2"});
    // The field left behind keeps its caret after the typed digit, at 3, while the empty field
    // entered shows 0.
    t.add("third digit moves on and lands where typed", {}, "1 9 2",
          {"192|||", {}, "ipaddr2", "ipaddr1:|3 ipaddr2:|0"});
    // Replacing 300 by 255 leaves the caret of ipaddr1 at 0, unlike the 3 expected after 192,
    // where the text stands as typed.
    t.add("300 becomes 255 and moves on", {}, "3 0 0",
          {"255|||", {}, "ipaddr2", "ipaddr1:|0 ipaddr2:|0"});
    t.add("999 in ipaddr2 becomes 255", {.focus = "ipaddr2"}, "9 9 9",
          {"|255||", {}, "ipaddr3", "ipaddr2:|0"});
    // Both ways of moving in one address: 192 and 168 move on by their third digit, so the dots
    // after them are dropped in an empty field; the single 1 moves on only by its dot.
    t.add("a whole address", {}, "1 9 2 . 1 6 8 . 1 . 1 0",
          {"192|168|1|10", {}, "ipaddr4", "ipaddr4:|2"});
    t.add("a whole netmask", {.focus = "mask1"}, "2 5 5 . 2 5 5 . 2 5 5 . 0",
          {"|||", "255|255|255|0", "mask4", "mask4:|1"});
    // Here the dot after 192 lands in ipaddr2, which holds 55, and so moves on again. 168 then
    // goes to ipaddr3 and its third digit moves to ipaddr4, where both remaining dots do nothing,
    // and 1, 1 and 0 join up as 110.
    t.add("a whole address when ipaddr2 holds a value", {.addr = "|55||"},
          "1 9 2 . 1 6 8 . 1 . 1 0", {"192|55|168|110", {}, "ipaddr4", "ipaddr2:|2"});
    t.add("dot after a full octet is dropped in the next empty field", {}, "1 9 2 .",
          {"192|||", {}, "ipaddr2", "ipaddr2:|0"});
    t.add("dot after a full octet in the next field holding a value moves on again",
          {.addr = "|7||"}, "1 9 2 .", {"192|7||", {}, "ipaddr3", "ipaddr2:|1"});
    t.add("dot after one digit moves on", {}, "1 .", {"1|||", {}, "ipaddr2", "ipaddr1:|1"});
    // The field entered has its whole text selected, so the next digit would replace 42, not
    // extend it.
    t.add("dot moves on into a field with its text selected", {.addr = "19|42||", .state = "|2"},
          ".", {"19|42||", {}, "ipaddr2", "ipaddr2:all ipaddr1:|2"});
    t.add("dot in an empty field", {.focus = "ipaddr2"}, ".", {"|||", {}, "ipaddr2", "ipaddr2:|0"});
    t.add("dot in an empty first field", {}, ". . .", {"|||", {}, "ipaddr1", "ipaddr1:|0"});
    t.add("dot in ipaddr4", {.addr = "|||10", .focus = "ipaddr4", .state = "|2"}, ".",
          {"|||10", {}, "ipaddr4", "ipaddr4:|2"});
    t.add("dot in mask4", {.mask = "|||25", .focus = "mask4", .state = "|1"}, ".",
          {"|||", "|||25", "mask4", "mask4:|1"});
    // The dot does not split the text at the caret: 168 stays whole in ipaddr1 and nothing is
    // carried into ipaddr2.
    t.add("dot in the middle of a field moves on and leaves the text",
          {.addr = "168|||", .state = "|1"}, ".", {"168|||", {}, "ipaddr2", "ipaddr1:|1"});
    // What counts is the number of digits, not where the caret stands: 5 typed between 1 and 9
    // makes 159 and moves on with the caret at 2.
    t.add("third digit in the middle of a field moves on", {.addr = "19|||", .state = "|1"}, "5",
          {"159|||", {}, "ipaddr2", "ipaddr1:|2"});
    t.add("third digit in ipaddr4 stays", {.addr = "|||12", .focus = "ipaddr4", .state = "|2"}, "3",
          {"|||123", {}, "ipaddr4", "ipaddr4:|3"});
    // Of the two keys only the 4 beeps. The dot in the last field is dropped silently, hence one
    // beep and not two.
    t.add("fourth digit in ipaddr4 is refused by the length",
          {.addr = "|||123", .focus = "ipaddr4", .state = "|3"}, "4 .",
          {"|||123", {}, "ipaddr4", "ipaddr4:|3", 1});
    t.add("fourth digit in mask4 is refused by the length",
          {.mask = "|||255", .focus = "mask4", .state = "|3"}, "0",
          {"|||", "|||255", "mask4", "mask4:|3", 1});
    // Thirteen digits: 123, then 456 and 789 both cut to 255, then 123, and the last 4 refused
    // with a beep because ipaddr4 is full and has no next field.
    t.add("a full row keeps the focus in its last field", {}, "1 2 3 4 5 6 7 8 9 1 2 3 4",
          {"123|255|255|123", {}, "ipaddr4", "ipaddr4:|3", 1});
    t.add("the netmask row never runs on into the address row", {.focus = "mask1"},
          "2 5 5 2 5 5 2 5 5 2 5 5 0 .", {"|||", "255|255|255|255", "mask4", "mask4:|3", 1});
}

// The count is taken before the keystroke, whatever part of the text is selected.
void typing_over_a_selection(Rows& t) {
    // 19 has two characters before the key, so 5 counts as the third digit and moves on, although
    // the field ends up holding a single character.
    t.add("5 over 19 selected replaces it and moves on", {.addr = "19|||", .state = "all"}, "5",
          {"5|||", {}, "ipaddr2", "ipaddr1:|1 ipaddr2:|0"});
    // The empty start state leaves b_clear as focusing left it. Tab then enters ipaddr1 with its
    // text selected, so the result is the same as in the row above.
    t.add("Tab into 19 then 5", {.addr = "19|||", .focus = "b_clear", .state = ""}, "Tab 5",
          {"5|||", {}, "ipaddr2", "ipaddr1:|1"});
    t.add("5 over the 9 of 19 replaces it and moves on", {.addr = "19|||", .state = "1>2"}, "5",
          {"15|||", {}, "ipaddr2", "ipaddr1:|2"});
    // Three characters before the key do not count as a third digit. The 1 replaces 192 and stays;
    // the 0 then finds one character and stays too.
    t.add("1 0 over 192 selected stays until the dot", {.addr = "192|||", .state = "all"}, "1 0",
          {"10|||", {}, "ipaddr1", "ipaddr1:|2"});
    t.add("1 0 . over 192 selected", {.addr = "192|||", .state = "all"}, "1 0 .",
          {"10|||", {}, "ipaddr2", "ipaddr1:|2"});
    // Every move enters a field whose two digits are selected, so the next digit replaces them and
    // moves on at once: 1 over 10, 9 over 20, 2 over 30, ending in ipaddr4 with 40 selected and
    // unchanged.
    t.add("retyping over two-digit values moves on at each digit",
          {.addr = "10|20|30|40", .state = "all"}, "1 9 2",
          {"1|9|2|40", {}, "ipaddr4", "ipaddr4:all ipaddr3:|1"});
    t.add("19 selected in ipaddr4: 5 replaces it and stays",
          {.addr = "|||19", .focus = "ipaddr4", .state = "all"}, "5",
          {"|||5", {}, "ipaddr4", "ipaddr4:|1"});
    // The first 9 replaces the 1 and finds one character before it, the second finds one again,
    // and only the third finds two. That makes 999, which becomes 255 and moves on.
    t.add("999 over 1 selected in ipaddr2", {.addr = "|1||", .focus = "ipaddr2", .state = "all"},
          "9 9 9", {"|255||", {}, "ipaddr3", "ipaddr2:|0"});
}

// Backspace moves back only from an empty field, and that key press deletes nothing. In a field
// with text it is an ordinary deletion, even when it empties the field.
void backspace(Rows& t) {
    t.add("empty ipaddr2 goes back after the last character",
          {.addr = "192|||", .focus = "ipaddr2"}, "BS",
          {"192|||", {}, "ipaddr1", "ipaddr1:|3 ipaddr2:|0"});
    t.add("a second Backspace deletes the 2", {.addr = "192|||", .focus = "ipaddr2"}, "BS BS",
          {"19|||", {}, "ipaddr1", "ipaddr1:|2"});
    // After the two Backspaces 19 is left, so the 3 is a third digit and moves on by itself; the
    // dot is then dropped in the empty ipaddr2.
    t.add("back, correct and move on again", {.addr = "192|||", .focus = "ipaddr2"}, "BS BS 3 .",
          {"193|||", {}, "ipaddr2", "ipaddr1:|3 ipaddr2:|0"});
    t.add("empty ipaddr1 does nothing", {}, "BS", {"|||", {}, "ipaddr1", "ipaddr1:|0"});
    t.add("empty mask1 does nothing", {.addr = "1|2|3|4", .focus = "mask1"}, "BS BS",
          {"1|2|3|4", {}, "mask1", "mask1:|0"});
    // One press for each digit and one for each move back: nine digits and three moves make
    // twelve. The last press finds ipaddr1 empty and has nowhere to go.
    t.add("the whole address row from the end",
          {.addr = "192|168|1|10", .focus = "ipaddr4", .state = "|2"},
          "BS BS BS BS BS BS BS BS BS BS BS BS BS", {"|||", {}, "ipaddr1", "ipaddr1:|0"});
    t.add("the whole netmask row from the end",
          {.mask = "255|255|255|0", .focus = "mask4", .state = "|1"},
          "BS BS BS BS BS BS BS BS BS BS BS BS BS BS", {"|||", "|||", "mask1", "mask1:|0"});
    t.add("across two empty fields", {.addr = "7|||", .focus = "ipaddr3"}, "BS BS",
          {"7|||", {}, "ipaddr1", "ipaddr1:|1"});
    // The first Backspace only moves to ipaddr2 and the next three delete 168. 10 has two digits,
    // so it takes the dot to move on.
    t.add("a chain then retyping", {.addr = "192|168||", .focus = "ipaddr3"}, "BS BS BS BS 1 0 .",
          {"192|10||", {}, "ipaddr3", "ipaddr2:|2"});
    // A caret at 0 is not enough to move back: the field must be empty.
    t.add("caret at 0 of a filled field is left to the field",
          {.addr = "|168||", .focus = "ipaddr2", .state = "|0"}, "BS",
          {"|168||", {}, "ipaddr2", "ipaddr2:|0"});
    t.add("a selected text is deleted, no move",
          {.addr = "1|168||", .focus = "ipaddr2", .state = "all"}, "BS",
          {"1|||", {}, "ipaddr2", "ipaddr2:|0"});
    t.add("the field emptied by Backspace keeps the focus",
          {.addr = "1|5||", .focus = "ipaddr2", .state = "|1"}, "BS",
          {"1|||", {}, "ipaddr2", "ipaddr2:|0"});
    // The key types a control character here. It is refused with one beep like a letter, and
    // neither the 5 nor the focus changes.
    t.add("Ctrl+Backspace types a character the field refuses",
          {.addr = "1|5||", .focus = "ipaddr2", .state = "|1"}, "C-BS",
          {"1|5||", {}, "ipaddr2", "ipaddr2:|1", 1});
}

// One arrow key at one caret state of one octet field; its neighbours hold "42".
void add_arrow_case(Rows& t, bool mask_row, int index, const std::string& text,
                    const std::string& state, bool right, bool shift) {
    // The neighbours need a text that is not empty, since an empty field entered would show "|0"
    // and not "all".
    std::vector<std::string> row{"42", "42", "42", "42"};
    row[static_cast<std::size_t>(index)] = text;
    const std::string name = field_name(mask_row, index);

    // Where the caret and selection start.
    int anchor = 0;
    int caret = 0;
    // For "all" the anchor stays at 0 and the caret goes to the end. The other forms are read by
    // their first character, so the state must not be empty here.
    if (state == "all") {
        caret = static_cast<int>(text.size());
    } else if (state[0] == '|') {
        anchor = caret = std::stoi(state.substr(1));
    } else {
        anchor = std::stoi(state.substr(0, state.find('>')));
        caret = std::stoi(state.substr(state.find('>') + 1));
    }
    // The selection's start does not depend on its direction: 1>3 and 3>1 both give 1, so Left
    // moves back from either.
    const int sel_start = std::min(anchor, caret);
    const int len = static_cast<int>(text.size());

    // The expected move comes from a model of the row written from how it should behave,
    // independently of the window's code: Right moves on when the caret stands at the end
    // of the text, Left moves back when the selection starts after the first character or
    // the field is empty; Shift plays no part, and no move leaves the row.
    const bool moves =
        right ? index < 3 && sel_start == len : index > 0 && (sel_start == 1 || len == 0);
    const int target = moves ? index + (right ? 1 : -1) : index;

    // The field where the key was pressed then moves its own caret as an edit box does. The
    // caret steps from where it stands, over a selection too; Shift keeps the anchor.
    const int new_caret = right ? std::min(caret + 1, len) : std::max(caret - 1, 0);
    const int new_anchor = shift ? anchor : new_caret;
    // state_text may turn a grown selection into "all": Shift+Right from "|0" in the one-character
    // text 5 gives anchor 0, caret 1, length 1.
    std::string states = name + ':' + state_text(new_anchor, new_caret, len);
    if (moves)
        states += ' ' + field_name(mask_row, target) + ":all";

    TKeyStart s{.focus = name, .state = state};
    TKeyExpect e{.focus = field_name(mask_row, target), .states = states};
    // The same texts go into the start and the expectation, because no arrow key may edit a field.
    const std::string texts = row[0] + '|' + row[1] + '|' + row[2] + '|' + row[3];
    (mask_row ? s.mask : s.addr) = texts;
    (mask_row ? e.mask : e.addr) = texts;
    t.add(name + " \"" + text + "\" " + state + ", " + (shift ? "Shift+" : "") +
              (right ? "Right" : "Left"),
          s, std::string(shift ? "S-" : "") + (right ? "Right" : "Left"), e);
}

// Builds every combination instead of listing rows. The three texts have 1, 3 and 8 states, 12
// together; with four keys and eight fields that makes 384 rows.
void arrows(Rows& t) {
    // Neighbours hold "42" so that entering one shows its whole text selected.
    const std::string texts[] = {std::string(), std::string("5"), std::string("168")};
    for (const bool mask_row : {false, true}) {
        for (int index = 0; index < 4; ++index) {
            for (const std::string& text : texts) {
                std::vector<std::string> states;
                for (std::size_t caret = 0; caret <= text.size(); ++caret)
                    states.push_back(std::string(1, '|').append(std::to_string(caret)));
                // Left out for the empty text, where a whole selection is the same as the caret at
                // 0.
                if (!text.empty())
                    states.push_back("all");
                // Partial selections need the longest text: in "5", 0>1 would already be the whole
                // text. 3>1 puts the caret before its anchor, which 1>3 does not cover.
                if (text.size() == 3)
                    states.insert(states.end(), {"1>3", "3>1", "0>1"});
                for (const std::string& state : states)
                    for (const bool right : {false, true})
                        for (const bool shift : {false, true})
                            add_arrow_case(t, mask_row, index, text, state, right, shift);
            }
        }
    }
}

void refused_and_silent_keys(Rows& t) {
    // Two digits leave room for one more, so a refusal here comes from the key itself and not from
    // the maximum length.
    const TKeyStart in_ipaddr2{.addr = "1|16||", .focus = "ipaddr2", .state = "|2"};
    const TKeyExpect beep{"1|16||", {}, "ipaddr2", "ipaddr2:|2", 1};
    for (const char* key :
         {"a", "Z", "Space", "-", ",", "/", "!", "Esc", "C-b", "C-S-z", "C-y", "S-c"})
        t.add(std::string("beep on ") + key, in_ipaddr2, key, beep);
    t.add("beep on each of three letters", in_ipaddr2, "x y z",
          {"1|16||", {}, "ipaddr2", "ipaddr2:|2", 3});
    // The platform's redo keys type control characters, which the rule refuses with one
    // beep: after an undo they bring nothing back, on every platform.
    t.add("Ctrl+Shift+Z after Ctrl+Z beeps only", {}, "5 C-z C-S-z",
          {"|||", {}, "ipaddr1", "ipaddr1:|0", 1});
    t.add("Ctrl+Y after Ctrl+Z beeps only", {}, "5 C-z C-y",
          {"|||", {}, "ipaddr1", "ipaddr1:|0", 1});
    // 5 makes 255, Ctrl+Z takes it back to 25 with the caret at 2, and the three redo keys then
    // beep once apiece without bringing the 5 back.
    t.add("redo keys after Ctrl+Z in mask4", {.mask = "|||25", .focus = "mask4", .state = "|2"},
          "5 C-z C-S-z C-y C-S-z", {"|||", "|||25", "mask4", "mask4:|2", 3});
    t.add("a letter in an empty field", {}, "q", {"|||", {}, "ipaddr1", "ipaddr1:|0", 1});
    t.add("beep on é", in_ipaddr2, "é", beep);
    t.add("beep on a kana from a kana keyboard", in_ipaddr2, "ち", beep);
    t.add("a letter in mask4", {.mask = "|||0", .focus = "mask4", .state = "|1"}, "k",
          {"|||", "|||0", "mask4", "mask4:|1", 1});

    // The caret stands after the 1, so a key that wrongly edits or moves shows in the text or in
    // the caret. Delete from here takes the 6 and leaves 18.
    const TKeyStart mid168{.addr = "|168||", .focus = "ipaddr2", .state = "|1"};
    t.add("Delete deletes without a beep", mid168, "Del", {"|18||", {}, "ipaddr2", "ipaddr2:|1"});
    t.add("Delete at the end of an empty field", {.focus = "ipaddr2"}, "Del",
          {"|||", {}, "ipaddr2", "ipaddr2:|0"});
    t.add("Home and End", mid168, "Home End", {"|168||", {}, "ipaddr2", "ipaddr2:|3"});
    // Home puts the caret at 0, which is not the end of the text, so Right steps to 1 and the
    // focus stays.
    t.add("Home then Right moves the caret only", mid168, "Home Right",
          {"|168||", {}, "ipaddr2", "ipaddr2:|1"});
    t.add("Shift+End selects", mid168, "S-End", {"|168||", {}, "ipaddr2", "ipaddr2:1>3"});
    t.add("Up, Down, PgUp, PgDown, Insert, F2", mid168, "Up Down PgUp PgDown Ins F2",
          {"|168||", {}, "ipaddr2", "ipaddr2:|1"});
    t.add("Alt+letter types nothing", mid168, "A-x", {"|168||", {}, "ipaddr2", "ipaddr2:|1"});
}

// Enter and Tab belong to the window; the five edit-command keys belong to the edit
// commands. None of them reaches the rules: no beep, no move by a rule.
void keys_that_never_reach_the_rules(Rows& t) {
    // Calculating writes 0 into the empty octets of both rows and leaves the focus where it was.
    // The empty states give no caret to compare.
    t.add("Enter calculates", {.addr = "|19||", .focus = "ipaddr2", .state = "|2"}, "Enter",
          {"0|19|0|0", "0|0|0|0", "ipaddr2", {}});
    // Tab skips ipaddr3 and ipaddr4 and goes on to the netmask row.
    t.add("Tab from ipaddr2 goes to the next tab stop",
          {.addr = "|19||", .focus = "ipaddr2", .state = "|2"}, "Tab", {"|19||", {}, "mask1", {}});
    t.add("Shift+Tab from mask3 goes to mask1", {.mask = "||1|", .focus = "mask3"}, "S-Tab",
          {"|||", "||1|", "mask1", {}});
    t.add("Shift+Tab from ipaddr3 goes to ipaddr1", {.addr = "||1|", .focus = "ipaddr3"}, "S-Tab",
          {"||1|", {}, "ipaddr1", {}});
    t.add("Ctrl+A selects all", {.addr = "|168||", .focus = "ipaddr2", .state = "|1"}, "C-a",
          {"|168||", {}, "ipaddr2", "ipaddr2:all"});
    // With no text to select the state reads "|0", as state_text writes it, and not "all".
    t.add("Ctrl+A in an empty field", {.focus = "ipaddr2"}, "C-a",
          {"|||", {}, "ipaddr2", "ipaddr2:|0"});
    t.add("Ctrl+C copies nothing away", {.addr = "|168||", .focus = "ipaddr2", .state = "all"},
          "C-c", {"|168||", {}, "ipaddr2", "ipaddr2:all"});
    t.add("Ctrl+X with nothing selected", {.addr = "|168||", .focus = "ipaddr2", .state = "|3"},
          "C-x", {"|168||", {}, "ipaddr2", "ipaddr2:|3"});
    // A row has no place for clipboard contents, so the clipboard has to be empty before these
    // keys are sent.
    t.add("Ctrl+V with an empty clipboard", {.addr = "|168||", .focus = "ipaddr2", .state = "|3"},
          "C-v", {"|168||", {}, "ipaddr2", "ipaddr2:|3"});
    t.add("Ctrl+Z with nothing to undo", {.addr = "|168||", .focus = "ipaddr2", .state = "|3"},
          "C-z", {"|168||", {}, "ipaddr2", "ipaddr2:|3"});
}

// Repeats five typical inputs for three modes and two rows, 30 rows in all, so that a rule tied to
// one mode or to one row shows up.
void both_rows_in_each_mode(Rows& t) {
    const std::pair<Mode, const char*> modes[] = {
        {Netmask, "netmask"}, {PrefixLength, "prefix length"}, {Count, "count"}};
    for (const auto& [mode, mode_name] : modes) {
        for (const bool mask_row : {false, true}) {
            const std::string f1 = field_name(mask_row, 0);
            const std::string f4 = field_name(mask_row, 3);
            const std::string row = mask_row ? "mask" : "addr";
            const std::string prefix = std::string(mode_name) + ", " + row + " row: ";
            // The empty focus and states replace the defaults of TKeyExpect, so each use below has
            // to set the focus before adding its row.
            const auto texts = [mask_row](const std::string& texts) {
                return mask_row ? TKeyExpect{"|||", texts, {}, {}}
                                : TKeyExpect{texts, "|||", {}, {}};
            };
            const auto start = [&](const std::string& texts, const std::string& focus,
                                   const std::string& state) {
                // The row not under test keeps its default of four empty fields, which matches the
                // "|||" that texts gives it.
                TKeyStart s{.mode = mode, .focus = focus, .state = state};
                (mask_row ? s.mask : s.addr) = texts;
                return s;
            };

            TKeyExpect e = texts("192|168|1|10");
            e.focus = f4;
            e.states = f4 + ":|2";
            t.add(prefix + "an address", start("|||", f1, "|0"), "1 9 2 . 1 6 8 . 1 . 1 0", e);

            // Assigning a fresh value also clears the states and beeps of the case before. This
            // one sets no states, so it checks the texts, the focus and the beeps alone.
            e = texts("255|255|255|0");
            e.focus = f4;
            t.add(prefix + "255 255 255 0 without dots", start("|||", f1, "|0"),
                  "2 5 5 2 5 5 2 5 5 0", e);

            e = texts("|||");
            e.focus = f1;
            e.states = f1 + ":|0";
            // Eight digits and three moves back take exactly the eleven presses.
            t.add(prefix + "Backspace clears the row", start("10|20|30|40", f4, "|2"),
                  "BS BS BS BS BS BS BS BS BS BS BS", e);

            e = texts("255|||");
            e.focus = field_name(mask_row, 1);
            e.beeps = 1;
            // 300 becomes 255 and moves on, so the letter is refused in the second field. The
            // single beep is the letter's; cutting the number down is silent.
            t.add(prefix + "300 then a letter", start("|||", f1, "|0"), "3 0 0 x", e);

            // Each field entered shows its text selected; the first Right or Left there
            // only drops the selection, stepping the caret from the end of the text.
            e = texts("10|20|30|40");
            e.focus = f1;
            // Six Rights reach the end of the fourth field, alternately entering a field and
            // dropping its selection. Eight Lefts go back, two to a field: the first steps the
            // caret from 2 to 1, the second moves back and leaves 0 behind. In the first field
            // that last Left only steps to 0.
            e.states = f1 + ":|0 " + f4 + ":|0";
            t.add(prefix + "Right to the end and Left back to the start",
                  start("10|20|30|40", f1, "|0"),
                  "End Right Right Right Right Right Right Left Left Left Left Left Left Left "
                  "Left",
                  e);
        }
    }
}

// Fields without the rules: digits only and their maximum lengths, no move; only the
// length's own refusal beeps.
void fields_without_the_rules(Rows& t) {
    // The third 9 is refused by the length with a beep, and two digits do not move the focus as a
    // third would in an octet.
    t.add("99 in masklen keeps the focus", {.mode = PrefixLength, .focus = "masklen"}, "9 9 9",
          {"|||", {}, "masklen", "masklen:|2", 1});
    // 1, 0 and 0 get through and Backspace takes the last one. The expectation has no place for
    // the text of nhosts, so the caret at 2 stands for the two characters left.
    t.add("letters and dots in nhosts are dropped silently", {.mode = Count, .focus = "nhosts"},
          "a . 1 x 0 Space 0 BS", {"|||", {}, "nhosts", "nhosts:|2"});
}

} // namespace

// The order of the tests matters: comparing anchor and caret first makes an empty field "|0",
// although 0, 0 and length 0 would also pass the test for "all".
std::string state_text(int anchor, int caret, int length) {
    // (Appended, not "|" + a string: GCC 12's -Wrestrict misreads that in an inlined insert.)
    if (anchor == caret)
        return std::string(1, '|').append(std::to_string(caret));
    // Only a selection that runs forward is "all". The whole of 168 selected from its end back to
    // its start is written "3>0".
    if (anchor == 0 && caret == length)
        return "all";
    return std::to_string(anchor) + ">" + std::to_string(caret);
}

// The rows pass {} for a row they do not care to fill, which overrides the "|||" default with an
// empty string. Both sides are brought to "|||" here, so a front-end's driver can split or compare
// the texts without a special case.
void TKeyTable::add(const std::string& name, const TKeyStart& start, const std::string& keys,
                    const TKeyExpect& expect) {
    const auto row = [](std::string texts) {
        return texts.empty() ? std::string("|||") : texts;
    };
    // Works on copies, since callers pass the same start or expectation to several rows.
    TKeyStart s = start;
    s.addr = row(s.addr);
    s.mask = row(s.mask);
    TKeyExpect e = expect;
    e.addr = row(e.addr);
    e.mask = row(e.mask);
    rows.push_back({name, s, keys, e});
}

const std::vector<TKeyTable>& key_tables() {
    // Built once, on the first call, and not changed afterwards, so references handed out by
    // key_tables and key_table stay valid while the program runs.
    static const std::vector<TKeyTable> tables = [] {
        std::vector<TKeyTable> all;
        // The order here is the order of the tables. A new section function takes effect only when
        // it is listed here, and its name is what key_table looks up.
        const std::pair<const char*, void (*)(Rows&)> sections[] = {
            {"digits_and_dots", digits_and_dots},
            {"typing_over_a_selection", typing_over_a_selection},
            {"backspace", backspace},
            {"arrows", arrows},
            {"refused_and_silent_keys", refused_and_silent_keys},
            {"keys_that_never_reach_the_rules", keys_that_never_reach_the_rules},
            {"both_rows_in_each_mode", both_rows_in_each_mode},
            {"fields_without_the_rules", fields_without_the_rules},
        };
        for (const auto& [name, fill] : sections) {
            TKeyTable table{name, {}};
            fill(table);
            all.push_back(std::move(table));
        }
        return all;
    }();
    return tables;
}

// The name must be one of those listed in key_tables, spelled exactly the same; there is no result
// that stands for an unknown name.
const TKeyTable& key_table(std::string_view name) {
    const auto& tables = key_tables();
    return *std::find_if(tables.begin(), tables.end(),
                         [name](const TKeyTable& table) { return table.name == name; });
}
