// The skinned track bar: a background, a filled part and a thumb along one
// of four orientations (0 top to bottom, 1 right to left, 2 bottom to top,
// 3 left to right).
//
// UI thread only.
#pragma once

#include "ui/control_track.h"

#include "runtime/rect.h"

class ControlProgress : public ControlTrack {
public:
    ControlProgress(Container* parent, const String& name, int naming_mode);
    ~ControlProgress() override;

    void paint(Canvas& canvas, Point clip_position, Point clip_size) override;
    void refresh_skin() override;
    double value_at(Point point) const override;

    // The part of the bar a value covers along an orientation.
    Rect fill_rect(double value, int orientation) const;
    // The thumb at the leading end of fill_rect.
    Rect thumb_rect(double value, int orientation) const;

    void set_orientation(int orientation) { orientation_ = orientation; }
    void set_track_size(int track_size) { track_size_ = track_size; }
    int orientation() const { return orientation_; }
    int track_size() const { return track_size_; }

private:
    void read_skin();
    void draw_bar(Canvas& canvas) const;
    void draw_thumb(Canvas& canvas) const;
    // The room the thumb leaves along an axis; never negative, so a thumb
    // longer than the bar leaves an empty fill rather than a negative one.
    int free_length(int length) const;

    Picture progress_;
    int orientation_ = 3;
    int track_size_ = 0;
};
