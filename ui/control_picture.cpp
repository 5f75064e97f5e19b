/*
 * Places a skin picture inside a button's rectangle and draws it at its own size. The skin's
 * alignment words become small codes whenever the skin is read, at construction and on each
 * refresh. Painting turns those codes into offsets from the current sizes of the control and the
 * picture, so neither a resize nor a new picture needs anything recalculated beforehand.
 */
#include "ui/control_picture.h"

#include "skin/canvas.h"

namespace {

constexpr int align_left_or_top = 0;
constexpr int align_centre = 1;
constexpr int align_right_or_bottom = 2;

// The offset of a picture of length `picture` in a box of length `box`.
int aligned_offset(int alignment, int box, int picture)
{
    switch (alignment) {
    // A picture larger than its box gets a negative offset and overhangs both sides: box 10 and
    // picture 16 give -3.
    case align_centre: return (box - picture) / 2;
    case align_right_or_bottom: return box - picture;
    default: return 0;
    }
}

} // namespace

ControlPicture::ControlPicture(Container* parent, const String& name, int naming_mode)
    : ControlButton(parent, name, naming_mode)
{
    read_picture_skin();
}

ControlPicture::~ControlPicture() { picture_.release(); }

void ControlPicture::refresh_skin()
{
    ControlButton::refresh_skin();
    read_picture_skin();
}

void ControlPicture::read_picture_skin()
{
    // Reset first, so a missing or unrecognised word centres the picture instead of keeping the
    // previous skin's alignment.
    picture_h_alignment_ = align_centre;
    picture_v_alignment_ = align_centre;
    const String horizontal = get_string(u"PictureHAlignment", String());
    if (horizontal == u"LEFT")
        picture_h_alignment_ = align_left_or_top;
    else if (horizontal == u"CENTER")
        picture_h_alignment_ = align_centre;
    else if (horizontal == u"RIGHT")
        picture_h_alignment_ = align_right_or_bottom;
    const String vertical = get_string(u"PictureVAlignment", String());
    if (vertical == u"TOP")
        picture_v_alignment_ = align_left_or_top;
    else if (vertical == u"VCENTER")
        picture_v_alignment_ = align_centre;
    else if (vertical == u"BOTTOM")
        picture_v_alignment_ = align_right_or_bottom;
    // The current picture is the default, so one given through set_picture stays when the skin
    // supplies none.
    picture_ = get_picture(u"Picture", picture_);
}

void ControlPicture::set_picture(const Picture& picture)
{
    picture_ = picture;
    invalidate();
}

void ControlPicture::paint(Canvas& canvas, Point, Point)
{
    const Point picture_size = picture_.size();
    const Point at{position().x + aligned_offset(picture_h_alignment_, size().x, picture_size.x),
                   position().y + aligned_offset(picture_v_alignment_, size().y, picture_size.y)};
    picture_.draw(canvas, at, picture_size);
}
