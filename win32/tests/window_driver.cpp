// SPDX-License-Identifier: MIT
#include "window_driver.h"

#include "text.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Shared by check, which raises it once for each failed condition, and failures, which reads it.
// The std::exit paths below leave it alone and end the process themselves.
int failure_count = 0;

INPUT key_input(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = WORD(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    // These keys share scan codes with the numeric keypad or, for VK_APPS, exist only with the
    // extended prefix. Without the flag they would look like keypad keys. The |= keeps a
    // KEYEVENTF_KEYUP already set.
    if (key == VK_APPS || key == VK_INSERT || key == VK_DELETE || key == VK_LEFT ||
        key == VK_RIGHT || key == VK_UP || key == VK_DOWN || key == VK_HOME || key == VK_END)
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    return input;
}

// One SendInput call inserts the whole batch in order, with no other input between its events. An
// empty batch, as from type(""), sends nothing.
void send(std::vector<INPUT>& inputs) {
    if (!inputs.empty())
        SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

} // namespace

int failures() {
    return failure_count;
}

// A failed check is counted and printed but does not stop the test. The flush keeps the line
// visible even if a later step ends the process abruptly.
void check(bool ok, const std::string& what, int line) {
    if (ok)
        return;
    ++failure_count;
    std::printf("FAIL (line %d): %s\n", line, what.c_str());
    std::fflush(stdout);
}

TWindowDriver::TWindowDriver() : window_(GetModuleHandleW(nullptr)) {
    if (!window_.create(SW_SHOWNORMAL)) {
        std::printf("FAIL: the window could not be made\n");
        std::exit(1);
    }
    main_form = &window_.form();
    // SendInput reaches whichever window is in the foreground, so this must come before any
    // simulated key.
    SetForegroundWindow(window_.window());
    settle();
}

// The body runs before window_ is destroyed, so main_form does not outlive the form it points to.
TWindowDriver::~TWindowDriver() {
    main_form = nullptr;
}

// Ends the process on an unknown name, so callers can use the reference without a null test.
TWin32Control& TWindowDriver::field(std::string_view name) {
    TWin32Control* control = window_.control(name);
    if (control == nullptr) {
        std::printf("FAIL: no control named %.*s\n", int(name.size()), name.data());
        std::exit(1);
    }
    return *control;
}

std::string TWindowDriver::text(std::string_view name) {
    return to_utf8(field(name).Text());
}

// GetFocus sees only windows of the calling thread's queue, so call this on the thread that made
// the window.
std::string TWindowDriver::focused() {
    const TWin32Control* control = window_.control_of(GetFocus());
    return control != nullptr ? std::string(control->Name()) : std::string();
}

void TWindowDriver::settle() {
    const DWORD start = GetTickCount();
    DWORD quiet_since = start;
    // The loop ends after 150 ms without a message that counts as work. The unsigned subtraction
    // stays right when the tick count wraps: from 0xFFFFFFF0 to 0x00000010 gives 32 ms.
    while (GetTickCount() - quiet_since < 150) {
        MSG message;
        bool handled = false;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // The 3000 ms mark only turns on tracing, to show what keeps the queue busy; it does
            // not end the loop.
            if (GetTickCount() - start > 3000 && std::getenv("ZUMAT_TEST_TRACE") != nullptr)
                std::printf("  message %04x to %p\n", message.message,
                            static_cast<void*>(message.hwnd));
            window_.process(message);
            // Timers tick on their own (the caret's blink; Wine polls the pointer over a
            // control that tracks it every 10 ms): they are no sign of work left.
            if (message.message != WM_TIMER && message.message != 0x0118) // WM_SYSTIMER
                handled = true;
        }
        if (handled)
            quiet_since = GetTickCount();
        else
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

void TWindowDriver::type(std::string_view text) {
    std::vector<INPUT> inputs;
    for (const char c : text) {
        // The low byte is the virtual key and bit 0 of the high byte is Shift. On a US layout 'A'
        // gives 0x0141, so four events follow: Shift down, A down, A up, Shift up.
        const SHORT scan = VkKeyScanW(wchar_t(static_cast<unsigned char>(c)));
        const WORD vk = LOBYTE(scan);
        const bool shift = (HIBYTE(scan) & 1) != 0;
        if (shift)
            inputs.push_back(key_input(VK_SHIFT, false));
        inputs.push_back(key_input(vk, false));
        inputs.push_back(key_input(vk, true));
        if (shift)
            inputs.push_back(key_input(VK_SHIFT, true));
    }
    send(inputs);
    settle();
}

void TWindowDriver::key(WORD key, std::initializer_list<WORD> held) {
    // The parameter hides the method's name, hence this->. The explicit vector selects the other
    // overload instead of calling this one again.
    this->key(key, std::vector<WORD>(held));
}

void TWindowDriver::type_unicode(char16_t character) {
    std::vector<INPUT> inputs(2);
    for (int i = 0; i < 2; ++i) {
        inputs[std::size_t(i)].type = INPUT_KEYBOARD;
        inputs[std::size_t(i)].ki.wScan = WORD(character);
        // With KEYEVENTF_UNICODE the character travels in wScan and wVk must stay 0, as the zeroed
        // vector leaves it.
        inputs[std::size_t(i)].ki.dwFlags = KEYEVENTF_UNICODE | (i == 1 ? KEYEVENTF_KEYUP : 0);
    }
    send(inputs);
    settle();
}

void TWindowDriver::key(WORD key, const std::vector<WORD>& held) {
    std::vector<INPUT> inputs;
    for (const WORD modifier : held)
        inputs.push_back(key_input(modifier, false));
    inputs.push_back(key_input(key, false));
    inputs.push_back(key_input(key, true));
    for (const WORD modifier : held)
        inputs.push_back(key_input(modifier, true));
    send(inputs);
    settle();
}

void TWindowDriver::keys(std::initializer_list<std::pair<WORD, bool>> presses) {
    std::vector<INPUT> inputs;
    for (const auto& [key, shift] : presses) {
        if (shift)
            inputs.push_back(key_input(VK_SHIFT, false));
        inputs.push_back(key_input(key, false));
        inputs.push_back(key_input(key, true));
        if (shift)
            inputs.push_back(key_input(VK_SHIFT, true));
    }
    send(inputs);
    settle();
}

void TWindowDriver::click(std::string_view name, DWORD down, DWORD up, POINT at) {
    HWND handle = field(name).handle();
    // Only a negative x selects the middle. A client rectangle starts at 0,0, so an 80 by 24
    // control gives 40,12.
    if (at.x < 0) {
        RECT client;
        GetClientRect(handle, &client);
        at = {client.right / 2, client.bottom / 2};
    }
    ClientToScreen(handle, &at);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    std::vector<INPUT> inputs;
    INPUT move{};
    move.type = INPUT_MOUSE;
    // Absolute mouse coordinates run from 0 to 65535 across the primary screen. Half the width is
    // added to round: at width 1920, x 0 gives 0 and x 1919 gives 65535.
    move.mi.dx = LONG((at.x * 65535 + width / 2) / (width - 1));
    move.mi.dy = LONG((at.y * 65535 + height / 2) / (height - 1));
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs.push_back(move);
    INPUT press = move;
    press.mi.dwFlags = down | MOUSEEVENTF_ABSOLUTE;
    inputs.push_back(press);
    // With up as 0 the button stays down after the call, and the caller must send the release.
    if (up != 0) {
        INPUT release = move;
        release.mi.dwFlags = up | MOUSEEVENTF_ABSOLUTE;
        inputs.push_back(release);
    }
    send(inputs);
    settle();
}

void TWindowDriver::reset() {
    Tmain_form& form = window_.form();
    // A text of its own first, so that no undo record of the previous case is left over.
    for (TControl* f : {form.ipaddr1, form.ipaddr2, form.ipaddr3, form.ipaddr4, form.mask1,
                        form.mask2, form.mask3, form.mask4, form.masklen, form.nhosts})
        f->SetText(u"0");
    form.rb_mask->SetChecked();
    form.b_clearClick(nullptr);
    SetForegroundWindow(window_.window());
    settle();
}

void TWindowDriver::set_clipboard(const char16_t* text) {
    if (!OpenClipboard(window_.window()))
        return;
    EmptyClipboard();
    if (text == nullptr) {
        CloseClipboard();
        return;
    }
    set_clipboard(std::u16string_view(text));
}

void TWindowDriver::set_clipboard(std::u16string_view text) {
    if (!OpenClipboard(window_.window()))
        return;
    EmptyClipboard();
    // SetClipboardData needs movable memory, and once it succeeds the system owns the block, so it
    // is not freed here. The extra unit holds the terminator that copy does not write: "abc" takes
    // 8 bytes.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
    auto* chars = static_cast<char16_t*>(GlobalLock(memory));
    text.copy(chars, text.size());
    chars[text.size()] = u'\0';
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

std::u16string TWindowDriver::clipboard() {
    return window_.services().ClipboardText();
}
