/*
 * Turns the messages of one native window into calls on the Form shown in it, paints that form and
 * closes its window. Constructors enter the object in a list of live windows before creating or
 * attaching the native window, and the destructor takes it out again. handle_message sorts
 * messages to the pointer, text, closing and paint helpers, which call form_; since such a call
 * can delete the form and this object, it asks is_live before going on. Closing is a posted
 * WM_FORM_CLOSED, on which filter_modal_message ends a modal loop. That function also joins keys
 * and characters into WM_FORM_KEY, except on a smartphone.
 */
#include "ui/form_window.h"

#include "ui/form.h"
#include "ui/key_code.h"
#include "ui/menu_manager.h"
#include "ui/private_messages.h"

#include "skin/application.h"
#include "skin/canvas.h"
#include "skin/geometry.h"
#include "skin/hdc_selector.h"
#include "skin/platform_kind.h"

#include "runtime/log.h"
#include "runtime/registry_path.h"

#include "platform/framework/resource_loaders.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/module_file_name.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/painting.h"
#include "platform/user/shell.h"
#include "platform/user/windows.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The list does not own its entries. It serves to find a FormWindow by its handle and to tell
// whether a pointer still leads to one.
std::vector<FormWindow*>& live_form_windows()
{
    static std::vector<FormWindow*> windows;
    return windows;
}

// Compares addresses without following the pointer, so it may be asked about an object that has
// been deleted.
bool is_live(const FormWindow* window)
{
    const auto& windows = live_form_windows();
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

Point point_of(LPARAM lParam)
{
    // The halves are read as signed, because with the capture held the stylus can be left of or
    // above the client area: a low word of 0xFFFB is -5, not 65531.
    return Point{static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam))};
}

HINSTANCE module_instance()
{
    Application* application = Application::instance();
    return application != nullptr ? application->hinstance() : GetModuleHandleW(nullptr);
}

String class_name()
{
    Application* application = Application::instance();
    return application != nullptr ? application->class_name() : String(u"TrovikClass_");
}

LRESULT default_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

// A window handle as the log writes it: a decimal number.
std::string decimal(HWND window) { return std::to_string(reinterpret_cast<std::uintptr_t>(window)); }

// A smartphone's focus messages are only logged, with where the focus
// comes from or goes to.
void log_focus_change(const char* message, const char* other_name, HWND own, HWND other, const char* towards)
{
    // With no other window the parent is null too, and the line then says "another app".
    const HWND other_parent = other != nullptr ? GetParent(other) : nullptr;
    std::string line = std::string(message) + " hwnd=" + decimal(own) + " " + other_name + "=" + decimal(other) +
                       " par=" + decimal(other_parent) + "\n";
    line += std::string(message) + (other_parent == own ? " " + std::string(towards) + " us\n"
                                                        : " " + std::string(towards) + " another app\n");
    get_log() << line.c_str();
}

// The most text another program may hand over with WM_COPYDATA (a command
// line); more is refused rather than copied.
constexpr DWORD max_copy_data_bytes = 64 * 1024;
// The same for an input method's result.
constexpr LONG max_input_method_bytes = 4 * 1024;

} // namespace

// Read once for each FormWindow as it is built, so a changed setting shows in windows made later.
// A value that cannot be read counts as off, which selects the back buffer.
bool read_flicker_setting()
{
    std::uint32_t value = 0;
    if (!registry_read_dword(u"HKEY_CURRENT_USER\\Software\\TARQ", u"Flicker", value))
        return false;
    return value != 0;
}

void register_form_window_class()
{
    // Kept in a local because lpszClassName points into it until RegisterClassW returns.
    const String name = class_name();
    WNDCLASSW window_class{};
    // Without CS_DBLCLKS no WM_LBUTTONDBLCLK would arrive, and pointer_down would not learn of
    // double clicks.
    window_class.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = &default_procedure;
    window_class.hInstance = module_instance();
    window_class.hIcon = LoadIconW(window_class.hInstance, MAKEINTRESOURCE(116));
    window_class.lpszClassName = name.c_str();
    RegisterClassW(&window_class); // a class already registered serves as it is
}

// Construction ------------------------------------------------------------

