// The self-drawn field's input: characters, keys and the stylus.
#include "ui/control_edit.h"

#include "ui/control_edit_impl.h"
#include "ui/edit_words.h"
#include "ui/form.h"
#include "ui/key_code.h"

#include "runtime/log.h"

#include <algorithm>

namespace {

// The letters of the clipboard keys.
constexpr int key_c = key_a + ('C' - 'A');
constexpr int key_v = key_a + ('V' - 'A');
constexpr int key_x = key_a + ('X' - 'A');

} // namespace

bool ControlEdit::on_char(const String& text)
{
    if (!is_self_drawn())
        return false;
    // What the user types stays out of the log: only how much came.
    get_log() << "on_text length=" << static_cast<int>(text.size()) << "\n";
    if (readonly_)
        return false;
    // While the stylus is down the character is swallowed, so it cannot replace a selection that
    // is still being dragged out.
    if (dragging_)
        return true;
    // Empty text clears the whole field, not just the selection.
    if (text.empty()) {
        set_text(String());
        return true;
    }
    insert_text(text);
    blink_ = 0;
    return true;
}

void ControlEdit::move_caret(int index, bool extend)
{
    // Without extend both ends meet at the index; with it the anchor stays and the selection grows
    // or shrinks. Blink step 0 then makes the caret visible at once.
    if (!extend)
        anchor_ = index;
    caret_ = index;
    blink_ = 0;
}

bool ControlEdit::on_key_down(int key, int)
{
    if (!is_self_drawn() || dragging_)
        return false;
    const bool ctrl = is_modifier_down(key_ctrl);
    const bool shift = is_modifier_down(key_shift);
    const int caret = clamped(caret_);
    switch (key) {
    case key_c:
        if (!ctrl)
            return false;
        copy();
        return true;
    case key_insert:
        if (ctrl)
            copy();
        else if (!shift)
            return false;
        else if (!readonly_)
            paste();
        return true;
    case key_v:
        if (!ctrl)
            return false;
        if (!readonly_)
            paste();
        return true;
    case key_x:
        if (!ctrl)
            return false;
        if (!readonly_)
            cut();
        return true;
    case key_left: move_caret(ctrl ? word_left(text_, caret) : previous_character(text_, caret), shift); break;
    case key_right: move_caret(ctrl ? word_right(text_, caret) : next_character(text_, caret), shift); break;
    case key_home: move_caret(0, shift); break;
    case key_end: move_caret(text_length(), shift); break;
    case key_backspace:
        if (readonly_)
            break;
        // Selects the character before the caret so that the common delete can remove it: in "abc"
        // with caret 2, anchor 2 and caret 1 leave "ac". At index 0 the selection stays empty and
        // the text unchanged.
        if (!has_selection() && caret > 0) {
            anchor_ = caret;
            caret_ = previous_character(text_, caret);
        }
        delete_selection();
        break;
    case key_delete:
        if (shift) {
            if (!readonly_)
                cut();
            return true;
        }
        if (readonly_)
            break;
        if (!has_selection() && caret < text_length()) {
            anchor_ = caret;
            caret_ = next_character(text_, caret);
        }
        delete_selection();
        break;
    case key_apps: {
        const Font& font = *current_look().font;
        // Points at the caret on screen, halfway down the box: a height of 24 with borders of 2
        // gives 2 + 20 / 2 = 12 below the top.
        const Point at{position().x + border_min_.x + prefix_width(font, caret) + scroll_,
                       position().y + border_min_.y + (size().y - border_min_.y - border_max_.y) / 2};
        // Before the menu: the field may be gone once it closes.
        invalidate();
        on_hold_up(at, 0);
        return true;
    }
    default: return false;
    }
    invalidate();
    return true;
}

// Stylus --------------------------------------------------------------------

int ControlEdit::index_at(Point point) const
{
    // scroll_ is zero or negative, so subtracting it turns a screen position into one along the
    // whole text.
    const int x = point.x - border_min_.x - position().x - scroll_;
    if (x < 0)
        return 0;
    // The edges date from the last paint and the text may have changed since, so only the part
    // covered by both is searched.
    const int n = std::min(text_length(), static_cast<int>(char_edges_.size()));
    int previous = 0;
    for (int i = 0; i < n; ++i) {
        // A surrogate pair is one character: no boundary between its halves.
        const int last = i + 1 < n && inside_character(text_, i + 1) ? i + 1 : i;
        const int edge = char_edges_[static_cast<std::size_t>(last)];
        // The midpoint of a character decides: with edges 10 and 20, x = 12 passes 5 but not 15
        // and gives index 1, while x = 17 passes both and gives 2.
        if (x < (edge + previous) / 2)
            return i;
        previous = edge;
        i = last;
    }
    // If n falls inside a surrogate pair, stepping back lands before the pair.
    return inside_character(text_, n) ? n - 1 : n;
}

void ControlEdit::on_pointer_down(Point point, int flags)
{
    // Until the stylus lifts, dragging_ keeps keys and characters from editing and hides the
    // caret.
    dragging_ = true;
    anchor_ = caret_ = index_at(point);
    if ((flags & 1) != 0) { // a double tap takes the word
        const WordSpan word = word_at(text_, caret_);
        anchor_ = word.start;
        caret_ = word.end;
    }
    down_point_ = point;
}

void ControlEdit::on_pointer_move(Point point)
{
    if (!dragging_)
        return;
    caret_ = index_at(point);
    invalidate();
}

void ControlEdit::on_pointer_up(Point point, int flags)
{
    if (!dragging_)
        return;
    dragging_ = false;
    // A lift at the very point of the press leaves the caret alone; otherwise a double tap would
    // lose the end of the word it selected.
    if (point != down_point_)
        caret_ = index_at(point);
    notify_click(EditClick{static_cast<std::uint8_t>(flags), point});
    invalidate();
    blink_ = 0;
}

void ControlEdit::on_hold_down(Point point, int flags) { Control::on_hold_down(point, flags); }

void ControlEdit::on_hold_up(Point point, int) { show_context_menu(point); }
