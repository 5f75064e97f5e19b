/*
 * Ties a form's buttons to its native window: caption text goes into the title, a close click
 * posts WM_CLOSE, and the Done button's command comes back as a click. The parts find the window
 * through form_window_of, which gives null without a form or window. The Done hook keeps the
 * handle it found at construction.
 */
#include "ui/button_parts_pocket.h"

#include "ui/control_button_base.h"
#include "ui/form.h"
#include "ui/form_window.h"

#include "runtime/log.h"

#include "platform/user/message_box.h"
#include "platform/user/messages.h"
#include "platform/user/shell.h"
#include "platform/user/windows.h"

HWND form_window_of(const ControlButtonBase* button)
{
    Form* form = button->get_form();
    return form != nullptr && form->window() != nullptr ? form->window()->window() : nullptr;
}

ControlButtonImplCaptionPocket::ControlButtonImplCaptionPocket(ControlButtonBase* button)
    : ControlButtonImpl(button, false, false)
{
    // Sets the title at once, without waiting for the first text change.
    on_text_changed();
}

void ControlButtonImplCaptionPocket::on_text_changed()
{
    SetWindowTextW(form_window_of(button()), button()->text().c_str());
}

ControlButtonImplClosePocket::ControlButtonImplClosePocket(ControlButtonBase* button)
    : ControlButtonImpl(button, true, true)
{}

void ControlButtonImplClosePocket::on_click(const ButtonClick&)
{
    get_log() << "ControlButtonImplClosePocket WM_CLOSE sent\n";
    PostMessageW(form_window_of(button()), WM_CLOSE, 0, 0);
}

DoneButtonHook::DoneButtonHook(ControlButtonBase* button) : button_(button), form_window_(form_window_of(button))
{
    SHDoneButton(form_window_, SHDB_SHOW);
    if (form_window_ != nullptr)
        attach(form_window_);
}

// Hides Done on the handle kept since construction, then detaches the hook.
DoneButtonHook::~DoneButtonHook()
{
    SHDoneButton(form_window_, SHDB_HIDE);
    detach();
}

LRESULT DoneButtonHook::handle_message(UINT message, WPARAM wParam, LPARAM, bool&)
{
    // The low word carries the command's id; the high word is ignored.
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK)
        button_->click_at_centre();
    return 0;
}

ControlButtonImplOkPocket::ControlButtonImplOkPocket(ControlButtonBase* button)
    : ControlButtonImpl(button, false, false), done_button_(button)
{}
