// One of a slider's five buttons: an arrow, a page space or the thumb. A
// press tells the slider at once and, while the part stays down, again
// and again on its timer after a short delay; a pressed thumb follows the
// stylus. A part never takes the focus and raises no `on_click`: the slider
// reports what the parts do as `on_scroll`.
//
// UI thread only.
#pragma once

#include "ui/control_button.h"

class ControlSlider;

class ControlSliderPart : public ControlButton {
public:
    // Ticks of the repeat timer after the press before the press repeats:
    // with the slider's 0.1 s period a held part steps again after 0.6 s.
    static constexpr int repeat_delay_ticks = 5;

    // A part of `slider`, made in `parent` (the slider's panel) by kind; a
    // repeat period of 0 makes a press step once only.
    ControlSliderPart(ControlSlider& slider, Container* parent, const String& kind, double repeat_period);
    ~ControlSliderPart() override;

    bool wants_focus() const override;
    void on_pointer_move(Point point) override;
    void on_pointer_down(Point point, int flags) override;
    void on_pointer_up(Point point, int flags) override;
    void on_timer() override;
    // Nothing: a part's press is its action.
    void on_button_click(const ButtonClick& click) override;

    ControlSlider& slider() const { return slider_; }
    // The stylus point minus the part's position at the press.
    Point grab_offset() const { return grab_offset_; }
    double repeat_period() const { return repeat_period_; }
    int repeat_countdown() const { return repeat_countdown_; }

private:
    ControlSlider& slider_;
    Point grab_offset_;
    double repeat_period_;
    int repeat_countdown_ = 0;
};
