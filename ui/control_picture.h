// A button that shows one skin picture aligned in its rectangle (skin
// "Picture", "PictureHAlignment" LEFT/CENTER/RIGHT, "PictureVAlignment"
// TOP/VCENTER/BOTTOM, centred by default). It draws neither the button's
// looks nor a text.
//
// UI thread only.
#pragma once

#include "ui/control_button.h"

#include "skin/picture.h"

class ControlPicture : public ControlButton {
public:
    ControlPicture(Container* parent, const String& name, int naming_mode);
    ~ControlPicture() override;

    void paint(Canvas& canvas, Point clip_position, Point clip_size) override;
    // The button's skin, then the picture's.
    void refresh_skin() override;

    void set_picture(const Picture& picture);
    const Picture& picture() const { return picture_; }
    int picture_h_alignment() const { return picture_h_alignment_; }
    int picture_v_alignment() const { return picture_v_alignment_; }

private:
    void read_picture_skin();

    Picture picture_;
    int picture_h_alignment_ = 1;
    int picture_v_alignment_ = 1;
};
