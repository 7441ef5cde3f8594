// SPDX-License-Identifier: MIT
// The window's rules on fake controls (fake_window.h): no toolkit, no display. The octet
// rows' shared tables (tests/rules/key_rows.h) run here as they run on the real widgets;
// then the modes, Calculate and Clear, and the context menu's enabled states.
//
//   test_window_rules [table name]     (default: every table; exit status 1 on a failure)
#include "check.h"
#include "fake_window.h"
#include "key_rows.h"
#include "main_form_def.h"
#include "text.h"

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using check::checks;
using check::expect_equal;
using check::failures;

std::string text(const FakeWindow& w, std::string_view name) {
    return to_utf8(w.control(name)->Text());
}

// The row name is completed with 1 to 4, so "ipaddr" reads ipaddr1 to ipaddr4. Empty fields keep
// their separators: a blank row is "|||".
std::string row_texts(const FakeWindow& w, const char* row) {
    std::string texts;
    for (int i = 1; i <= 4; ++i) {
        if (i > 1)
            texts += '|';
        texts += text(w, std::string(row) + std::to_string(i));
    }
    return texts;
}

void set_row(FakeWindow& w, const char* row, const std::string& texts) {
    // getline reports no empty part after a final separator. The added one makes "1|2|3|" yield a
    // fourth, empty part, so that field is cleared instead of keeping its old text.
    std::istringstream parts(texts + "|");
    std::string part;
    for (int i = 1; i <= 4 && std::getline(parts, part, '|'); ++i)
        w.control(std::string(row) + std::to_string(i))->SetText(from_utf8(part));
}

