// SPDX-License-Identifier: MIT
// The window and its controls, and every event on its way to the window's rules. What the
// system's controls do differently from what the rules expect of a field is put right
// here, where the event passes:
// - a key the rules leave reaches the edit it was typed in, even when a rule moved the
//   focus: each edit's subclass hands it on to that same edit;
// - at the maximum length a typed character is refused with a beep (Wine's edit refuses
//   it silently);
// - every paste goes through the window's paste rule, never the edit's own;
// - the middle button pastes nothing (Wine's edit pastes the X selection there);
// - the caret, Backspace and Delete step over whole characters (Wine's edit splits a
//   surrogate pair);
// - BM_SETCHECK neither unchecks the other radio buttons nor raises a click, and a click
//   makes the checked button a tab stop: selection is done here, and the tab stops
//   cleared after every check.
// - a single-line edit draws its line at the top of its client area, which in a framed
//   field taller than the line (more so the higher the DPI: the frame keeps its width)
//   leaves the text above the middle and out of line with its caption: the framed
//   fields' client area is the line's height, in the middle of the frame, with the rest
//   painted in the field's colour.
#include "win32_form.h"

#include "edit_ex.h"
#include "system_libraries.h"
#include "text.h"

#include <windowsx.h>

#include <algorithm>

#include <imm.h>
#include <initguid.h>
#include <oleacc.h>

