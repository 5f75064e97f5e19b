/*
 * Keeps the field's text, selection and state, and passes them on to a platform back-end.
 * read_skin() destroys and remakes that back-end, so the members here are the lasting copy from
 * which the new one is filled. The control's own edits go through replace_selection(), which
 * collapses the selection and then tells listeners if the text changed. back_end_ can be null,
 * hence the checks before its use. The timer blinks the caret only for a focused self-drawn field.
 */
#include "ui/control_edit.h"

#include "ui/control_edit_impl.h"
#include "ui/form.h"

#include <algorithm>

ControlEdit::ControlEdit(Container* parent, const String& name, int naming_mode) : Control(parent, name, naming_mode)
{
    // Read once: a skin refresh must not undo what the user typed.
    text_ = get_string(u"Text", String());
    set_gestures(true);
    start_timer(0.05);
    read_skin();
    reapply_rect(); // places the back-end
}

ControlEdit::~ControlEdit()
{
    stop_timer();
    // The back-end may reach back into the control while it goes.
    back_end_.reset();
}

// Skin --------------------------------------------------------------------

void ControlEdit::refresh_skin()
{
    Control::refresh_skin();
    read_skin();
}

void ControlEdit::read_skin()
{
    back_end_.reset();
    border_min_ = get_point(u"BorderMin", Point{0, 0});
    border_max_ = get_point(u"BorderMax", border_min_);
    input_mode_ = get_string(u"InputMode", input_mode_);
    caret_width_ = 1;

    // A state that the skin leaves out borrows from one already read, so these reads must keep
    // their order. With only a Normal picture, Disabled becomes Normal and Readonly then takes it
    // from Disabled.
    normal_picture_ = get_picture(u"Normal", Picture());
    highlighted_picture_ = get_picture(u"Highlighted", normal_picture_);
    disabled_picture_ = get_picture(u"Disabled", normal_picture_);
    readonly_picture_ = get_picture(u"Readonly", disabled_picture_);
    selection_picture_ = get_picture(u"Selection", Picture());

    normal_font_ = get_font(u"Normal", Font());
    disabled_font_ = get_font(u"Disabled", normal_font_);
    readonly_font_ = get_font(u"Readonly", disabled_font_);

    normal_colour_ = get_color(u"Normal", Colour{});
    disabled_colour_ = get_color(u"Disabled", normal_colour_);
    readonly_colour_ = get_color(u"Readonly", disabled_colour_);
    selection_colour_ = get_color(u"Selection", normal_colour_);

    // The current flag is the default, so a set_readonly() made at run time survives a refresh
    // when the skin has no such setting.
    readonly_ = get_integer(u"Readonly", readonly_ ? 1 : 0) != 0;
    measured_font_ = nullptr; // the fonts may be new ones at old addresses

    back_end_ = create_edit_impl(*this);
    if (back_end_) {
        back_end_->set_rect(position(), size());
        back_end_->set_input_mode(input_mode_);
        back_end_->set_readonly(readonly_);
        // A native window may answer with a change notice; text_ already equals its text, so
        // listeners hear of no change.
        back_end_->set_text(text_);
        back_end_->show(is_visible());
        // The old window took the keyboard focus with it when it went.
        if (has_focus())
            back_end_->take_focus();
    }
}

bool ControlEdit::is_self_drawn() const { return back_end_ != nullptr && back_end_->self_drawn(); }

// Text and selection ------------------------------------------------------

int ControlEdit::clamped(int index) const { return std::clamp(index, 0, text_length()); }
// The caret may lie on either side of the anchor: anchor 5 and caret 2 give the range 2 to 5.
int ControlEdit::selection_start() const { return std::min(clamped(anchor_), clamped(caret_)); }
int ControlEdit::selection_end() const { return std::max(clamped(anchor_), clamped(caret_)); }

void ControlEdit::set_text(const String& text)
{
    if (text == text_)
        return;
    // Selects everything, so the insert replaces the whole text and leaves the caret at its end.
    // text_ is updated before the window is, so the window's change notice finds equal text and is
    // not passed on a second time.
    anchor_ = 0;
    caret_ = text_length();
    insert_text(text);
    if (back_end_)
        back_end_->set_text(text);
}

void ControlEdit::set_selection(int anchor, int caret)
{
    anchor_ = anchor;
    caret_ = caret;
    if (back_end_)
        back_end_->set_selection(anchor, caret);
    invalidate();
}

void ControlEdit::set_readonly(bool readonly)
{
    if (readonly != readonly_) {
        readonly_ = readonly;
        invalidate();
    }
    if (back_end_)
        back_end_->set_readonly(readonly);
}

void ControlEdit::set_input_mode(const String& mode)
{
    if (mode == input_mode_)
        return;
    input_mode_ = mode;
    if (back_end_)
        back_end_->set_input_mode(mode);
}

void ControlEdit::replace_selection(const String& text)
{
    // With "hello", anchor 4 and caret 1, inserting "X" gives start 1 and end 4, so the text
    // becomes "hXo" with both indexes at 2.
    const int start = selection_start();
    const int end = selection_end();
    const String before = text_;
    text_.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), text);
    anchor_ = caret_ = start + static_cast<int>(text.size());
    if (text_ != before) {
        notify_text_changed();
        invalidate();
    }
}

void ControlEdit::delete_selection() { replace_selection(String()); }
void ControlEdit::insert_text(const String& text) { replace_selection(text); }

void ControlEdit::notify_text_changed() { on_text_changed(this); }
void ControlEdit::notify_click(const EditClick& record) { on_click(this, reinterpret_cast<ArgumentWord>(&record)); }

// Focus, visibility, placement, timer --------------------------------------

bool ControlEdit::on_form_activate() { return back_end_ != nullptr && back_end_->take_focus(); }

void ControlEdit::on_set_focus()
{
    if (is_enabled() && !readonly_) {
        if (Form* form = get_form())
            form->set_sip(true);
    }
    Control::on_set_focus();
    if (back_end_)
        back_end_->on_set_focus();
}

void ControlEdit::on_kill_focus()
{
    anchor_ = caret_ = 0;
    if (blink_ != 0)
        invalidate();
    blink_ = 0;
    if (Form* form = get_form())
        form->set_sip(false);
    Control::on_kill_focus();
    if (back_end_)
        back_end_->on_kill_focus();
}

void ControlEdit::on_visible_changed(bool now_visible)
{
    if (back_end_)
        back_end_->show(now_visible);
    Control::on_visible_changed(now_visible);
}

void ControlEdit::set_rect(Point position, Point size)
{
    if (back_end_)
        back_end_->set_rect(position, size);
    Control::set_rect(position, size);
}

void ControlEdit::on_timer()
{
    if (!is_self_drawn() || !has_focus())
        return;
    // With a period of 10 the caret shows in steps 0 to 4 and hides in 5 to 9. Only the changes
    // from 4 to 5 and from 9 to 0 ask for a repaint, not every tick.
    const int half = blink_period_ / 2;
    const bool was_shown = blink_ < half;
    blink_ = (blink_ + 1) % blink_period_;
    if (was_shown != (blink_ < half))
        invalidate();
}
