// The invisible control that gives its form a menu bar: while it is
// registered with the form, the form window's menu manager builds the bar
// from the form's menu providers.
#pragma once

#include "ui/control.h"

class ControlMenuMainImpl : public Control {
public:
    ControlMenuMainImpl(Container* parent, const String& name, int naming_mode);
    ~ControlMenuMainImpl() override;

    void paint(Canvas& canvas, Point clip_position, Point clip_size) override;
    bool hit_test(Point point) const override;
    void on_pointer_move(Point point) override;
    void on_hover_leave(Control* next_hover) override;
    void on_pointer_down(Point point, int flags) override;
    void on_pointer_up(Point point, int flags) override;
    void refresh_skin() override;
};