// Any run of white space separates words, and an empty string gives no words, so a row without
// keys or states skips its loop.
std::vector<std::string> split(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

void run_key_row(const TKeyRow& row, const std::string& table) {
    FakeWindow w;
    const std::string name = table + ": " + row.name;
    // The mode is chosen first because its click moves the focus. The texts follow, then the
    // focus, then the caret state, since SetText puts the caret at 0 and SetFocus selects
    // everything.
    w.select_mode(row.start.mode);
    set_row(w, "ipaddr", row.start.addr);
    set_row(w, "mask", row.start.mask);
    FakeControl* start = w.control(row.start.focus);
    start->SetFocus();
    // With no state given, the field keeps the full selection that SetFocus made.
    if (!row.start.state.empty())
        start->set_state(row.start.state);
    // Beeps from the setup must not count towards the row's expected number.
    w.beeps = 0;
    for (const std::string& token : split(row.keys)) {
        if (!w.press(token)) {
            // An unknown token is recorded as a failed check and ends the row, because its
            // expectations assume that all its keys were pressed.
            expect_equal(name + ": key token", token, "a known token");
            return;
        }
    }
    expect_equal(name + ": address row", row_texts(w, "ipaddr"), row.expect.addr);
    expect_equal(name + ": netmask row", row_texts(w, "mask"), row.expect.mask);
    expect_equal(name + ": focus", w.focus() ? std::string(w.focus()->Name()) : "none",
                 row.expect.focus);
    // Only the fields named in the row are compared. A pair such as "ipaddr2:|0" is cut at its
    // first colon to find the field, then matched whole, so a failure shows the field with its
    // state.
    for (const std::string& pair : split(row.expect.states)) {
        const std::string field = pair.substr(0, pair.find(':'));
        expect_equal(name + ": state", field + ':' + w.control(field)->state(), pair);
    }
    expect_equal(name + ": beeps", std::to_string(w.beeps), std::to_string(row.expect.beeps));
}

// --- The modes --------------------------------------------------------------------------------

// Each mode: which single-number fields are editable and white, the netmask row's colour,
// the focus and the tab stops after its radio button is clicked.
struct ModeRow {
    Mode mode;
    const char* focus;
    bool masklen_editable, nhosts_editable;
    TColor masklen, nhosts, netmask_row;
    const char* tab_stops; // of mask1, masklen, nhosts, in that order: "100" and so on
};

// In each mode one field is the entry point: it gets the focus and is the only tab stop of the
// three. A single-number field is white exactly when it is editable.
const ModeRow mode_rows[] = {
    {Netmask, "mask1", false, false, clBtnFace, clBtnFace, clWhite, "100"},
    {PrefixLength, "masklen", true, false, clWhite, clBtnFace, clBtnFace, "010"},
    {Count, "nhosts", false, true, clBtnFace, clWhite, clBtnFace, "001"},
};

// Three starting modes and two others to go to make six changes, each in a new window so that
// nothing carries over. This catches a mode that sets up its own fields but does not undo what the
// previous one did.
void modes() {
    for (const Mode from : {Netmask, PrefixLength, Count}) {
        for (const ModeRow& row : mode_rows) {
            // Clicking a button that is already selected raises no click event, so the focus would
            // stay on the button and the row's expected focus would not hold.
            if (row.mode == from)
                continue; // below
            FakeWindow w;
            // If the window already starts in this mode, the first call only focuses the radio
            // button; the second still makes a real change.
            w.select_mode(from);
            w.select_mode(row.mode);
            const std::string name =
                std::string("modes: ") + std::to_string(from) + " to " + std::to_string(row.mode);
            expect_equal(name + ": focus", std::string(w.focus()->Name()), row.focus);
            expect_equal(name + ": masklen editable",
                         std::to_string(!w.control("masklen")->ReadOnly()),
                         std::to_string(row.masklen_editable));
            expect_equal(name + ": nhosts editable",
                         std::to_string(!w.control("nhosts")->ReadOnly()),
                         std::to_string(row.nhosts_editable));
            // The four colours are joined into one string and compared at once. mask3 and
            // null_edit2 must both have the netmask row's colour.
            expect_equal(name + ": colours",
                         std::to_string(w.control("masklen")->color()) +
                             std::to_string(w.control("nhosts")->color()) +
                             std::to_string(w.control("mask3")->color()) +
                             std::to_string(w.control("null_edit2")->color()),
                         std::to_string(row.masklen) + std::to_string(row.nhosts) +
                             std::to_string(row.netmask_row) + std::to_string(row.netmask_row));
            std::string stops;
            for (const char* field : {"mask1", "masklen", "nhosts"})
                stops += w.control(field)->tab_stop() ? '1' : '0';
            expect_equal(name + ": tab stops", stops, row.tab_stops);
            std::string radio_stops;
            std::string checked;
            for (const char* rb : {"rb_mask", "rb_masklen", "rb_nhosts"}) {
                radio_stops += w.control(rb)->tab_stop() ? '1' : '0';
                checked += w.control(rb)->Checked() ? '1' : '0';
            }
            // No radio button is a tab stop in any mode, not even the checked one, so Tab passes
            // over the whole group.
            expect_equal(name + ": radio tab stops", radio_stops, "000");
            expect_equal(name + ": checked", checked,
                         row.mode == Netmask        ? "100"
                         : row.mode == PrefixLength ? "010"
                                                    : "001");
        }
    }
    // A click on the selected radio button only focuses it.
    for (const Mode mode : {Netmask, PrefixLength, Count}) {
        FakeWindow w;
        w.select_mode(mode);
        // The focus is moved away first, so the second click has to bring it back. Finding it on
        // the button afterwards also shows that the mode's rule did not run again, as that would
        // have sent it on to the mode's field.
        w.form().ipaddr1->SetFocus();
        w.select_mode(mode);
        const char* radio = mode == Netmask        ? "rb_mask"
                            : mode == PrefixLength ? "rb_masklen"
                                                   : "rb_nhosts";
        expect_equal(std::string("modes: a click on the selected ") + radio,
                     std::string(w.focus()->Name()), radio);
    }
    // A click on either result's caption is a click on the count mode's button.
    for (const char* caption : {"Label5", "Label6"}) {
        FakeWindow w;
        // A caption takes no focus itself; click() just passes it to the form. The "+" is added
        // when the count button is checked, so one string proves both the mode and the focus.
        w.click(caption);
        expect_equal(std::string("modes: a click on ") + caption,
                     std::string(w.focus()->Name()) +
                         (w.control("rb_nhosts")->Checked() ? "+" : ""),
                     "nhosts+");
    }
}

// --- Calculate and Clear -----------------------------------------------------------------------

struct CalcRow {
    const char* name;
    Mode mode;
    const char* addr;
    // In Netmask mode this is four parts split by '|', otherwise one number for a single field.
    const char* given; // the netmask row, the prefix length or the count
    const char* network;
    const char* broadcast;
    const char* mask;
    const char* masklen;
    const char* nhosts;
};

// For /26, 32 - 26 leaves 6 host bits: 2^6 = 64 addresses, .0 to .63. The mask with a gap keeps
// only its leading ones, 8 bits, so the count is 2^24 = 16777216. A count of 100 rounds up to 128
// = 2^7, giving prefix 25, and 200 falls in the block from 128 to 255. Prefix 99 is held at 32,
// where the count shown is 0. Empty fields act as zeros, and their count, 2^32, needs more than 32
// bits.
const CalcRow calc_rows[] = {
    {"netmask /26", Netmask, "192|168|1|10", "255|255|255|192", "192.168.1.0", "192.168.1.63",
     "255|255|255|192", "26", "64"},
    {"a netmask with a gap", Netmask, "10|1|2|3", "255|0|255|0", "10.0.0.0", "10.255.255.255",
     "255|0|0|0", "8", "16777216"},
    {"prefix length 26", PrefixLength, "192|168|1|10", "26", "192.168.1.0", "192.168.1.63",
     "255|255|255|192", "26", "64"},
    {"prefix length above 32", PrefixLength, "1|2|3|4", "99", "1.2.3.4", "1.2.3.4",
     "255|255|255|255", "32", "0"},
    {"count 100", Count, "172|16|5|200", "100", "172.16.5.128", "172.16.5.255", "255|255|255|128",
     "25", "128"},
    {"empty fields", Netmask, "|||", "|||", "0.0.0.0", "255.255.255.255", "0|0|0|0", "0",
     "4294967296"},
    {"count 0", Count, "1|2|3|4", "0", "1.2.3.4", "1.2.3.4", "255|255|255|255", "32", "0"},
};

void calculate_and_clear() {
    for (const CalcRow& row : calc_rows) {
        FakeWindow w;
        const std::string name = std::string("calculate: ") + row.name;
        w.select_mode(row.mode);
        set_row(w, "ipaddr", row.addr);
        // Only the chosen mode's input is filled in; the other two forms of it must come out of
        // the calculation.
        if (row.mode == Netmask)
            set_row(w, "mask", row.given);
        else
            w.control(row.mode == PrefixLength ? "masklen" : "nhosts")
                ->SetText(from_utf8(row.given));
        // The focus is still in the field where the mode change left it, so this tests Enter from
        // an input field; the second run below uses the button.
        w.press("Enter");
        expect_equal(name + ": network", text(w, "network_addr"), row.network);
        expect_equal(name + ": broadcast", text(w, "broadcast_addr"), row.broadcast);
        expect_equal(name + ": netmask", row_texts(w, "mask"), row.mask);
        expect_equal(name + ": prefix length", text(w, "masklen"), row.masklen);
        expect_equal(name + ": count", text(w, "nhosts"), row.nhosts);
        // A second Calculate shows the same.
        w.click("b_calc");
        expect_equal(name + ": again", text(w, "network_addr") + " " + row_texts(w, "mask"),
                     std::string(row.network) + " " + row.mask);

        // Enter goes to the form, not to a control, so the form has to notice that Clear has the
        // focus and not calculate.
        w.control("b_clear")->SetFocus();
        w.press("Enter"); // Enter on Clear clears
        std::string all;
        // Joining the text of every control lets one check find a leftover anywhere, captions
        // included.
        for (const TControlDef& def : main_form_def.controls)
            all += text(w, def.name);
        expect_equal(name + ": cleared", all, "");
        expect_equal(name + ": focus after Clear", std::string(w.focus()->Name()), "ipaddr1");
    }
    // Enter with a modifier presses nothing.
    FakeWindow w;
    // One window serves all three keys, since none of them may change it. An empty network address
    // shows that no calculation took place.
    set_row(w, "ipaddr", "1|2|3|4");
    for (const char* key : {"S-Enter", "C-Enter", "A-Enter"}) {
        w.press(key);
        expect_equal(std::string("calculate: ") + key, text(w, "network_addr"), "");
    }
}

// --- The context menu's enabled states --------------------------------------------------------

// "UCXPA" with '-' for each disabled item: Undo, Copy, Cut, Paste, Select all.
std::string items(const FakeWindow& w) {
    // form() is not a const member, hence the cast; nothing is changed through it.
    const Tmain_form& form = const_cast<FakeWindow&>(w).form();
    std::string shown;
    // The letters follow this list, not the menu: each item's index finds its own flag in
    // menu_items. The first entry spells out std::pair because the element type of the list is
    // deduced from it.
    for (const auto& [item, letter] : {std::pair{form.m_undo, 'U'},
                                       {form.m_copy, 'C'},
                                       {form.m_cut, 'X'},
                                       {form.m_paste, 'P'},
                                       {form.m_selall, 'A'}})
        shown += w.menu_items[static_cast<std::size_t>(item->index)] ? letter : '-';
    return shown;
}

struct MenuRow {
    const char* name;
    // It runs on a new window, before the field is focused and the menu opened, and may move the
    // focus itself.
    std::function<void(FakeWindow&)> before; // what happens before the menu opens
    const char* field;                       // where it opens
    const char* shown;
};

void menu_states() {
    const MenuRow rows[] = {
        {"an empty field, nothing on the clipboard", [](FakeWindow&) {}, "ipaddr1", "-----"},
        {"an empty field, text on the clipboard",
         [](FakeWindow& w) { w.clipboard_has_text = true; }, "ipaddr1", "---P-"},
        {"a field with its text selected", [](FakeWindow& w) { set_row(w, "ipaddr", "|42||"); },
         "ipaddr2", "-CX-A"},
        {"after typing", [](FakeWindow& w) { w.press("5"); }, "ipaddr1", "U---A"},
        {"a right press on network_addr holds Cut and Paste off there",
         [](FakeWindow& w) {
             w.clipboard_has_text = true;
             // The field needs text for Copy and Select all to be on. SetFocus below then selects
             // it, which gives Copy something to take.
             w.control("network_addr")->SetText(u"10.0.0.0");
             w.form().mouse_down(w.control("network_addr"), mbRight, TShiftState{}, 1, 1);
             w.control("network_addr")->SetFocus();
         },
         "network_addr", "-C--A"},
        {"which last only while the menu is for that field",
         [](FakeWindow& w) {
             w.clipboard_has_text = true;
             w.control("network_addr")->SetText(u"10.0.0.0");
             // The right press is on one field but the menu opens on another, where Paste must be
             // on as usual.
             w.form().mouse_down(w.control("network_addr"), mbRight, TShiftState{}, 1, 1);
         },
         "ipaddr1", "---P-"},
        {"a left press on network_addr gives them back",
         [](FakeWindow& w) {
             w.clipboard_has_text = true;
             w.form().mouse_down(w.control("network_addr"), mbRight, TShiftState{}, 1, 1);
             // The left press has to come second, since it is what ends the hold. The field is
             // left empty here, so Paste is the only item expected on.
             w.form().mouse_down(w.control("network_addr"), mbLeft, TShiftState{}, 1, 1);
         },
         "network_addr", "---P-"},
    };
    for (const MenuRow& row : rows) {
        FakeWindow w;
        row.before(w);
        FakeControl* field = w.control(row.field);
        // Focusing again would select the whole text. In the row that types "5" the caret stands
        // behind it with nothing selected, and reselecting would turn Copy and Cut on where
        // "U---A" is expected.
        if (!field->Focused())
            field->SetFocus();
        // The enabled states are worked out as the menu opens, so items() has to be read after
        // this call.
        w.form().menu_opening(field);
        expect_equal(std::string("menu: ") + row.name, items(w), row.shown);
    }
    // The shortcut keys run their commands on the focused field; on a button they find no
    // target. (One character, assigned: GCC 12's -Wrestrict misreads a literal's copy.)
    FakeWindow w;
    w.clipboard.assign(1, u'7');
    w.clipboard_has_text = true;
    w.press("C-v");
    expect_equal("menu: Ctrl+V pastes", text(w, "ipaddr1"), "7");
    // After the paste the caret stands behind the "7" with nothing selected, so Ctrl+X needs this
    // selection to have something to cut.
    w.press("C-a");
    w.press("C-x");
    expect_equal("menu: Ctrl+X cuts", text(w, "ipaddr1") + "/" + to_utf8(w.clipboard), "/7");
    // A field keeps a single undo record and the cut has replaced the paste's, so one Ctrl+Z
    // brings the "7" back.
    w.press("C-z");
    expect_equal("menu: Ctrl+Z undoes the cut", text(w, "ipaddr1"), "7");
    // Select all was available on the edit field, so the "0" below comes from the button having
    // the focus.
    w.control("b_calc")->SetFocus();
    w.press("C-a");
    expect_equal("menu: Ctrl+A on a button finds no target",
                 std::to_string(w.form().ActionList1->enabled(w.form().EditSelectAll)), "0");
}

} // namespace

int main(int argc, char** argv) {
    // With no argument the name is empty and everything runs. Otherwise it is matched against the
    // shared key tables and the three groups below.
    const std::string only = argc > 1 ? argv[1] : "";
    for (const TKeyTable& table : key_tables()) {
        if (only.empty() || only == table.name)
            for (const TKeyRow& row : table.rows)
                run_key_row(row, table.name);
    }
    if (only.empty() || only == "modes")
        modes();
    if (only.empty() || only == "calculate")
        calculate_and_clear();
    if (only.empty() || only == "menu")
        menu_states();
    std::printf("%d checks, %d failed\n", checks, failures);
    // Running no checks counts as a failure, so a misspelled table name cannot pass unnoticed.
    return failures == 0 && checks > 0 ? 0 : 1;
}