namespace {

const wchar_t window_class[] = L"zumat";
constexpr DWORD window_style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr UINT first_control_id = 100;

bool is_high_surrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool is_low_surrogate(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
// Whether a caret at `at` would stand between the two halves of a surrogate pair.
bool splits_pair(const std::u16string& text, int at) {
    return at > 0 && at < int(text.size()) && is_high_surrogate(text[std::size_t(at) - 1]) &&
           is_low_surrogate(text[std::size_t(at)]);
}

std::wstring wide(const char* utf8) {
    const std::u16string text = from_utf8(utf8);
    return {text.begin(), text.end()};
}

bool key_held(int key) {
    return GetKeyState(key) < 0;
}

TShiftState shift_state() {
    return TShiftState((key_held(VK_SHIFT) ? ssShift : 0) | (key_held(VK_CONTROL) ? ssCtrl : 0) |
                       (key_held(VK_MENU) ? ssAlt : 0));
}

HBRUSH brush_of(TColor color) {
    switch (color) {
    case clWhite:
        return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    case clBtnFace:
        return GetSysColorBrush(COLOR_BTNFACE);
    case clWindow:
        break;
    }
    return GetSysColorBrush(COLOR_WINDOW);
}

COLORREF rgb_of(TColor color) {
    switch (color) {
    case clWhite:
        return RGB(255, 255, 255);
    case clBtnFace:
        return GetSysColor(COLOR_BTNFACE);
    case clWindow:
        break;
    }
    return GetSysColor(COLOR_WINDOW);
}

// The window class, the control class and the style bits of a control of the definition.
struct TWindowKind {
    const wchar_t* window_class;
    DWORD style;
    DWORD ex_style;
};

TWindowKind kind_of(const TControlDef& def) {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    if (def.tab_stop)
        style |= WS_TABSTOP;
    if (!def.enabled)
        style |= WS_DISABLED;
    switch (def.kind) {
    case TControlKind::Label:
        return {L"STATIC", style | SS_LEFT | SS_NOPREFIX | (def.on_click ? SS_NOTIFY : 0u), 0};
    case TControlKind::Edit:
    case TControlKind::EditEx: {
        style |= ES_AUTOHSCROLL | (def.read_only ? ES_READONLY : 0u);
        if (def.kind == TControlKind::EditEx)
            style = edit_ex_style(style, def.ex);
        return {L"EDIT", style, def.framed ? DWORD(WS_EX_CLIENTEDGE) : 0u};
    }
    case TControlKind::Button:
        return {L"BUTTON", style | (def.is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0};
    case TControlKind::RadioButton:
        return {L"BUTTON", style | BS_AUTORADIOBUTTON, 0};
    }
    return {L"STATIC", style, 0};
}

// Whether the field's line is put in the middle of its frame: every framed edit but the
// octet rows' frames, which show no text of their own.
bool centres_its_line(const TControlDef& def) {
    return def.framed && def.enabled;
}

// The room inside a framed edit's border, in its window's coordinates.
RECT inside_border(HWND edit) {
    RECT outer;
    GetWindowRect(edit, &outer);
    return {GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE),
            outer.right - outer.left - GetSystemMetrics(SM_CXEDGE),
            outer.bottom - outer.top - GetSystemMetrics(SM_CYEDGE)};
}

// The client area inside a framed edit's border, in its window's coordinates.
RECT client_in_window(HWND edit) {
    RECT outer;
    GetWindowRect(edit, &outer);
    RECT client;
    GetClientRect(edit, &client);
    MapWindowPoints(edit, nullptr, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -outer.left, -outer.top);
    return client;
}

// The height of a line of the edit's text: its font's cell.
int line_height(HWND edit) {
    HDC dc = GetDC(edit);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
    HGDIOBJ before = font != nullptr ? SelectObject(dc, font) : nullptr;
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    if (before != nullptr)
        SelectObject(dc, before);
    ReleaseDC(edit, dc);
    return int(metrics.tmHeight);
}

} // namespace

TWin32Form::TWin32Form(HINSTANCE instance) : instance_(instance) {}

TWin32Form::~TWin32Form() {
    if (window_ != nullptr)
        DestroyWindow(window_);
    form_.reset();
    if (font_.font != nullptr)
        DeleteObject(font_.font);
}

bool TWin32Form::create(int show) {
    choose_dpi_awareness();
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = window_procedure;
    type.hInstance = instance_;
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = window_class;
    type.hIcon = static_cast<HICON>(
        LoadImageW(instance_, L"MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    type.hIconSm = static_cast<HICON>(LoadImageW(instance_, L"MAINICON", IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXSMICON),
                                                 GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    if (!RegisterClassExW(&type) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return false;
    const std::wstring caption = wide(main_form_def.caption);
    window_ = CreateWindowExW(0, window_class, caption.c_str(), window_style, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                              instance_, this);
    if (window_ == nullptr)
        return false;
    services_.set_owner(window_);
    form_ = std::make_unique<Tmain_form>(services_);
    font_ = make_window_font(window_dpi(window_));
    if (!create_controls())
        return false;
    size_frame(window_dpi(window_), nullptr);
    ShowWindow(window_, show);
    form_->created();
    show_default_button();
    UpdateWindow(window_);
    return true;
}

bool TWin32Form::create_controls() {
    const TSubclassFunctions& subclass = subclass_functions();
    if (subclass.set == nullptr)
        return false;
    UINT id = first_control_id;
    for (const TControlDef& def : main_form_def.controls) {
        TWindowKind kind = kind_of(def);
        // One group for the whole window: the radio buttons' selection is made here.
        if (controls_.empty())
            kind.style |= WS_GROUP;
        // At its place and size for the DPI from the start: moving 23 controls afterwards
        // costs about a millisecond each under Wine.
        HWND handle = CreateWindowExW(kind.ex_style, kind.window_class, wide(def.caption).c_str(),
                                      kind.style, font_.scaled(def.left), font_.scaled(def.top),
                                      font_.scaled(def.width), font_.scaled(def.height), window_,
                                      reinterpret_cast<HMENU>(UINT_PTR(id++)), instance_, nullptr);
        if (handle == nullptr)
            return false;
        auto control = std::make_unique<TWin32Control>(def, handle, *this);
        if (control->is_edit()) {
            if (def.max_length > 0)
                SendMessageW(handle, EM_LIMITTEXT, WPARAM(def.max_length), 0);
            subclass.set(handle, edit_procedure, 1, reinterpret_cast<DWORD_PTR>(this));
            // No input method in any field: digits and addresses only.
            ImmAssociateContextEx(handle, nullptr, 0);
        }
        if (def.kind == TControlKind::RadioButton && def.checked)
            SendMessageW(handle, BM_SETCHECK, BST_CHECKED, 0);
        form_.get()->*def.member = control.get();
        controls_.push_back(std::move(control));
        // Once its messages find it among the controls: nothing is shown yet.
        apply_font(*controls_.back(), false);
    }
    // The octet rows' frames under the fields they hold (the only controls that overlap).
    for (const auto& control : controls_) {
        if (control->is_edit() && !control->def().enabled)
            SetWindowPos(control->handle(), HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    std::vector<std::pair<int, TWin32Control*>> order;
    for (const auto& control : controls_) {
        if (control->def().tab_position >= 0)
            order.emplace_back(control->def().tab_position, control.get());
    }
    std::sort(order.begin(), order.end());
    for (const auto& [position, control] : order)
        focus_order_.push_back(control);
    return true;
}

// Every control at its place and size for a new DPI, in the font for it, and the window's
// frame around a client area of the definition's size.
void TWin32Form::layout(UINT dpi, const RECT* suggested) {
    const TWindowFont old = font_;
    font_ = make_window_font(dpi);
    for (const auto& control : controls_) {
        const TControlDef& def = control->def();
        SetWindowPos(control->handle(), nullptr, font_.scaled(def.left), font_.scaled(def.top),
                     font_.scaled(def.width), font_.scaled(def.height),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        apply_font(*control, true);
    }
    if (old.font != nullptr)
        DeleteObject(old.font);
    size_frame(dpi, suggested);
}

// The control in the window's font, its widest value fitted, a framed field's line in the
// middle of its frame for that font.
void TWin32Form::apply_font(TWin32Control& control, bool redraw) {
    const TControlDef& def = control.def();
    SendMessageW(control.handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.font), redraw);
    control.set_own_font(nullptr);
    if (*def.widest != '\0')
        fit_widest(control, wide(def.widest));
    if (control.is_edit() && centres_its_line(def)) // its line's height in this font
        SetWindowPos(control.handle(), nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window's frame around a client area of the definition's size at the DPI, at the
// place suggested or where it is.
void TWin32Form::size_frame(UINT dpi, const RECT* suggested) {
    RECT frame{0, 0, font_.scaled(main_form_def.client_width),
               font_.scaled(main_form_def.client_height)};
    using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjust_for_dpi = reinterpret_cast<AdjustForDpi>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    if (adjust_for_dpi != nullptr)
        adjust_for_dpi(&frame, window_style, FALSE, 0, dpi);
    else
        AdjustWindowRectEx(&frame, window_style, FALSE, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    if (suggested != nullptr)
        SetWindowPos(window_, nullptr, suggested->left, suggested->top, width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(window_, nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A field shows its widest value whole: with no margins beside its text if that is not so
// with them, then, if need be, in the window's face made narrower until it is (the
// definition's widths are for ＭＳ Ｐゴシック; a stand-in face may have wider digits).
void TWin32Form::fit_widest(TWin32Control& field, const std::wstring& widest) {
    HWND handle = field.handle();
    const auto room = [handle] {
        RECT inside;
        SendMessageW(handle, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&inside));
        return inside.right - inside.left;
    };
    const auto need = [handle, &widest](HFONT font) {
        HDC dc = GetDC(handle);
        HGDIOBJ before = SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32W(dc, widest.c_str(), int(widest.size()), &size);
        SelectObject(dc, before);
        ReleaseDC(handle, dc);
        return int(size.cx);
    };
    if (need(font_.font) <= room())
        return;
    SendMessageW(handle, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
    if (need(font_.font) <= room())
        return;
    LOGFONTW narrower{};
    GetObjectW(font_.font, sizeof narrower, &narrower);
    TEXTMETRICW metrics{};
    HDC dc = GetDC(handle);
    HGDIOBJ before = SelectObject(dc, font_.font);
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, before);
    ReleaseDC(handle, dc);
    for (LONG width = metrics.tmAveCharWidth - 1; width > 0; --width) {
        narrower.lfWidth = width;
        HFONT font = CreateFontIndirectW(&narrower);
        if (font == nullptr)
            return;
        field.set_own_font(font);
        SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        SendMessageW(handle, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
        if (need(font) <= room())
            return;
    }
}

TWin32Control* TWin32Form::control(std::string_view name) const {
    for (const auto& control : controls_) {
        if (control->Name() == name)
            return control.get();
    }
    return nullptr;
}

TWin32Control* TWin32Form::control_of(HWND handle) const {
    for (const auto& control : controls_) {
        if (control->handle() == handle)
            return control.get();
    }
    return nullptr;
}

void TWin32Form::select_radio(TWin32Control& radio) {
    const bool was = radio.selected();
    for (const auto& control : controls_) {
        if (control->def().kind != TControlKind::RadioButton)
            continue;
        const bool on = control.get() == &radio;
        control->set_selected(on);
        SendMessageW(control->handle(), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
        control->SetTabStop(false); // a check makes the button a tab stop
    }
    if (!was)
        form_->clicked(&radio);
}

// --- The message loop and the window's keys --------------------------------------------

void TWin32Form::process(MSG& message) {
    if (!window_key(message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    show_default_button();
}

int TWin32Form::run() {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        process(message);
    return int(message.wParam);
}

// Tab and Shift+Tab, Enter, and the edit commands' keys, before any control sees them: a
// key taken here never reaches a field, nor does its character.
bool TWin32Form::window_key(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)
        return false;
    if (message.hwnd != window_ && !IsChild(window_, message.hwnd))
        return false;
    const bool shift = key_held(VK_SHIFT);
    const bool ctrl = key_held(VK_CONTROL);
    const bool alt = key_held(VK_MENU);
    switch (message.wParam) {
    case VK_TAB:
        if (ctrl || alt)
            return false;
        tab(!shift);
        return true;
    case VK_RETURN:
        form_->enter_pressed(shift_state());
        return true;
    default:
        break;
    }
    const int shortcut = shortcut_of(int(message.wParam), shift, ctrl, alt);
    if (shortcut == 0)
        return false;
    return form_->shortcut(control_of(GetFocus()), shortcut);
}

void TWin32Form::tab(bool forward) {
    const auto n = std::ptrdiff_t(focus_order_.size());
    if (n == 0)
        return;
    const auto it = std::find(focus_order_.begin(), focus_order_.end(), control_of(GetFocus()));
    const std::ptrdiff_t start = it != focus_order_.end() ? it - focus_order_.begin()
                                 : forward                ? -1
                                                          : n;
    for (std::ptrdiff_t step = 1; step <= n; ++step) {
        const std::ptrdiff_t i = ((start + (forward ? step : -step)) % n + n) % n;
        TWin32Control* candidate = focus_order_[std::size_t(i)];
        if ((GetWindowLongPtrW(candidate->handle(), GWL_STYLE) & WS_TABSTOP) != 0 &&
            candidate->CanFocus()) {
            candidate->SetFocus();
            return;
        }
    }
}

// The push button that Enter presses shows the default button's border: Clear while it
// has the focus, Calculate otherwise.
void TWin32Form::show_default_button() {
    const TWin32Control* clear = control_of(GetFocus());
    const TControlDef* def = nullptr;
    for (const auto& control : controls_) {
        if (control->def().is_default)
            def = &control->def();
    }
    if (def == nullptr)
        return;
    const TWin32Control* shown =
        clear != nullptr && clear->def().kind == TControlKind::Button ? clear : control(def->name);
    if (shown == nullptr || shown->handle() == shown_default_)
        return;
    if (shown_default_ != nullptr)
        SendMessageW(shown_default_, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    SendMessageW(shown->handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    shown_default_ = shown->handle();
}

// --- The window ----------------------------------------------------------------------------

LRESULT CALLBACK TWin32Form::window_procedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TWin32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr || self->window_ != window)
        return DefWindowProcW(window, message, wparam, lparam);
    return self->on_message(message, wparam, lparam);
}

LRESULT TWin32Form::on_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_COMMAND:
        if (lparam != 0)
            on_command(reinterpret_cast<HWND>(lparam), HIWORD(wparam));
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: // a read-only or disabled edit asks with this one
    case WM_CTLCOLORBTN:
        return on_control_color(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_ACTIVATE:
        // The focus leaves with the window and comes back to the same control.
        if (LOWORD(wparam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus != nullptr && IsChild(window_, focus))
                focus_before_deactivation_ = focus;
            return 0;
        }
        if (focus_before_deactivation_ != nullptr && IsWindow(focus_before_deactivation_)) {
            ::SetFocus(focus_before_deactivation_);
            return 0;
        }
        break;
    case WM_PAINT:
        if (!painted_) {
            PAINTSTRUCT paint;
            BeginPaint(window_, &paint);
            EndPaint(window_, &paint);
            painted_ = true;
            if (after_first_paint != nullptr)
                after_first_paint(window_);
            return 0;
        }
        break;
    case WM_GETOBJECT:
        name_fields();
        break;
    case WM_DPICHANGED:
        layout(HIWORD(wparam), reinterpret_cast<const RECT*>(lparam));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wparam, lparam);
}

void TWin32Form::on_command(HWND from, UINT code) {
    TWin32Control* control = control_of(from);
    if (control == nullptr)
        return;
    switch (control->def().kind) {
    case TControlKind::Edit:
    case TControlKind::EditEx:
        if (code == EN_CHANGE && !control->writing_same_text())
            form_->changed(control);
        return;
    case TControlKind::RadioButton:
        if (code == BN_CLICKED)
            select_radio(*control);
        return;
    case TControlKind::Button:
    case TControlKind::Label: // STN_CLICKED is BN_CLICKED's code
        if (code == BN_CLICKED)
            form_->clicked(control);
        return;
    }
}

LRESULT TWin32Form::on_control_color(HDC dc, HWND from) {
    const TWin32Control* control = control_of(from);
    if (control == nullptr || !control->is_edit()) {
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    SetBkColor(dc, rgb_of(control->color()));
    SetTextColor(dc, GetSysColor(IsWindowEnabled(from) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    return reinterpret_cast<LRESULT>(brush_of(control->color()));
}

// The context menu over a field that carries it, at the pointer, or at the field's
// top-left corner when a key asked for it. The field takes the focus first (a right press
// leaves it where it was; the release gives it), then the commands are worked out for it.
void TWin32Form::show_menu(TWin32Control& field, LPARAM where) {
    if (!Tmain_form::has_menu(&field))
        return;
    if (!field.Focused())
        field.SetFocus();
    form_->menu_opening(&field);
    POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
    if (at.x == -1 && at.y == -1) {
        at = {0, 0};
        ClientToScreen(field.handle(), &at);
    }
    const int chosen = int(TrackPopupMenu(services_.menu(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x,
                                          at.y, 0, window_, nullptr));
    if (chosen > 0)
        form_->menu_item_chosen(chosen - 1);
}

// The screen readers' names and descriptions of the fields, by dynamic annotation: an
// edit would otherwise take its name from the caption before it in the z-order, and most
// fields have none of their own. Done when an accessibility client first asks a window of
// ours for its accessible object (WM_GETOBJECT), before the system makes it: COM and oleacc
// are loaded only for a program that asks.
void TWin32Form::name_fields() {
    if (names_given_)
        return;
    names_given_ = true;
    using Initialize = HRESULT(WINAPI*)(LPVOID, DWORD);
    using CreateInstance = HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);
    const auto initialize = system_function<Initialize>(L"ole32.dll", "CoInitializeEx");
    const auto create = system_function<CreateInstance>(L"ole32.dll", "CoCreateInstance");
    if (initialize == nullptr || create == nullptr ||
        FAILED(initialize(nullptr, COINIT_APARTMENTTHREADED)))
        return;
    IAccPropServices* names = nullptr;
    if (FAILED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                      reinterpret_cast<void**>(&names))))
        return;
    for (const auto& control : controls_) {
        const TControlDef& def = control->def();
        if (*def.accessible_name != '\0')
            accessible_names_result_ =
                names->SetHwndPropStr(control->handle(), DWORD(OBJID_CLIENT), CHILDID_SELF,
                                      PROPID_ACC_NAME, wide(def.accessible_name).c_str());
        if (*def.description != '\0')
            names->SetHwndPropStr(control->handle(), DWORD(OBJID_CLIENT), CHILDID_SELF,
                                  PROPID_ACC_DESCRIPTION, wide(def.description).c_str());
    }
    names->Release();
}

// --- The edit fields ------------------------------------------------------------------

LRESULT CALLBACK TWin32Form::edit_procedure(HWND handle, UINT message, WPARAM wparam, LPARAM lparam,
                                            UINT_PTR, DWORD_PTR self_data) {
    auto* self = reinterpret_cast<TWin32Form*>(self_data);
    const TSubclassFunctions& subclass = subclass_functions();
    if (message == WM_NCDESTROY) {
        subclass.remove(handle, edit_procedure, 1);
        return subclass.call_next(handle, message, wparam, lparam);
    }
    TWin32Control* edit = self->control_of(handle);
    if (edit == nullptr)
        return subclass.call_next(handle, message, wparam, lparam);
    return self->on_edit_message(*edit, message, wparam, lparam);
}

LRESULT TWin32Form::on_edit_message(TWin32Control& edit, UINT message, WPARAM wparam,
                                    LPARAM lparam) {
    const TSubclassFunctions& subclass = subclass_functions();
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return on_edit_key(edit, message, wparam, lparam);
    case WM_CHAR:
        return on_edit_char(edit, wparam, lparam);
    case WM_PASTE: // from any source: the window's paste rule
        paste_into(edit, services_);
        return 0;
    case WM_CONTEXTMENU:
        show_menu(edit, lparam);
        return 0;
    case WM_GETOBJECT:
        name_fields();
        break;
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
    case WM_NCHITTEST:
        if (centres_its_line(edit.def()))
            return on_edit_frame(edit, message, wparam, lparam);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
        return on_edit_mouse(edit, message, wparam, lparam);
    default:
        break;
    }
    return subclass.call_next(edit.handle(), message, wparam, lparam);
}

// A framed field's client area the height of its line, in the middle of its frame: the
// room above and below it is the frame's, painted in the field's colour and answering
// the pointer as the field does.
LRESULT TWin32Form::on_edit_frame(TWin32Control& edit, UINT message, WPARAM wparam, LPARAM lparam) {
    HWND handle = edit.handle();
    const LRESULT result = subclass_functions().call_next(handle, message, wparam, lparam);
    switch (message) {
    case WM_NCCALCSIZE: {
        // The client rectangle comes first in both forms of the message.
        auto* client = reinterpret_cast<RECT*>(lparam);
        const int spare = (client->bottom - client->top) - line_height(handle);
        if (spare > 1) {
            client->top += spare / 2;
            client->bottom -= spare - spare / 2;
        }
        return result;
    }
    case WM_NCPAINT: {
        const RECT room = inside_border(handle);
        const RECT client = client_in_window(handle);
        HDC dc = GetWindowDC(handle);
        const auto brush = reinterpret_cast<HBRUSH>(on_control_color(dc, handle));
        const RECT above{room.left, room.top, room.right, client.top};
        const RECT below{room.left, client.bottom, room.right, room.bottom};
        FillRect(dc, &above, brush);
        FillRect(dc, &below, brush);
        ReleaseDC(handle, dc);
        return result;
    }
    case WM_NCHITTEST: {
        if (result == HTCLIENT)
            return result;
        RECT outer;
        GetWindowRect(handle, &outer);
        RECT room = inside_border(handle);
        OffsetRect(&room, outer.left, outer.top);
        const POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        return PtInRect(&room, at) ? LRESULT{HTCLIENT} : result;
    }
    default:
        return result;
    }
}

LRESULT TWin32Form::on_edit_key(TWin32Control& edit, UINT message, WPARAM wparam, LPARAM lparam) {
    auto key = std::uint16_t(wparam);
    drop_delete_char_ = false;
    form_->key_down(&edit, key);
    if (key == 0)
        return 0; // dropped by the rules
    if (message == WM_KEYDOWN && key == VK_BACK && key_held(VK_CONTROL) && !key_held(VK_MENU)) {
        // Ctrl+Backspace types the character DEL on Windows; Wine's edit deletes a word
        // instead. The character goes through the rules here, and the one Windows may still
        // send is dropped.
        on_edit_char(edit, 0x7F, lparam);
        drop_delete_char_ = true;
        return 0;
    }
    const bool plain = message == WM_KEYDOWN && !key_held(VK_SHIFT) && !key_held(VK_CONTROL);
    if (plain && key == VK_DELETE && edit.SelLength() == 0) {
        const int at = edit.SelStart();
        if (splits_pair(edit.Text(), at + 1)) // Delete takes the whole pair
            SendMessageW(edit.handle(), EM_SETSEL, WPARAM(at), LPARAM(at + 2));
    }
    // To the edit it was pressed in, wherever the focus is now.
    const LRESULT result = subclass_functions().call_next(edit.handle(), message, wparam, lparam);
    if (plain && (key == VK_LEFT || key == VK_RIGHT) && edit.SelLength() == 0) {
        const int at = edit.SelStart();
        if (splits_pair(edit.Text(), at))
            edit.SetCaret(key == VK_LEFT ? at - 1 : at + 1);
    }
    return result;
}

LRESULT TWin32Form::on_edit_char(TWin32Control& edit, WPARAM wparam, LPARAM lparam) {
    const auto typed = wchar_t(wparam);
    const TSubclassFunctions& subclass = subclass_functions();
    if (typed == 0x7F && drop_delete_char_) {
        drop_delete_char_ = false;
        return 0;
    }
    // The second half of a character whose first half was taken or refused goes the same
    // way, without being asked about again.
    if (is_low_surrogate(typed) && pending_low_surrogate_ != TPendingHalf::none) {
        const bool take = pending_low_surrogate_ == TPendingHalf::take;
        pending_low_surrogate_ = TPendingHalf::none;
        return take ? subclass.call_next(edit.handle(), WM_CHAR, wparam, lparam) : 0;
    }
    pending_low_surrogate_ = TPendingHalf::none;
    const auto refuse = [&] {
        if (is_high_surrogate(typed))
            pending_low_surrogate_ = TPendingHalf::drop;
        return LRESULT{0};
    };
    // The rules see one byte: an ASCII character as it is, anything else as '?'.
    char key = typed < 0x80 ? char(typed) : '?';
    form_->key_press(&edit, key);
    if (key == 0)
        return refuse();
    const TControlDef& def = edit.def();
    if (def.kind == TControlKind::EditEx && def.on_key_press == nullptr &&
        !edit_ex_accepts(def.ex, key))
        return refuse(); // digits only, where no rule of the field's own filters them
    const bool printable = typed >= 0x20 && typed != 0x7F;
    if (printable && def.max_length > 0 && !edit.ReadOnly()) {
        const int after =
            int(edit.Text().size()) - edit.SelLength() + (is_high_surrogate(typed) ? 2 : 1);
        if (after > def.max_length) {
            services_.Beep(); // the edit refuses it silently under Wine
            return refuse();
        }
    }
    if (typed == L'\b' && edit.SelLength() == 0) {
        const int at = edit.SelStart();
        if (splits_pair(edit.Text(), at - 1)) // Backspace takes the whole pair
            SendMessageW(edit.handle(), EM_SETSEL, WPARAM(at - 2), LPARAM(at));
    }
    if (is_high_surrogate(typed))
        pending_low_surrogate_ = TPendingHalf::take;
    return subclass.call_next(edit.handle(), WM_CHAR, wparam, lparam);
}

LRESULT TWin32Form::on_edit_mouse(TWin32Control& edit, UINT message, WPARAM wparam, LPARAM lparam) {
    const auto shift =
        TShiftState(((wparam & MK_SHIFT) != 0 ? ssShift : 0) |
                    ((wparam & MK_CONTROL) != 0 ? ssCtrl : 0) | (key_held(VK_MENU) ? ssAlt : 0));
    const int x = GET_X_LPARAM(lparam);
    const int y = GET_Y_LPARAM(lparam);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const LRESULT result =
            subclass_functions().call_next(edit.handle(), message, wparam, lparam);
        form_->mouse_down(&edit, mbLeft, shift, x, y);
        return result;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        // The press leaves the focus where it is.
        form_->mouse_down(&edit, mbRight, shift, x, y);
        return 0;
    case WM_RBUTTONUP: {
        POINT at{x, y};
        ClientToScreen(edit.handle(), &at);
        show_menu(edit, MAKELPARAM(at.x, at.y));
        return 0;
    }
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        form_->mouse_down(&edit, mbMiddle, shift, x, y);
        return 0; // no paste: the system's edit has none on this button
    default:
        return 0;
    }
}
