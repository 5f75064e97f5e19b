// A form's modal run and the library's message loops.
#include "ui/form.h"

#include "ui/form_window.h"

#include "runtime/log.h"
#include "runtime/stopwatch.h"

#include "platform/user/messages.h"
#include "platform/user/windows.h"

#include <cstdio>
#include <vector>

namespace {

void log_step(const char* step)
{
    char line[64];
    std::snprintf(line, sizeof line, "%f Form::do_modal: %s\n", seconds_since_start(), step);
    get_log() << line;
}

// While a form with a parent runs modal, the other forms' windows are
// disabled; afterwards exactly those that it disabled, and that still
// exist, are enabled again.
class ModalDisabler {
public:
    explicit ModalDisabler(Form& modal) : modal_(modal)
    {
        if (modal.parent() == nullptr)
            return;
        for (Form* form : Form::forms()) {
            if (form == &modal || form->window()->is_combo() || !IsWindowEnabled(form->hwnd()))
                continue;
            disabled_.push_back(form);
            EnableWindow(form->hwnd(), FALSE);
        }
    }
    ~ModalDisabler()
    {
        for (Form* form : disabled_) {
            if (Form::is_live(form))
                EnableWindow(form->hwnd(), TRUE);
        }
        if (!Form::is_live(&modal_))
            return;
        Form* parent = modal_.parent();
        if (parent != nullptr && Form::is_live(parent) && IsWindowVisible(parent->hwnd()))
            parent->window()->bring_to_front();
    }
    ModalDisabler(const ModalDisabler&) = delete;
    ModalDisabler& operator=(const ModalDisabler&) = delete;

private:
    Form& modal_;
    std::vector<Form*> disabled_;
};

// Whether a loop for `form` (or for none) is done after this message.
bool loop_done(const Form* form) { return form != nullptr && (!Form::is_live(form) || form->close_message_seen()); }

} // namespace

void Form::do_modal()
{
    Form* previous = modal_form();
    set_modal_form(this);
    modal_ = true;
    close_message_seen_ = false;
    log_step("1");
    log_step("2");
    broadcast_placement_refresh();
    set_active(true);
    log_step("3");
    run_modal_loop(*this);
    // A handler may have deleted the form while it ran.
    if (is_live(this)) {
        set_active(false);
        modal_ = false;
        close_message_seen_ = false;
    }
    set_modal_form(is_live(previous) ? previous : nullptr);
    if (modal_form() != nullptr)
        modal_form()->refresh_menu();
    broadcast_placement_refresh();
}

void run_modal_loop(Form& form)
{
    ModalDisabler disabler(form);
    MSG message{};
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // The loop outside ends too.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got == -1)
            break;
        filter_modal_message(message);
        if (loop_done(&form))
            break;
    }
}

int run_message_loop(Form* form)
{
    if (form != nullptr)
        form->forget_close_message();
    MSG message{};
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return static_cast<int>(message.wParam);
        }
        if (got == -1)
            return -1;
        filter_modal_message(message);
        if (loop_done(form))
            return 0;
    }
}

int pump_messages()
{
    int count = 0;
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam)); // for the loop that owns it
            break;
        }
        ++count;
        if (!filter_modal_message(message))
            break;
    }
    return count;
}
