// The skinned single-line text field. What does the editing depends on the
// back-end it gets from the platform: on a handheld with a stylus the
// control keeps the text, the caret, the selection and a horizontal scroll
// offset itself, draws them with its skin's pictures, fonts and colours,
// and takes characters, navigation and clipboard keys, taps, drags, double
// taps (a word) and tap-and-hold (a context menu); on a smartphone a native
// edit window lies over the control and does it all, and the control only
// keeps that window placed, shown and filled.
//
// The selection runs from the anchor (its fixed end) to the caret (the end
// that moves); both are character indexes from 0 to the text's length.
// The text changes raise `on_text_changed`, finished stylus presses
// `on_click` with an EditClick record.
//
// UI thread only.
#pragma once

#include "ui/control.h"

#include <cstdint>
#include <memory>
#include <vector>

class ControlEditImpl;
class FontRep;

// What a finished stylus press hands its listener as the argument word of
// `on_click` (a pointer to this record, valid during the call).
struct EditClick {
    std::uint8_t flags = 0;
    Point point;
};

class ControlEdit : public Control {
public:
    ControlEdit(Container* parent, const String& name, int naming_mode);
    ~ControlEdit() override;

    bool on_form_activate() override;
    // Raises the input panel while the text may be changed.
    void on_set_focus() override;
    // Collapses the selection to the start and lowers the input panel.
    void on_kill_focus() override;
    void on_visible_changed(bool now_visible) override;
    void paint(Canvas& canvas, Point clip_position, Point clip_size) override;
    // Only a self-drawn field, and only on its picture's opaque pixels.
    bool hit_test(Point point) const override;
    void on_pointer_move(Point point) override;
    void on_pointer_down(Point point, int flags) override;
    void on_pointer_up(Point point, int flags) override;
    void on_hold_down(Point point, int flags) override;
    // The end of tap-and-hold opens the context menu there.
    void on_hold_up(Point point, int flags) override;
    bool on_char(const String& text) override;
    bool on_key_down(int key, int flags) override;
    // Blinks the caret.
    void on_timer() override;
    void set_rect(Point position, Point size) override;
    // Reads the skin again and makes a new back-end.
    void refresh_skin() override;
    virtual void notify_text_changed();
    virtual void notify_click(const EditClick& record);

    String get_text() const { return text_; }
    // Replaces the whole text; nothing when it is the same.
    void set_text(const String& text);
    // Stored as given: indexes outside the text are taken, wherever used,
    // as the nearest end.
    void set_selection(int anchor, int caret);
    void set_readonly(bool readonly);
    bool is_readonly() const { return readonly_; }
    void set_input_mode(const String& mode);
    // The native window changed its text: the control only takes it over.
    void take_text_from_window(const String& text) { text_ = text; }

    // The editing steps; each tells of a changed text and repaints, and
    // does neither when the text stayed the same.
    void delete_selection();
    void insert_text(const String& text);
    // The selection to the clipboard as Unicode text (false when the
    // clipboard is busy or out of memory), and back.
    bool copy();
    void paste();
    // Copies, and deletes only what reached the clipboard.
    void cut();
    void show_context_menu(Point point);
    // The character boundary nearest to the point, as the last paint
    // measured the text.
    int index_at(Point point) const;

    int anchor() const { return anchor_; }
    int caret() const { return caret_; }
    int scroll() const { return scroll_; }
    int blink() const { return blink_; }
    int blink_period() const { return blink_period_; }
    bool is_dragging() const { return dragging_; }
    const String& input_mode() const { return input_mode_; }
    ControlEditImpl* back_end() const { return back_end_.get(); }
    const std::vector<int>& char_edges() const { return char_edges_; }

private:
    void read_skin();
    bool is_self_drawn() const;
    int text_length() const { return static_cast<int>(text_.size()); }
    int clamped(int index) const;
    int selection_start() const;
    int selection_end() const;
    bool has_selection() const { return selection_start() != selection_end(); }
    // Width of the first `count` characters in the font.
    int prefix_width(const Font& font, int count) const;
    // Replaces the selection; tells when the text changed.
    void replace_selection(const String& text);
    void move_caret(int index, bool extend);
    void on_text_edited(const String& before);

    // The picture, font and colour of the state the field is in.
    struct Look {
        const Picture* picture;
        const Font* font;
        Colour colour;
    };
    Look current_look() const;
    void draw_text(Canvas& canvas, const Font& font, Colour colour);

    std::unique_ptr<ControlEditImpl> back_end_;
    Picture normal_picture_;
    Picture highlighted_picture_;
    Picture disabled_picture_;
    Picture readonly_picture_;
    Picture selection_picture_;
    Font normal_font_;
    Font disabled_font_;
    Font readonly_font_;
    Colour normal_colour_{};
    Colour disabled_colour_{};
    Colour readonly_colour_{};
    Colour selection_colour_{};
    Point down_point_;
    String input_mode_;
    String text_;
    int anchor_ = 0;
    int caret_ = 0;
    int blink_ = 0;
    int blink_period_ = 10;
    int caret_width_ = 1;
    Point border_min_;
    Point border_max_;
    bool dragging_ = false;
    bool readonly_ = false;
    int scroll_ = 0;
    std::vector<int> char_edges_;
    // What char_edges_ were measured for.
    String measured_text_;
    const FontRep* measured_font_ = nullptr;
};
