/*
 * Turns the parts of a nine-grid into GDI calls. Copies choose between one call with the target's
 * rop and a pair that lays down the mask and then the colour; tiling repeats the plain copy, and
 * the _nonempty forms filter out empty sizes before passing on. Fills and lines sample one source
 * pixel and ask the mask once for the whole area. The 32-bit fill uses GDI only to read its source
 * and writes the image's rows itself.
 */
#include "skin/nine_grid_blits.h"

#include "skin/bitmap32.h"
#include "skin/geometry.h"

#include "platform/gdi/gdi.h"

#include <algorithm>

namespace {

// A black mask pixel is transparent.
bool masked_out(const NineGridTarget& target, int source_x, int source_y)
{
    // GetPixel returns CLR_INVALID, not 0, for a point outside the DC's bitmap, so such a point
    // does not count as masked out.
    return target.mask != nullptr && GetPixel(target.mask, source_x, source_y) == 0;
}

} // namespace

void blit_masked(const NineGridTarget& target, int x, int y, int width, int height, int source_x, int source_y)
{
    if (target.mask == nullptr) {
        BitBlt(target.destination, x, y, width, height, target.colour, source_x, source_y, target.rop);
        return;
    }
    // The order matters: OR with a white mask first makes the destination white, so the AND then
    // leaves exactly the colour. Swapped, the OR would come last and leave white there.
    BitBlt(target.destination, x, y, width, height, target.mask, source_x, source_y, SRCPAINT);
    BitBlt(target.destination, x, y, width, height, target.colour, source_x, source_y, SRCAND);
}

void stretch_blit_masked(const NineGridTarget& target, int x, int y, int width, int height, int source_x, int source_y,
                         int source_width, int source_height)
{
    if (target.mask == nullptr) {
        StretchBlt(target.destination, x, y, width, height, target.colour, source_x, source_y, source_width,
                   source_height, target.rop);
        return;
    }
    // Both calls use the same rectangles, so each mask pixel stays paired with its colour pixel.
    // The stretch mode is whatever the destination DC holds; none is set here.
    StretchBlt(target.destination, x, y, width, height, target.mask, source_x, source_y, source_width, source_height,
               SRCPAINT);
    StretchBlt(target.destination, x, y, width, height, target.colour, source_x, source_y, source_width, source_height,
               SRCAND);
}

void tile_blit_masked(const NineGridTarget& target, int x, int y, int width, int height, int source_x, int source_y,
                      int source_width, int source_height)
{
    // The source sizes are the loop steps below: a step of 0 would not advance.
    if (width < 1 || height < 1 || source_width <= 0 || source_height <= 0)
        return;
    for (int top = 0; top < height; top += source_height) {
        int rows = std::min(source_height, height - top);
        for (int left = 0; left < width; left += source_width) {
            // A width of 25 with 10-pixel tiles gives columns of 10, 10 and 5.
            int columns = std::min(source_width, width - left);
            blit_masked(target, x + left, y + top, columns, rows, source_x, source_y);
        }
    }
}

void tile_blit_nonempty(const NineGridTarget& target, int x, int y, int width, int height, int source_x, int source_y,
                        int source_width, int source_height)
{
    if (width >= 1 && height >= 1 && source_width >= 1 && source_height >= 1)
        tile_blit_masked(target, x, y, width, height, source_x, source_y, source_width, source_height);
}

void stretch_blit_nonempty(const NineGridTarget& target, int x, int y, int width, int height, int source_x,
                           int source_y, int source_width, int source_height)
{
    // StretchBlt mirrors the image when source and destination sizes differ in sign, so negative
    // sizes must not reach it.
    if (width >= 1 && height >= 1 && source_width >= 1 && source_height >= 1)
        stretch_blit_masked(target, x, y, width, height, source_x, source_y, source_width, source_height);
}

void fill_from_pixel(const NineGridTarget& target, int x, int y, int width, int height, int source_x, int source_y)
{
    if (masked_out(target, source_x, source_y))
        return;
    HBRUSH brush = CreateSolidBrush(GetPixel(target.colour, source_x, source_y));
    RECT area = make_rect(Point{x, y}, Point{width, height});
    FillRect(target.destination, &area, brush);
    DeleteObject(brush);
}

void line_from_pixel(const NineGridTarget& target, int x, int y, int length, int source_x, int source_y)
{
    if (masked_out(target, source_x, source_y))
        return;
    // Width 0 is a pen one pixel wide whatever the DC's transform.
    HPEN pen = CreatePen(PS_SOLID, 0, GetPixel(target.colour, source_x, source_y));
    HGDIOBJ previous = SelectObject(target.destination, pen);
    // Polyline leaves out its last point, so ending at y + length paints exactly length pixels.
    const POINT ends[] = {{x, y}, {x, y + length}};
    Polyline(target.destination, ends, 2);
    // A pen cannot be deleted while it is selected into a DC, so the previous one goes back first.
    SelectObject(target.destination, previous);
    DeleteObject(pen);
}

void fill_from_pixel_32(const NineGridTarget32& target, int x, int y, int width, int height, int source_x, int source_y)
{
    if (target.image == nullptr)
        return;
    Bitmap32& image = *target.image;
    COLORREF colour = GetPixel(target.colour, source_x, source_y);
    std::uint32_t alpha =
        target.image_mask != nullptr ? GetRValue(GetPixel(target.image_mask, source_x, source_y)) : 0xFF;
    std::uint32_t pixel = (alpha << 24) | pack_rgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    // The rectangle cut to the image, in 64 bits so that no side overflows.
    long long left = std::max(x, 0);
    long long top = std::max(y, 0);
    long long right = std::min<long long>(static_cast<long long>(x) + width, image.width());
    long long bottom = std::min<long long>(static_cast<long long>(y) + height, image.height());
    // A rectangle wholly outside the image gives top >= bottom or left >= right, so nothing is
    // written. With x = -3 and width = 10, columns 0 to 6 are filled.
    for (long long row = top; row < bottom; ++row) {
        std::uint32_t* pixels = image.row(static_cast<int>(row));
        for (long long column = left; column < right; ++column)
            pixels[column] = pixel;
    }
}
