// The skinned label and panel: a background picture over the control's
// rectangle and a text inside it less two insets, in one skin font and
// colour, aligned on both axes, optionally wrapped at spaces and explicit
// line breaks, cut with an ellipsis, and reported in the control's size.
// It takes no input and never the focus.
//
// The text is broken into lines only when it is set, at construction and
// at a skin refresh; a new rectangle alone does not break it again.
//
// UI thread only.
#pragma once

#include <vector>

#include "ui/control.h"

class ControlFrame : public Control {
public:
    ControlFrame(Container* parent, const String& name, int naming_mode);
    ~ControlFrame() override;

    void paint(Canvas& canvas, Point clip_position, Point clip_size) override;
    // The larger of the laid-out text (with the insets) and the design size.
    Point get_size() const override;
    void refresh_skin() override;
    // Breaks the text into lines and measures them.
    virtual void layout_text(const String& text);

    // Nothing when the text is the current one.
    void set_text(const String& text);
    void set_picture(const Picture& picture);
    void set_color(Colour colour);

    const String& text() const { return text_; }
    const std::vector<String>& lines() const { return lines_; }
    Point text_size() const { return text_size_; }
    int h_alignment() const { return h_alignment_; }
    int v_alignment() const { return v_alignment_; }

private:
    void read_skin();
    void draw_line(Canvas& canvas, const String& line, Point position, Point size, int vertical) const;

    Point border_min_;
    Point border_max_;
    Picture background_;
    Font font_;
    Colour colour_{};
    String text_;
    int h_alignment_ = 1;
    int v_alignment_ = 1;
    Point text_size_;
    std::vector<String> lines_;
    String line_break_ = u"\\n";
    bool wrap_ = false;
    bool auto_size_ = false;
    bool ellipsis_ = false;
};
