// The base of controls that show a value between 0 and 1 and let the user
// point at a new one. A drag does not move the value: the control reports
// the value under the stylus to its listener (on_track), and the owner
// decides whether to call set_value, which reports on_track_changed.
//
// UI thread only.
#pragma once

#include "ui/control.h"

class ControlTrack : public Control {
public:
    ControlTrack(Container* parent, const String& name, int naming_mode);
    ~ControlTrack() override;

    void on_pointer_down(Point point, int flags) override;
    void on_pointer_move(Point point) override;
    void on_pointer_up(Point point, int flags) override;
    void refresh_skin() override;

    virtual void notify_track(double value);
    virtual void notify_track_changed();
    // The value the stylus at this point stands for, within 0 .. 1.
    virtual double value_at(Point point) const = 0;

    // Clamped to 0 .. 1; a value that is not a number or infinite is
    // refused and leaves the current one, since it would otherwise pass
    // both bounds and be stored.
    void set_value(double value);
    // Where x lies between min and max; an empty range gives 0.
    void set_value_in_range(double min, double max, double x);

    double value() const { return value_; }
    bool dragging() const { return dragging_; }

protected:
    const Picture& background() const { return background_; }
    const Picture& track() const { return track_; }
    const Picture& track_disabled() const { return track_disabled_; }

private:
    void read_skin();

    Picture background_;
    Picture track_;
    Picture track_disabled_;
    double value_ = 0.0;
    bool dragging_ = false;
};

// The step d along an orientation (0 top to bottom, 1 right to left,
// 2 bottom to top, 3 left to right); (0, 0) for any other.
Point orientation_vector(Point d, int orientation);