FormWindow::FormWindow(Form* parent, bool combo, bool visible)
    : menu_manager_(make_form_menu_manager()), flicker_(read_flicker_setting()), combo_(combo)
{
    live_form_windows().push_back(this);
    create_window(parent != nullptr ? parent->hwnd() : nullptr, visible);
}

FormWindow::FormWindow(bool combo, HWND owner, bool visible)
    : menu_manager_(make_form_menu_manager()), flicker_(read_flicker_setting()), combo_(combo)
{
    live_form_windows().push_back(this);
    create_window(owner, visible);
}

// Takes over a window made elsewhere: the destructor destroys it just like one made here.
FormWindow::FormWindow(HWND existing, bool combo)
    : menu_manager_(make_form_menu_manager()), flicker_(read_flicker_setting()), combo_(combo)
{
    live_form_windows().push_back(this);
    attach(existing);
}

FormWindow* FormWindow::create_owned(HWND owner, bool visible) { return new FormWindow(false, owner, visible); }

void FormWindow::create_window(HWND owner, bool visible)
{
    register_form_window_class();
    // An owned window is a bare popup. One without an owner gets a system menu, except on a
    // smartphone, where it stays a plain overlapped window.
    DWORD style = owner != nullptr ? WS_POPUP : (is_smartphone() ? 0 : WS_SYSMENU);
    if (visible)
        style |= WS_VISIBLE;
    style |= WS_CLIPCHILDREN;
    const String name = class_name();
    HWND made = CreateWindowExW(0, name.c_str(), u"Loading...", style, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, owner,
                                nullptr, module_instance(), nullptr);
    // Runs before attach(), so this first paint goes to the class's default procedure and not to
    // paint().
    UpdateWindow(made);
    attach(made);
}

FormWindow::~FormWindow()
{
    // The handle is fetched before detaching, and detaching comes before DestroyWindow, so that
    // the messages of destruction do not run form code on an object already being torn down.
    HWND made = window();
    detach();
    if (made != nullptr)
        DestroyWindow(made);
    drop_back_buffer();
    std::erase(live_form_windows(), this);
}

FormWindow* FormWindow::of(HWND window)
{
    for (FormWindow* form_window : live_form_windows()) {
        // The null test matters: a FormWindow is listed before its window exists, and a null
        // handle would otherwise match it.
        if (form_window->window() == window && window != nullptr)
            return form_window;
    }
    return nullptr;
}

// paint_back_buffer makes a bitmap only when there is none, so dropping it is how one of a new
// client size comes about. The next paint then draws the whole form again.
void FormWindow::drop_back_buffer()
{
    if (back_buffer_ != nullptr)
        DeleteObject(back_buffer_);
    back_buffer_ = nullptr;
}

// Showing -----------------------------------------------------------------

void FormWindow::show_no_activate()
{
    if (form_ != nullptr)
        form_->invalidate(Point{0, 0}, form_->get_size());
    ShowWindow(window(), SW_SHOWNOACTIVATE);
}

