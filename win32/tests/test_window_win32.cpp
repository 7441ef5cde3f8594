// SPDX-License-Identifier: MIT
// zumat's window of Windows' own controls under real input (SendInput): what only the
// real controls show. Keys after a focus move, the beep, the window's keys before the
// fields, the context menu's keys and states, Tab and the radio buttons' tab stops, the
// colours per mode, and the client size, whole texts and the framed fields' text in the
// middle of their frames at the display's DPI
// (ZUMAT_TEST_DPI names the DPI the prefix is set to; 96 without it).
#include "window_driver.h"

#include "text.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

// Typing into the address row: where each key lands, where the focus goes, how often the
// window beeps.
void typing_in_the_address_row(TWindowDriver& d) {
    struct Row {
        const char* start;
        const char* typed;
        const char* texts[4]; // ipaddr1..4 afterwards
        const char* focus;
        int beeps;
    };
    const Row rows[] = {
        {"ipaddr1", "192", {"192", "", "", ""}, "ipaddr2", 0},
        {"ipaddr1", "192168", {"192", "168", "", ""}, "ipaddr3", 0},
        {"ipaddr1", "1.2", {"1", "2", "", ""}, "ipaddr2", 0},
        {"ipaddr1", "10.0.0.1", {"10", "0", "0", "1"}, "ipaddr4", 0},
        {"ipaddr1", "a", {"", "", "", ""}, "ipaddr1", 1},
        {"ipaddr1", "1a2", {"12", "", "", ""}, "ipaddr1", 1},
        {"ipaddr1", ".", {"", "", "", ""}, "ipaddr1", 0},
        {"ipaddr4", "1234", {"", "", "", "123"}, "ipaddr4", 1},
        {"ipaddr1", "999", {"255", "", "", ""}, "ipaddr2", 0},
        {"ipaddr1", "12.\b\b", {"1", "", "", ""}, "ipaddr1", 0},
    };
    for (const Row& row : rows) {
        d.reset();
        d.field(row.start).SetFocus();
        const int beeps = TWin32Services::beeps();
        d.type(row.typed);
        const std::string label = std::string("typed ") + quoted(row.typed) + " in " + row.start;
        const char* names[] = {"ipaddr1", "ipaddr2", "ipaddr3", "ipaddr4"};
        for (int i = 0; i < 4; ++i)
            CHECK(d.text(names[i]) == row.texts[i], label + ": " + names[i] + " holds " +
                                                        quoted(d.text(names[i])) + ", not " +
                                                        quoted(row.texts[i]));
        CHECK(d.focused() == row.focus, label + ": the focus is on " + quoted(d.focused()));
        CHECK(TWin32Services::beeps() - beeps == row.beeps,
              label + ": " + std::to_string(TWin32Services::beeps() - beeps) + " beeps");
    }
}

