/*
 * Creates an edit window inside the form's window and carries state both ways between it and the
 * control. Calls from the control become window calls, and do nothing when there is no window.
 * Typed text returns through the form hook, which sees EN_CHANGE and calls on_en_change() to copy
 * it into the control and raise the change. A second hook, on the edit window itself, forwards
 * keys to the container and logs focus moves. Both hooks lead back to this object, so the
 * destructor takes them off.
 */
#include "ui/control_edit_native_impl.h"

#include "ui/control_edit.h"
#include "ui/form.h"
#include "ui/key_code.h"

#include "skin/application.h"

#include "runtime/log.h"

#include "platform/framework/controls/control_messages.h"
#include "platform/kernel/module_file_name.h"
#include "platform/user/input.h"
#include "platform/user/windows.h"

#include <cstdint>
#include <string>

namespace {

// A window handle as the log writes it: a decimal number.
std::string decimal(HWND window) { return std::to_string(reinterpret_cast<std::uintptr_t>(window)); }

HINSTANCE module_instance()
{
    Application* application = Application::instance();
    return application != nullptr ? application->hinstance() : GetModuleHandleW(nullptr);
}

} // namespace

ControlEditNativeImpl::ControlEditNativeImpl(ControlEdit& owner)
    : ControlEditImpl(false), owner_(owner), form_hook_(*this)
{
    Form* form = owner.get_form();
    HWND form_window = form != nullptr ? form->hwnd() : nullptr;
    // Hooked before the edit window exists, so no change notice from it is missed.
    if (form_window != nullptr)
        form_hook_.attach(form_window);
    // The platform's own classes are there on the device from the start;
    // ours come when first asked for.
    platform::framework::register_standard_controls();
    // Size and place are only a start, since the control calls set_rect() next; without WS_VISIBLE
    // the window stays hidden until show().
    HWND edit = CreateWindowExW(0, u"edit", nullptr, WS_CHILD | WS_BORDER, 0, 0, 100, 30, form_window, nullptr,
                                module_instance(), nullptr);
    if (edit != nullptr)
        attach(edit);
    get_log() << ("ControlEditNativeImpl::ControlEditNativeImpl hwnd=" + decimal(edit) +
                  " form_hwnd=" + decimal(form_window) + "\n")
                     .c_str();
}

ControlEditNativeImpl::~ControlEditNativeImpl()
{
    if (HWND edit = edit_window())
        DestroyWindow(edit); // its WM_DESTROY detaches the edit hook
    // On a skin refresh the form's window outlives this back-end, and a hook left on it would call
    // through a dead reference.
    form_hook_.detach();
    detach();
}

void ControlEditNativeImpl::set_input_mode(const String&) {}

void ControlEditNativeImpl::set_text(const String& text)
{
    if (HWND edit = edit_window())
        SetWindowTextW(edit, text.c_str());
}

bool ControlEditNativeImpl::take_focus()
{
    HWND edit = edit_window();
    if (edit == nullptr) // without a window the form keeps the focus itself
        return false;
    SetFocus(edit);
    return true;
}

void ControlEditNativeImpl::set_selection(int anchor, int caret)
{
    if (HWND edit = edit_window())
        SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(anchor), static_cast<LPARAM>(caret));
}

void ControlEditNativeImpl::set_readonly(bool readonly)
{
    if (HWND edit = edit_window())
        SendMessageW(edit, EM_SETREADONLY, readonly ? 1 : 0, 0);
}

void ControlEditNativeImpl::show(bool visible)
{
    if (HWND edit = edit_window())
        ShowWindow(edit, visible ? SW_SHOW : SW_HIDE);
}

void ControlEditNativeImpl::on_set_focus()
{
    HWND edit = edit_window();
    if (edit == nullptr)
        return;
    SetFocus(edit);
    const auto length = static_cast<LPARAM>(owner_.get_text().size());
    SendMessageW(edit, EM_SETSEL, 0, length);
}

void ControlEditNativeImpl::on_kill_focus() {}

void ControlEditNativeImpl::set_rect(Point position, Point size)
{
    // The position is relative to the form window's client area, as for any child window. The
    // flags leave stacking order and activation alone, so moving the field does not disturb the
    // focus.
    if (HWND edit = edit_window())
        SetWindowPos(edit, nullptr, position.x, position.y, size.x, size.y,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void ControlEditNativeImpl::on_en_change()
{
    HWND edit = edit_window();
    if (edit == nullptr)
        return;
    // The buffer gets one extra character for the terminating zero, which GetWindowTextW counts in
    // the size it is given but not in its result: "abc" needs 4, reports 3 and is cut to 3.
    const int length = GetWindowTextLengthW(edit);
    String text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, u'\0');
    const int copied = GetWindowTextW(edit, text.data(), static_cast<int>(text.size()));
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    // Equal text can be the echo of the control's own set_text(), and must not raise a second
    // notice.
    if (text == owner_.get_text())
        return;
    // Stored before the notice, so a listener that calls get_text() sees the new text.
    owner_.take_text_from_window(text);
    owner_.notify_text_changed();
    // What the user typed stays out of the log: only how much there is.
    get_log() << "ControlEditNativeImpl::on_en_change length=" << static_cast<int>(text.size()) << "\n";
}

void ControlEditNativeImpl::log_focus_change(const char* message, const char* other_name, HWND other,
                                             const char* towards) const
{
    const HWND other_parent = other != nullptr ? GetParent(other) : nullptr;
    const HWND form = form_window();
    // The form's own window and its direct children count as ours; a null handle is logged as
    // another app.
    const bool ours = other != nullptr && (other == form || other_parent == form);
    std::string line = "ControlEditNativeImpl::" + std::string(message) + " hwnd=" + decimal(edit_window()) + " " +
                       other_name + "=" + decimal(other) + " par=" + decimal(other_parent) + "\n";
    line += "ControlEditNativeImpl::" + std::string(message) + " " + towards + (ours ? " us\n" : " another app\n");
    get_log() << line.c_str();
}

LRESULT ControlEditNativeImpl::handle_message(UINT message, WPARAM wParam, LPARAM, bool&)
{
    switch (message) {
    case WM_SETFOCUS: log_focus_change("WM_SETFOCUS", "old_hwnd", reinterpret_cast<HWND>(wParam), "from"); break;
    case WM_KILLFOCUS: log_focus_change("WM_KILLFOCUS", "new_hwnd", reinterpret_cast<HWND>(wParam), "to"); break;
    case WM_KEYDOWN:
        owner_.parent()->on_key_down(translate_virtual_key(static_cast<unsigned>(wParam)), static_cast<int>(wParam));
        break;
    case WM_KEYUP:
        owner_.parent()->on_key_up(translate_virtual_key(static_cast<unsigned>(wParam)), static_cast<int>(wParam));
        break;
    default: break;
    }
    return 0;
}

LRESULT ControlEditNativeImpl::FormHook::handle_message(UINT message, WPARAM wParam, LPARAM lParam, bool&)
{
    // Other controls in the form send WM_COMMAND too, so the sender's handle must match. A zero
    // lParam names no control, and without its own test would equal the null handle of a missing
    // edit window.
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && lParam != 0 &&
        reinterpret_cast<HWND>(lParam) == back_end_.edit_window())
        back_end_.on_en_change();
    return 0;
}