namespace {

struct OwnedSearch {
    HWND owner;
    HWND found;
};

// Callback for EnumWindows: returning FALSE stops the search at the first match. GetParent gives
// the owner for an owned popup, which is how dialogs are found.
BOOL find_enabled_owned(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<OwnedSearch*>(parameter);
    if (GetParent(window) == search->owner && IsWindowEnabled(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

// A disabled window usually has a modal dialog over it, so the enabled window it owns is brought
// forward in its place. If there is none, nothing happens.
void FormWindow::bring_to_front()
{
    if (IsWindowEnabled(window())) {
        SetForegroundWindow(window());
        return;
    }
    OwnedSearch search{window(), nullptr};
    EnumWindows(&find_enabled_owned, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr)
        SetForegroundWindow(search.found);
}

// Pointer -----------------------------------------------------------------

void FormWindow::pointer_down(Point point, int button, bool double_click)
{
    // Buttons are 0 for primary, 1 for secondary and 2 for hold, and they index pressed_ and
    // double_click_.
    if (button < 0 || button > 2)
        return;
    // The first button down takes the capture, so that the release arrives even outside the
    // window. A combo is left out because it already holds the capture from its construction.
    if (!pressed_[0] && !pressed_[1] && !pressed_[2] && !combo_)
        SetCapture(window());
    // Until a real release sets it, a capture lost to another window reports the buttons as
    // released at (-1, -1), which lies outside the form.
    release_position_ = Point{-1, -1};
    pressed_[button] = true;
    double_click_[button] = double_click;
    if (combo_) {
        POINT screen{point.x, point.y};
        ClientToScreen(window(), &screen);
        RECT rect{};
        GetWindowRect(window(), &rect);
        // The right and bottom edges are outside: with a rectangle from 10 to 50, x = 49 is still
        // a press in the form and x = 50 closes it. The closing press is not handed to the form.
        if (screen.x < rect.left || screen.y < rect.top || screen.x >= rect.right || screen.y >= rect.bottom) {
            if (form_ != nullptr)
                form_->close();
            return;
        }
    }
    if (form_ == nullptr)
        return;
    const int flags = double_click ? 1 : 0;
    switch (button) {
    case 0: form_->primary_down(point, flags); break;
    case 1: form_->secondary_down(point, flags); break;
    default: form_->hold_down(point, flags); break;
    }
}

void FormWindow::pointer_up(Point point, int button)
{
    if (button < 0 || button > 2)
        return;
    if (!combo_) {
        // Set before ReleaseCapture, which sends WM_CAPTURECHANGED at once. For a lone button
        // released at (12, 7), capture_changed therefore calls the form's up handler with (12, 7)
        // and clears pressed_, and the test further down then returns. The rest of this method
        // serves combos and releases made while another button is still down.
        release_position_ = point;
        bool others = false;
        for (int b = 0; b < 3; ++b)
            others = others || (b != button && pressed_[b]);
        if (!others)
            ReleaseCapture();
    }
    if (!pressed_[button] || form_ == nullptr)
        return;
    pressed_[button] = false;
    const int flags = double_click_[button] ? 1 : 0;
    switch (button) {
    case 0: form_->primary_up(point, flags); break;
    case 1: form_->secondary_up(point, flags); break;
    default: form_->hold_up(point, flags); break;
    }
}

void FormWindow::capture_changed(HWND taking)
{
    get_log() << "WM_CAPTURECHANGED\n";
    for (int button = 0; button < 3 && form_ != nullptr; ++button) {
        if (!pressed_[button])
            continue;
        // Cleared before the form is called, so that a further capture change during the handler
        // does not release the same button twice.
        pressed_[button] = false;
        const int flags = double_click_[button] ? 1 : 0;
        switch (button) {
        case 0: form_->primary_up(release_position_, flags); break;
        case 1: form_->secondary_up(release_position_, flags); break;
        default: form_->hold_up(release_position_, flags); break;
        }
    }
    // A combo lives only as long as its capture. A change that names this same window is no loss
    // and leaves it open.
    if (combo_ && taking != window()) {
        get_log() << "ComboForm WM_CLOSE sent\n";
        SendMessageW(window(), WM_CLOSE, 0, 0);
    }
}

// Closing -----------------------------------------------------------------

void FormWindow::close()
{
    NarrowString line;
    line += std::to_string(GetTickCount());
    line += " WM_CLOSE received\n";
    get_log() << line.c_str();
    // A combo closes without asking can_close and is not hidden here; the focus goes back to the
    // parent form.
    if (combo_) {
        Form* parent = form_ != nullptr ? form_->parent() : nullptr;
        SetFocus(parent != nullptr ? parent->hwnd() : nullptr);
        PostMessageW(window(), WM_FORM_CLOSED, 0, 0);
        return;
    }
    if (form_ == nullptr || !form_->can_close())
        return;
    // Posted, not sent: the modal loop has to take this message from the queue to end, and
    // handlers now running can finish before the form reacts to it.
    PostMessageW(window(), WM_FORM_CLOSED, 0, 0);
    // The first owner that shows takes over; a hidden owner (the hidden
    // parent of a dialog) would leave nothing active.
    HWND owner = GetParent(window());
    while (owner != nullptr && !IsWindowVisible(owner))
        owner = GetParent(owner);
    if (owner != nullptr)
        SetForegroundWindow(owner);
    // Hidden after the owner has come to the front; the other way round, the system would pick the
    // next active window itself.
    ShowWindow(window(), SW_HIDE);
}

// Text from outside -------------------------------------------------------

void FormWindow::ime_composition(LPARAM lParam)
{
    if ((lParam & GCS_RESULTSTR) == 0 || form_ == nullptr)
        return;
    HIMC context = ImmGetContext(window());
    if (context == nullptr)
        return;
    // Asked with no buffer, the call returns the length in bytes, not characters: 6 bytes make a
    // string of 3.
    const LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
    String text;
    if (bytes > 0 && bytes <= max_input_method_bytes) {
        text.resize(static_cast<std::size_t>(bytes) / 2);
        const LONG copied =
            ImmGetCompositionStringW(context, GCS_RESULTSTR, text.data(), static_cast<DWORD>(text.size() * 2));
        // The second call can copy less or fail with a negative value, so the text is cut to what
        // really came.
        text.resize(copied > 0 ? static_cast<std::size_t>(copied) / 2 : 0);
    }
    // Released before on_char, whose handler may close or delete the form.
    ImmReleaseContext(window(), context);
    if (!text.empty())
        form_->on_char(text);
}

void FormWindow::copy_data(LPARAM lParam)
{
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (data == nullptr || data->dwData != 0 || form_ == nullptr)
        return;
    // Another program's data: whole characters, within bounds, or nothing.
    if ((data->cbData != 0 && data->lpData == nullptr) || data->cbData % 2 != 0 || data->cbData > max_copy_data_bytes)
        return;
    // Copied because the sender's memory is valid only while the message is handled. Zero bytes
    // are accepted and reach the form as an empty text.
    String text(data->cbData / 2, u'\0');
    if (!text.empty())
        std::copy_n(static_cast<const char16_t*>(data->lpData), text.size(), text.data());
    form_->on_copy_data(text);
}

// Messages ----------------------------------------------------------------

LRESULT FormWindow::handle_message(UINT message, WPARAM wParam, LPARAM lParam, bool& pass_on)
{
    if (form_ == nullptr)
        return 0;
    HWND own = window();
    // A local copy, so that Form::is_live can still be asked after a handler has deleted the form
    // and this object with it.
    Form* form = form_;
    if (is_smartphone() && handle_smartphone_message(message, wParam, lParam, pass_on))
        return 0;
    switch (message) {
    case WM_SIZE:
        form->set_bounds(Point{0, 0}, Point{LOWORD(lParam), HIWORD(lParam)});
        form->invalidate_all();
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            get_log() << "WM_ACTIVATE WA_INACTIVE\n";
            form->set_active(false);
        } else {
            get_log() << "WM_ACTIVATE\n";
            form->set_active(true);
        }
        break;
    case WM_SETFOCUS: pass_on = false; return 0;
    case WM_PAINT:
        paint();
        pass_on = false;
        return 0;
    case WM_CLOSE:
        close();
        pass_on = false;
        return 0;
    // Answering 1 says the background is erased. The form paints its own, and a system erase in
    // between would flash.
    case WM_ERASEBKGND: pass_on = false; return 1;
    case WM_WININICHANGE:
    case WM_FORM_SCREEN_CHANGED:
        // The form hears of the new screen first, as a command, and is placed afterwards if that
        // command has not removed it.
        if (wParam == setting_screen_resolution || wParam == setting_screen_orientation) {
            form->on_command(u"#ScreenResolution#");
            if (Form::is_live(form))
                form->place();
        } else if (wParam == setting_input_panel) {
            // broadcast_placement_refresh sends this same message to make the forms place
            // themselves again.
            form->place();
        }
        break;
    case WM_COPYDATA: copy_data(lParam); break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        form->on_key_up(translate_virtual_key(static_cast<unsigned>(wParam)), static_cast<int>(wParam));
        break;
    case WM_IME_COMPOSITION:
        // Consumed: the previous procedure would hand the same text over a
        // second time as characters.
        ime_composition(lParam);
        pass_on = false;
        return 0;
    case WM_COMMAND: menu_manager_->on_command(*form, wParam, lParam); break;
    case WM_TIMER: form->on_timer(static_cast<int>(wParam)); break;
    case WM_INITMENUPOPUP: menu_manager_->on_init_popup(*form, reinterpret_cast<HMENU>(wParam), lParam); break;
    case WM_MOUSEMOVE: form->pointer_move(point_of(lParam)); break;
    case WM_LBUTTONDOWN: {
        const Point point = point_of(lParam);
        if (form->gestures_at(point)) {
            SHRGINFO gesture{};
            gesture.cbSize = 20;
            gesture.hwndClient = own;
            gesture.ptDown = POINT{point.x, point.y};
            gesture.dwFlags = SHRG_RETURNCMD;
            // The recogniser follows the stylus until it knows a tap from a hold. A hold becomes a
            // full down and up at one point and bypasses pointer_down, so no capture is taken and
            // no button stays marked as pressed.
            if (SHRecognizeGesture(&gesture) == GN_CONTEXTMENU) {
                if (Form::is_live(form))
                    form->hold_down(point, 0);
                if (Form::is_live(form))
                    form->hold_up(point, 0);
                break;
            }
        }
        pointer_down(point, 0, false);
        break;
    }
    case WM_LBUTTONUP: pointer_up(point_of(lParam), 0); break;
    case WM_LBUTTONDBLCLK: pointer_down(point_of(lParam), 0, true); break;
    case WM_CAPTURECHANGED: capture_changed(reinterpret_cast<HWND>(lParam)); break;
    case WM_HOTKEY: menu_manager_->on_hotkey(*form, wParam, lParam); break;
    case WM_FORM_KEY: {
        const auto character = static_cast<char16_t>(lParam & 0xFFFF);
        // The character goes first, and the key follows only if no character came or the form did
        // not take it. So a letter typed into a text field does not also act as a key.
        const bool taken = character != 0 && form->on_char(String(1, character));
        if (!taken && Form::is_live(form))
            form->on_key_down(translate_virtual_key(static_cast<unsigned>(wParam)), static_cast<int>(wParam));
        break;
    }
    case WM_FORM_CLOSED: form->on_close_message(); break;
    default: break;
    }
    // A handler may have deleted the form, and this window with it.
    if (is_live(this) && form_ != nullptr && Form::is_live(form_) && form_->menu_main() != nullptr)
        menu_manager_->update(*form_);
    return 0;
}

bool FormWindow::handle_smartphone_message(UINT message, WPARAM wParam, LPARAM, bool& pass_on)
{
    // The rows where a smartphone differs; true when the message is done
    // with (the menu bar is brought up to date like after any other).
    Form* form = form_;
    HWND own = window();
    switch (message) {
    case WM_ACTIVATE:
        // Going inactive is no different on a smartphone, so the general case handles it.
        if (LOWORD(wParam) == WA_INACTIVE)
            return false;
        get_log() << "WM_ACTIVATE\n";
        if (form->ask_form_activate())
            pass_on = false;
        break;
    case WM_SETFOCUS:
        log_focus_change("WM_SETFOCUS", "old_hwnd", own, reinterpret_cast<HWND>(wParam), "from");
        pass_on = false;
        return true;
    case WM_KILLFOCUS: log_focus_change("WM_KILLFOCUS", "new_hwnd", own, reinterpret_cast<HWND>(wParam), "to"); break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        form->on_key_down(translate_virtual_key(static_cast<unsigned>(wParam)), static_cast<int>(wParam));
        break;
    case WM_CHAR:
        // Control characters such as Backspace (8) and Enter (13) are dropped here, since
        // WM_KEYDOWN has already reported those keys.
        if (wParam >= 32)
            form->on_char(String(1, static_cast<char16_t>(wParam)));
        break;
    case WM_FORM_KEY: break; // keys come as they are
    default: return false;
    }
    // is_live(this) has to stand before form_ is read, because the key handlers above may have
    // deleted this object.
    if (pass_on && is_live(this) && form_ != nullptr && Form::is_live(form_) && form_->menu_main() != nullptr)
        menu_manager_->update(*form_);
    return true;
}

// Painting ----------------------------------------------------------------

void FormWindow::paint()
{
    PAINTSTRUCT paint_info{};
    // BeginPaint also marks the area as painted. Without it and EndPaint, WM_PAINT would keep
    // coming.
    HDC dc = BeginPaint(window(), &paint_info);
    RECT client{};
    GetClientRect(window(), &client);
    if (flicker_)
        paint_flicker(dc, client);
    else
        paint_back_buffer(dc, client);
    EndPaint(window(), &paint_info);
}

namespace {

void paint_form(Form& form, HDC dc, Point origin, Point size)
{
    Canvas canvas(std::make_unique<CanvasImpl>(dc, origin, size));
    // The background goes first and at the full size of the form, so that the controls are drawn
    // over it.
    form.background().draw(canvas, Point{0, 0}, form.get_size());
    form.paint(canvas, origin, size);
}

} // namespace

void FormWindow::paint_flicker(HDC dc, const RECT& client)
{
    // Straight to the screen: the whole client area, with what is dirty.
    const Point client_far{client.right, client.bottom};
    // The smallest rectangle around both areas. With a client area of 240 by 268 and a dirty part
    // at (5, 5) of size 300 by 20, origin is (0, 0) and far is (305, 268).
    const Point origin = point_min(dirty_origin_, Point{client.left, client.top});
    const Point far = point_max(Point{dirty_origin_.x + dirty_size_.x, dirty_origin_.y + dirty_size_.y}, client_far);
    const Point size{far.x - origin.x, far.y - origin.y};
    {
        // The inner block ends this canvas before paint_form builds its own on the same device
        // context.
        Canvas canvas(std::make_unique<CanvasImpl>(dc, origin, size));
        canvas.fill_rect(origin, size, Colour{255, 0, 255, 0});
    }
    if (form_ != nullptr)
        paint_form(*form_, dc, origin, size);
    dirty_size_ = Point{0, 0};
}

void FormWindow::paint_back_buffer(HDC dc, const RECT& client)
{
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (back_buffer_ == nullptr) {
        // Made from the window's context, since a bitmap compatible with a new memory context
        // would be monochrome.
        back_buffer_ = CreateCompatibleBitmap(dc, width, height);
        dirty_origin_ = Point{0, 0};
        // A new bitmap holds nothing of the form yet, so all of it counts as dirty, whatever was
        // marked before.
        dirty_size_ = form_ != nullptr ? form_->get_size() : Point{width, height};
        // What neither the background nor a control paints shows in this
        // colour, so that it is seen at once.
        HDCSelector fresh(dc, back_buffer_);
        HBRUSH brush = CreateSolidBrush(RGB(0, 255, 255));
        const RECT whole{0, 0, width, height};
        FillRect(fresh.hdc(), &whole, brush);
        DeleteObject(brush);
    }
    // The selector named fresh is gone by now, as it must be: GDI allows a bitmap in only one
    // device context at a time.
    HDCSelector memory(dc, back_buffer_);
    // When a window is merely uncovered nothing is dirty, and the copy below restores it without
    // drawing the form.
    if (dirty_size_.x != 0 || dirty_size_.y != 0) {
        if (form_ != nullptr)
            paint_form(*form_, memory.hdc(), dirty_origin_, dirty_size_);
        dirty_size_ = Point{0, 0};
    }
    BitBlt(dc, client.left, client.top, width, height, memory.hdc(), 0, 0, SRCCOPY);
}

// The modal message step --------------------------------------------------

bool filter_modal_message(MSG& message)
{
    // Puts the WM_CHAR of a key press into the queue, where the PeekMessageW below looks for it.
    TranslateMessage(&message);
    DispatchMessageW(&message);
    if (message.message == WM_FORM_CLOSED)
        return false;
    if (is_smartphone()) // the form windows take their keys as they come
        return true;
    // Keys reach a form as one message with their character. Other windows
    // (the platform's own bars use these private numbers as well) get
    // theirs as they are.
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
        if (FormWindow::of(message.hwnd) == nullptr)
            return true;
        MSG next{};
        WPARAM character = 0;
        // For the A key, WM_KEYDOWN carries 0x41 and the waiting WM_CHAR 0x61; both go out as one
        // WM_FORM_KEY. Enter's character 13 is taken from the queue as well but passed as 0, so
        // the form sees just the key. An arrow key has no character and also gives 0.
        if (PeekMessageW(&next, message.hwnd, WM_CHAR, WM_CHAR, PM_REMOVE) && next.wParam >= 32)
            character = next.wParam;
        SendMessageW(message.hwnd, WM_FORM_KEY, message.wParam, static_cast<LPARAM>(character));
    } else if (message.message == WM_CHAR) {
        if (FormWindow::of(message.hwnd) == nullptr)
            return true;
        // A character that no key press above has collected. Its code stands in for the key as
        // well: 8 is sent as key 8 with no character, which is Backspace in both numberings.
        SendMessageW(message.hwnd, WM_FORM_KEY, message.wParam,
                     message.wParam >= 32 ? static_cast<LPARAM>(message.wParam) : 0);
    }
    return true;
}