// The digits-only fields with no key rule of their own, and the maximum length there.
void typing_in_the_number_fields(TWindowDriver& d) {
    d.reset();
    d.click("rb_masklen", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    CHECK(d.focused() == "masklen",
          "a click on マスク長 puts the focus in masklen, not " + quoted(d.focused()));
    const int beeps = TWin32Services::beeps();
    d.type("2x45");
    CHECK(d.text("masklen") == "24",
          "masklen takes digits only, two of them: " + quoted(d.text("masklen")));
    CHECK(TWin32Services::beeps() - beeps == 1, "the third digit beeps once, the letter not");
}

// Enter presses Calculate wherever the focus is (Clear on Clear), never with a modifier,
// and never reaches a field as a character.
void enter_and_the_default_button(TWindowDriver& d) {
    d.reset();
    d.type("192.168.1.10");
    d.key(VK_TAB);
    CHECK(d.focused() == "mask1",
          "Tab from the address row goes to mask1, not " + quoted(d.focused()));
    d.type("255.255.255.192");
    d.key(VK_RETURN, {VK_SHIFT});
    CHECK(d.text("network_addr").empty(), "Shift+Enter calculates nothing");
    const int beeps = TWin32Services::beeps();
    d.key(VK_RETURN);
    CHECK(d.text("network_addr") == "192.168.1.0",
          "the network of 192.168.1.10/255.255.255.192: " + quoted(d.text("network_addr")));
    CHECK(d.text("broadcast_addr") == "192.168.1.63",
          "the broadcast: " + quoted(d.text("broadcast_addr")));
    CHECK(d.text("masklen") == "26" && d.text("nhosts") == "64",
          "prefix " + d.text("masklen") + ", hosts " + d.text("nhosts"));
    CHECK(TWin32Services::beeps() == beeps, "Enter reaches no field (it would beep there)");
    const LONG_PTR calc_style = GetWindowLongPtrW(d.field("b_calc").handle(), GWL_STYLE);
    CHECK((calc_style & BS_TYPEMASK) == BS_DEFPUSHBUTTON, "計算 shows as the default button");

    d.field("b_clear").SetFocus();
    d.settle();
    d.key(VK_RETURN);
    CHECK(d.text("network_addr").empty() && d.text("ipaddr1").empty(),
          "Enter on クリア clears the window");
    CHECK(d.focused() == "ipaddr1", "after Clear the focus is in ipaddr1");
}

// Tab's cycle in each mode, and no radio button ever a tab stop.
void tab_order_and_radio_buttons(TWindowDriver& d) {
    struct Row {
        const char* radio;
        std::vector<const char*> cycle; // from ipaddr1, forward
    };
    const Row rows[] = {
        {"rb_mask", {"ipaddr1", "mask1", "b_calc", "b_clear", "ipaddr1"}},
        {"rb_masklen", {"ipaddr1", "masklen", "b_calc", "b_clear", "ipaddr1"}},
        {"rb_nhosts", {"ipaddr1", "nhosts", "b_calc", "b_clear", "ipaddr1"}},
    };
    for (const Row& row : rows) {
        d.reset();
        d.click(row.radio, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        for (const char* radio : {"rb_mask", "rb_masklen", "rb_nhosts"}) {
            const bool stop =
                (GetWindowLongPtrW(d.field(radio).handle(), GWL_STYLE) & WS_TABSTOP) != 0;
            CHECK(!stop,
                  std::string("after a click on ") + row.radio + ", " + radio + " is a tab stop");
            CHECK(d.field(radio).Checked() == (std::string(radio) == row.radio),
                  std::string("after a click on ") + row.radio + ", " + radio +
                      " checked: " + (d.field(radio).Checked() ? "yes" : "no"));
        }
        d.field("ipaddr1").SetFocus();
        std::string forward;
        std::string backward;
        for (std::size_t i = 1; i < row.cycle.size(); ++i) {
            d.key(VK_TAB);
            forward += d.focused() + " ";
        }
        for (std::size_t i = 1; i < row.cycle.size(); ++i) {
            d.key(VK_TAB, {VK_SHIFT});
            backward += d.focused() + " ";
        }
        std::string want_forward;
        std::string want_backward;
        for (std::size_t i = 1; i < row.cycle.size(); ++i) {
            want_forward += std::string(row.cycle[i]) + " ";
            want_backward += std::string(row.cycle[row.cycle.size() - 1 - i]) + " ";
        }
        CHECK(forward == want_forward, std::string(row.radio) + ": Tab goes " + forward);
        CHECK(backward == want_backward, std::string(row.radio) + ": Shift+Tab goes " + backward);
        // Entered by Tab, a field selects all it holds.
        d.field("ipaddr1").SetText(u"12");
        d.field("b_clear").SetFocus();
        d.key(VK_TAB);
        CHECK(d.field("ipaddr1").SelStart() == 0 && d.field("ipaddr1").SelLength() == 2,
              "Tab into ipaddr1 selects its text");
    }
}

// The edit commands' keys act before the field, whose own handling never sees them; the
// paste goes through the window's paste rule.
void the_edit_commands_keys(TWindowDriver& d) {
    d.reset();
    d.type("12");
    d.field("ipaddr1").SetFocus(); // selects all
    const int beeps = TWin32Services::beeps();
    d.set_clipboard(u"");
    d.key('C', {VK_CONTROL});
    CHECK(d.clipboard() == u"12", "Ctrl+C copies the selection: " + to_utf8(d.clipboard()));
    d.set_clipboard(u"3\r\n4");
    d.field("ipaddr2").SetFocus();
    d.key('V', {VK_CONTROL});
    CHECK(d.text("ipaddr2") == "3", "Ctrl+V pastes the first line: " + quoted(d.text("ipaddr2")));
    d.set_clipboard(u"4");
    d.key(VK_INSERT, {VK_SHIFT});
    CHECK(d.text("ipaddr2") == "34",
          "Shift+Insert pastes at the caret: " + quoted(d.text("ipaddr2")));
    d.field("ipaddr2").SetFocus(); // all selected
    d.set_clipboard(u"5");
    d.key('V', {VK_CONTROL});
    d.key('Z', {VK_CONTROL});
    CHECK(d.text("ipaddr2") == "34",
          "Ctrl+Z undoes the paste over the selection: " + quoted(d.text("ipaddr2")));
    d.set_clipboard(u"1234");
    d.field("ipaddr3").SetFocus();
    d.key('V', {VK_CONTROL});
    CHECK(d.text("ipaddr3") == "123",
          "a paste keeps within the maximum length: " + quoted(d.text("ipaddr3")));
    CHECK(TWin32Services::beeps() == beeps, "no command key reached a field (it would beep)");
    // A WM_PASTE from anywhere takes the same rule: whole characters within the maximum
    // length (the edit's own paste would keep half of the pair), ending at a NUL.
    const std::pair<std::u16string, std::u16string> pastes[] = {
        {u"ab\U0001F600", u"ab"},
        {std::u16string(u"8\0"
                        u"9",
                        3),
         u"8"},
    };
    for (const auto& [clipboard, pasted] : pastes) {
        d.set_clipboard(std::u16string_view(clipboard));
        d.field("ipaddr4").SetText(u"");
        SendMessageW(d.field("ipaddr4").handle(), WM_PASTE, 0, 0);
        CHECK(d.field("ipaddr4").Text() == pasted,
              "WM_PASTE of " + to_utf8(clipboard) + " gives " + quoted(d.text("ipaddr4")));
    }
}

// Whole characters: the caret and Backspace never split a surrogate pair.
void surrogate_pairs(TWindowDriver& d) {
    d.reset();
    d.field("ipaddr1").SetFocus();
    d.set_clipboard(u"a\U0001F600b");
    d.key('V', {VK_CONTROL});
    CHECK(d.field("ipaddr1").Text() == u"a\U0001F600",
          "the paste keeps whole characters within 3 units: " + d.text("ipaddr1"));
    d.key(VK_LEFT);
    CHECK(d.field("ipaddr1").SelStart() == 1,
          "Left steps over the whole pair, to " + std::to_string(d.field("ipaddr1").SelStart()));
    d.key(VK_RIGHT);
    CHECK(d.field("ipaddr1").SelStart() == 3,
          "Right steps over it again, to " + std::to_string(d.field("ipaddr1").SelStart()));
    d.key(VK_BACK);
    CHECK(d.field("ipaddr1").Text() == u"a",
          "Backspace deletes the whole pair: " + d.text("ipaddr1"));
}

struct MenuState {
    bool undo, copy, cut, paste, select_all;
};

MenuState menu_state(TWindowDriver& d) {
    HMENU menu = d.window().services().menu();
    const auto on = [menu](UINT item) {
        return (GetMenuState(menu, item, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) == 0;
    };
    return {on(0), on(2), on(3), on(4), on(6)};
}

std::string describe(const MenuState& s) {
    std::string text;
    text += s.undo ? "Undo " : "-undo ";
    text += s.copy ? "Copy " : "-copy ";
    text += s.cut ? "Cut " : "-cut ";
    text += s.paste ? "Paste " : "-paste ";
    text += s.select_all ? "SelectAll" : "-selectall";
    return text;
}

bool same(const MenuState& a, const MenuState& b) {
    return a.undo == b.undo && a.copy == b.copy && a.cut == b.cut && a.paste == b.paste &&
           a.select_all == b.select_all;
}

// The context menu by its keys and the right button, with its items' states.
void context_menu(TWindowDriver& d) {
    struct Row {
        const char* what;
        WORD key;   // the key that opens the menu, 0 for a right click
        bool shift; // held with the key
        const char* field;
        const char16_t* text;      // the field's text, typed in; then the focus is on ipaddr1
        const char16_t* clipboard; // nullptr: nothing on the clipboard
        MenuState expected;
    };
    const Row rows[] = {
        {"Shift+F10, empty field, empty clipboard",
         VK_F10,
         true,
         "ipaddr1",
         u"",
         nullptr,
         {false, false, false, false, false}},
        {"menu key, all selected, text on the clipboard",
         VK_APPS,
         false,
         "ipaddr1",
         u"12",
         u"3",
         {true, true, true, true, true}},
        {"right click on the read-only network address",
         0,
         false,
         "network_addr",
         nullptr,
         u"3",
         {false, true, false, false, true}},
        {"right click on another octet field",
         0,
         false,
         "ipaddr2",
         u"7",
         u"3",
         {true, true, true, true, true}},
    };
    for (const Row& row : rows) {
        d.reset();
        if (row.text == nullptr) {
            d.type("10.0.0.1");
            d.key(VK_RETURN);
        }
        d.set_clipboard(row.clipboard);
        TWin32Control& field = d.field(row.field);
        if (row.text != nullptr) {
            field.SetFocus();
            d.type(to_utf8(row.text));
            d.field("ipaddr1").SetFocus();
        }
        const std::string before = d.focused();
        if (row.key != 0) {
            field.SetFocus();
            d.keys({{row.key, row.shift}, {VK_ESCAPE, false}});
        } else {
            d.click(row.field, MOUSEEVENTF_RIGHTDOWN, 0);
            CHECK(d.focused() == before, std::string(row.what) +
                                             ": the right press moved the focus to " +
                                             quoted(d.focused()));
            // The release opens the menu; Escape, queued behind it, closes it.
            std::vector<INPUT> inputs(3);
            inputs[0].type = INPUT_MOUSE;
            inputs[0].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
            for (int i = 1; i < 3; ++i) {
                inputs[i].type = INPUT_KEYBOARD;
                inputs[i].ki.wVk = VK_ESCAPE;
                inputs[i].ki.dwFlags = i == 2 ? KEYEVENTF_KEYUP : 0;
            }
            SendInput(3, inputs.data(), sizeof(INPUT));
            d.settle();
            CHECK(d.focused() == row.field,
                  std::string(row.what) + ": the release focuses " + quoted(d.focused()));
        }
        const MenuState state = menu_state(d);
        CHECK(same(state, row.expected), std::string(row.what) + ": the menu showed " +
                                             describe(state) + ", not " + describe(row.expected));
    }
    // An item chosen by its key: すべてを選択(&A).
    d.reset();
    d.type("12");
    d.field("ipaddr1").SetCaret(1);
    d.keys({{VK_F10, true}, {'A', false}});
    CHECK(d.field("ipaddr1").SelStart() == 0 && d.field("ipaddr1").SelLength() == 2,
          "the menu's すべてを選択 selects all of ipaddr1");
    CHECK(d.text("ipaddr1") == "12", "the menu's key typed nothing: " + quoted(d.text("ipaddr1")));
}

// The colour of a field's inside as the window shows it.
COLORREF shown_color(TWindowDriver& d, const char* name) {
    HWND field = d.field(name).handle();
    RedrawWindow(d.window().window(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT inside;
    GetClientRect(field, &inside);
    POINT at{inside.right - 3, inside.bottom / 2}; // right of any centred text
    if (std::string(name) == "null_edit2")
        at = {3, inside.bottom / 2}; // left of the first octet field
    MapWindowPoints(field, d.window().window(), &at, 1);
    HDC dc = GetDC(d.window().window());
    const COLORREF color = GetPixel(dc, at.x, at.y);
    ReleaseDC(d.window().window(), dc);
    return color;
}

void colours_per_mode(TWindowDriver& d) {
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    struct Row {
        const char* radio;
        COLORREF netmask_row, mask1, masklen, nhosts;
    };
    const Row rows[] = {
        {"rb_mask", white, white, face, face},
        {"rb_masklen", face, face, white, face},
        {"rb_nhosts", face, face, face, white},
    };
    for (const Row& row : rows) {
        d.reset();
        d.click(row.radio, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        const std::pair<const char*, COLORREF> fields[] = {{"null_edit2", row.netmask_row},
                                                           {"mask1", row.mask1},
                                                           {"masklen", row.masklen},
                                                           {"nhosts", row.nhosts}};
        for (const auto& [name, want] : fields) {
            const COLORREF got = shown_color(d, name);
            char line[160];
            std::snprintf(line, sizeof line, "%s: %s shows #%06lx, not #%06lx", row.radio, name,
                          static_cast<unsigned long>(got), static_cast<unsigned long>(want));
            CHECK(got == want, line);
        }
    }
    // A read-only result field asks with WM_CTLCOLORSTATIC: still its own button face.
    CHECK(shown_color(d, "network_addr") == face, "network_addr shows the button face");
}

// The rows of a rectangle of the device context that hold ink: a pixel off the colour of
// its top-left corner, the field's background, by more than a quarter in any channel.
struct TInk {
    int top = -1, bottom = -1; // the first and last such row; -1 when there is none
};

TInk ink_rows(HDC dc, const RECT& box) {
    const COLORREF background = GetPixel(dc, box.left, box.top);
    const auto off = [background](COLORREF c) {
        const auto apart = [](int a, int b) {
            return a - b > 64 || b - a > 64;
        };
        return apart(GetRValue(c), GetRValue(background)) ||
               apart(GetGValue(c), GetGValue(background)) ||
               apart(GetBValue(c), GetBValue(background));
    };
    TInk ink;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            if (off(GetPixel(dc, x, y))) {
                if (ink.top < 0)
                    ink.top = y - box.top;
                ink.bottom = y - box.top;
                break;
            }
        }
    }
    return ink;
}

// A framed field shows its line in the middle of the room inside its frame, as a caption
// beside it is placed, at any DPI: its text's ink lies where the same text drawn centred
// in that room lies, the rest of the room, above and below the line too, is the field's
// own colour (the ink is what differs from the room's corner), and a click there is a
// click in the field. The single-line edit draws its line at the top of its client area,
// which at 144 dpi leaves three times the room below the text as above it.
void text_centred_in_framed_fields(TWindowDriver& d) {
    struct Row {
        const char* radio; // the mode: which of the fields is white
        const char* field;
    };
    const Row rows[] = {
        {"rb_mask", "network_addr"}, {"rb_mask", "broadcast_addr"}, {"rb_mask", "masklen"},
        {"rb_masklen", "masklen"},   {"rb_nhosts", "nhosts"},       {"rb_mask", "nhosts"},
    };
    for (const Row& row : rows) {
        d.reset();
        d.type("192.168.1.10");
        d.key(VK_TAB);
        d.type("255.255.255.0");
        d.key(VK_RETURN);
        d.click(row.radio, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        d.field("ipaddr1").SetFocus(); // no selection shown in the field looked at
        d.settle();
        HWND field = d.field(row.field).handle();
        RedrawWindow(field, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
        RECT outer;
        GetWindowRect(field, &outer);
        const RECT room{GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE),
                        outer.right - outer.left - GetSystemMetrics(SM_CXEDGE),
                        outer.bottom - outer.top - GetSystemMetrics(SM_CYEDGE)};
        HDC dc = GetWindowDC(field);
        const TInk shown = ink_rows(dc, room);
        ReleaseDC(field, dc);

        // The same text in the field's font and colours, centred in a room of that size.
        const std::u16string text = d.field(row.field).Text();
        const std::wstring wide_text(text.begin(), text.end());
        const int width = room.right - room.left;
        const int height = room.bottom - room.top;
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old_bitmap = SelectObject(memory, bitmap);
        HGDIOBJ old_font =
            SelectObject(memory, reinterpret_cast<HFONT>(SendMessageW(field, WM_GETFONT, 0, 0)));
        RECT box{0, 0, width, height};
        FillRect(memory, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetBkMode(memory, TRANSPARENT);
        SetTextColor(memory, RGB(0, 0, 0));
        DrawTextW(memory, wide_text.c_str(), int(wide_text.size()), &box,
                  DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
        const TInk centred = ink_rows(memory, {0, 0, width, height});
        SelectObject(memory, old_font);
        SelectObject(memory, old_bitmap);
        DeleteObject(bitmap);
        DeleteDC(memory);

        char line[200];
        std::snprintf(line, sizeof line,
                      "%s, %s '%s': ink on rows %d to %d of %d, centred it would be %d to %d",
                      row.radio, row.field, to_utf8(text).c_str(), shown.top, shown.bottom, height,
                      centred.top, centred.bottom);
        CHECK(!text.empty() && centred.top >= 0, line);
        CHECK(shown.top >= centred.top - 1 && shown.top <= centred.top + 1 &&
                  shown.bottom >= centred.bottom - 1 && shown.bottom <= centred.bottom + 1,
              line);
        // The room above the line answers a click as the field does.
        d.click(row.field, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {3, -1});
        CHECK(d.focused() == row.field, std::string(row.radio) + ": a click just above " +
                                            row.field + "'s line focuses " + quoted(d.focused()));
    }
}

int text_width(HWND control, const std::wstring& text) {
    HDC dc = GetDC(control);
    HGDIOBJ before =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, before);
    ReleaseDC(control, dc);
    return size.cx;
}

// The client area and every text whole at the display's DPI.
void size_and_whole_texts(TWindowDriver& d, int dpi) {
    // The font: the definition's 12 px at 96 dpi, in proportion at any other.
    HFONT font =
        reinterpret_cast<HFONT>(SendMessageW(d.field("Label1").handle(), WM_GETFONT, 0, 0));
    LOGFONTW face{};
    GetObjectW(font, sizeof face, &face);
    CHECK(face.lfHeight == -MulDiv(12, dpi, 96), "the font is " + std::to_string(-face.lfHeight) +
                                                     " px at " + std::to_string(dpi) + " dpi");
    // The layout: the definition's sizes times the font's height of "0" over 12 (12 px
    // with ＭＳ Ｐゴシック at 96 dpi: exactly 316 x 200).
    HDC screen = GetDC(nullptr);
    HGDIOBJ before = SelectObject(screen, font);
    SIZE zero{};
    GetTextExtentPoint32W(screen, L"0", 1, &zero);
    SelectObject(screen, before);
    ReleaseDC(nullptr, screen);
    std::printf("face %ls, %ld px, height of \"0\" %ld px\n", face.lfFaceName, -face.lfHeight,
                zero.cy);
    RECT client;
    GetClientRect(d.window().window(), &client);
    const int width = MulDiv(316, int(zero.cy), 12);
    const int height = MulDiv(200, int(zero.cy), 12);
    CHECK(client.right == width && client.bottom == height,
          "client area " + std::to_string(client.right) + " x " + std::to_string(client.bottom) +
              " at " + std::to_string(dpi) + " dpi, not " + std::to_string(width) + " x " +
              std::to_string(height));
    const LONG_PTR style = GetWindowLongPtrW(d.window().window(), GWL_STYLE);
    CHECK((style & WS_THICKFRAME) == 0 && (style & WS_MAXIMIZEBOX) == 0,
          "the frame neither sizes nor maximises");
    CHECK((style & WS_MINIMIZEBOX) != 0 && (style & WS_SYSMENU) != 0,
          "the frame has the system menu and minimise");
    for (const TControlDef& def : main_form_def.controls) {
        HWND handle = d.field(def.name).handle();
        RECT room;
        GetClientRect(handle, &room);
        const std::u16string wide_caption = from_utf8(def.caption);
        if (*def.widest != '\0') {
            RECT inside;
            SendMessageW(handle, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&inside));
            const std::u16string widest = from_utf8(def.widest);
            const int need = text_width(handle, std::wstring(widest.begin(), widest.end()));
            CHECK(need <= inside.right - inside.left,
                  std::string(def.name) + " shows " + def.widest + " (" + std::to_string(need) +
                      " px) in " + std::to_string(inside.right - inside.left) + " px");
        } else if (!wide_caption.empty()) {
            int box = 0;
            if (def.kind == TControlKind::RadioButton)
                box = GetSystemMetrics(SM_CXMENUCHECK) + GetSystemMetrics(SM_CXEDGE) * 2;
            if (def.kind == TControlKind::Button)
                box = GetSystemMetrics(SM_CXEDGE) * 4;
            const int need =
                text_width(handle, std::wstring(wide_caption.begin(), wide_caption.end()));
            CHECK(need + box <= room.right, std::string(def.name) + "'s caption needs " +
                                                std::to_string(need + box) + " px, has " +
                                                std::to_string(room.right));
        }
    }
}

} // namespace

int main() {
    const char* dpi_text = std::getenv("ZUMAT_TEST_DPI");
    const int dpi = dpi_text != nullptr ? std::atoi(dpi_text) : 96;
    TWindowDriver driver;
    const auto run = [&driver](const char* name, void (*group)(TWindowDriver&)) {
        std::printf("-- %s\n", name);
        std::fflush(stdout);
        group(driver);
    };
    std::printf("-- size and whole texts at %d dpi\n", dpi);
    size_and_whole_texts(driver, dpi);
    run("text centred in the framed fields", text_centred_in_framed_fields);
    if (dpi == 96) { // the behaviour once; the other DPIs check the layout
        run("typing in the address row", typing_in_the_address_row);
        run("typing in the number fields", typing_in_the_number_fields);
        run("Enter and the default button", enter_and_the_default_button);
        run("tab order and radio buttons", tab_order_and_radio_buttons);
        run("the edit commands' keys", the_edit_commands_keys);
        run("surrogate pairs", surrogate_pairs);
        run("the context menu", context_menu);
        run("colours per mode", colours_per_mode);
    }
    // What a screen reader does first: ask a field for its accessible object. The names
    // are given then (Wine 8 only stubs IAccPropServices: not taken there).
    SendMessageW(driver.field("ipaddr1").handle(), WM_GETOBJECT, 0, OBJID_CLIENT);
    const HRESULT names = driver.window().accessible_names_result();
    std::printf("accessible names by IAccPropServices: %s (0x%08lx)\n",
                SUCCEEDED(names) ? "set" : "not taken", static_cast<unsigned long>(names));
    std::printf("%d failures\n", failures());
    return failures() == 0 ? 0 : 1;
}
