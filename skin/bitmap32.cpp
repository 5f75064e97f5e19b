/*
 * Owns a top-down DIB section and fills it from a canvas, a flat colour or a picture's nine-grid.
 * GDI does the drawing through a temporary device context, and the alpha byte is then set directly
 * through the row pointers. When the DIB cannot be made, width and height stay 0 and the handle
 * null, which turns the loops and drawing calls here into no-ops.
 */
#include "skin/bitmap32.h"

#include "skin/canvas.h"
#include "skin/hdc_selector.h"
#include "skin/image_canvas.h"
#include "skin/nine_grid_draw.h"
#include "skin/picture.h"
#include "skin/picture_rep.h"

#include "runtime/log.h"

#include "platform/gdi/gdi.h"

#include <algorithm>

namespace {

// Doubles from 1 until the side is reached: 5 gives 8, and 8 stays 8. The second condition stops
// the doubling at 2^30, as one more would overflow an int.
int ceil_pow2(int side)
{
    int power = 1;
    while (power < side && power <= (1 << 29))
        power <<= 1;
    return power;
}

} // namespace

Point ceil_pow2_size(Point size, bool power_of_two)
{
    if (!power_of_two)
        return size;
    return Point{ceil_pow2(size.x), ceil_pow2(size.y)};
}

Bitmap32::Bitmap32(Point size) { create_dib(size); }

Bitmap32::Bitmap32(const Canvas& canvas, Point position, Point size)
{
    create_dib(size);
    if (!is_valid())
        return;
    {
        // The block limits the selection of the DIB to the copy itself.
        HDCSelector image(canvas.hdc(), dib_);
        BitBlt(image.hdc(), 0, 0, width_, height_, canvas.hdc(), position.x, position.y, SRCCOPY);
    }
    // The copy leaves the fourth byte at the 0 of a new DIB section, which blending would treat as
    // fully transparent.
    set_alpha(size, 0xFF);
}

Bitmap32::Bitmap32(const Picture& picture, Point size, bool power_of_two)
{
    // With the flag, a 100 x 60 picture gets a 128 x 64 image; the picture is still drawn at 100 x
    // 60 and the margin cleared.
    create_dib(ceil_pow2_size(size, power_of_two));
    render_picture(picture, size);
}

Bitmap32::Bitmap32(const Picture& picture, bool power_of_two) : Bitmap32(picture, picture.size(), power_of_two) {}

Bitmap32::~Bitmap32() { delete_dib(); }

void Bitmap32::create_dib(Point size)
{
    if (size.x <= 0 || size.y <= 0)
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.x;
    info.bmiHeader.biHeight = -size.y; // top-down: row 0 first in memory
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dib_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib_ == nullptr || bits == nullptr) {
        // Drawing goes on without this image; nothing may reach its
        // missing bits, so it stays empty.
        get_log() << "ERROR: Bitmap32::create_dib() Failed to create a DIB section of " << size.x << " x " << size.y
                  << "\n";
        delete_dib();
        return;
    }
    // Set only once the DIB exists, since the row loops trust these sizes. At four bytes a pixel a
    // row needs no padding, so the stride is exactly width x 4.
    width_ = size.x;
    height_ = size.y;
    rows_.attach(static_cast<agg::int8u*>(bits), static_cast<unsigned>(width_), static_cast<unsigned>(height_),
                 width_ * 4);
}

void Bitmap32::delete_dib()
{
    if (dib_ != nullptr)
        DeleteObject(dib_);
    dib_ = nullptr;
    width_ = 0;
    height_ = 0;
}

void Bitmap32::draw(const Canvas& canvas, Point point) const
{
    if (!is_valid())
        return;
    HDCSelector image(canvas.hdc(), dib_);
    BitBlt(canvas.hdc(), point.x, point.y, width_, height_, image.hdc(), 0, 0, SRCCOPY);
}

void Bitmap32::fill(Colour colour)
{
    // Red 0x11, green 0x22, blue 0x33 and extra 0x44 give 0x44112233.
    fill_rows((std::uint32_t{colour.extra} << 24) | pack_rgb(colour.red, colour.green, colour.blue));
}

void Bitmap32::fill_rows(std::uint32_t pixel)
{
    for (int y = 0; y < height_; ++y)
        fill_row(row(y), width_, pixel);
}

void Bitmap32::fill_row(std::uint32_t* row, int width, std::uint32_t pixel) { std::fill(row, row + width, pixel); }

void Bitmap32::set_alpha(Point size, std::uint8_t alpha)
{
    // Clipped to the image, so a larger size is harmless and a negative one does nothing.
    int width = std::min(size.x, width_);
    int height = std::min(size.y, height_);
    std::uint32_t alpha_bits = std::uint32_t{alpha} << 24;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* pixels = row(y);
        for (int x = 0; x < width; ++x)
            pixels[x] = (pixels[x] & 0x00FFFFFFu) | alpha_bits;
    }
}

// The image must outlive the canvas, because its destructor deletes the DIB the canvas draws into.
std::unique_ptr<ImageCanvas> Bitmap32::make_canvas() { return std::make_unique<ImageCanvas>(nullptr, dib_, size()); }

void Bitmap32::render_picture(const Picture& picture, Point size)
{
    const PictureRep* rep = picture.rep();
    render_nine_grid(rep != nullptr ? rep->colour_bitmap() : nullptr, rep != nullptr ? rep->mask_bitmap() : nullptr,
                     nine_grid_of(picture), size);
}

void Bitmap32::render_nine_grid(HBITMAP colour, HBITMAP mask, const NineGrid& grid, Point size)
{
    if (!is_valid())
        return;
    if (colour == nullptr) {
        // A size of 0 x 0 puts every pixel outside, so the whole image becomes 0.
        clear_outside(Point{0, 0});
        return;
    }
    // The loops below and clear_outside index rows by this size, so it must not exceed the image
    // or be negative.
    size = Point{std::clamp(size.x, 0, width_), std::clamp(size.y, 0, height_)};
    const Point origin{0, 0};
    HDCSelector image(nullptr, dib_);
    HDCSelector colour_dc(nullptr, colour);
    if (mask != nullptr) {
        HDCSelector mask_dc(nullptr, mask);
        // The mask is drawn into the image itself first, as if it were the colour, to scale it by
        // the same grid.
        draw_nine_grid(NineGridTarget{image.hdc(), mask_dc.hdc(), nullptr, SRCCOPY}, origin, size, grid);
        // The mask's blue level becomes the alpha and the colour bits go to
        // 0, so that OR-ing the colour image in copies it.
        for (int y = 0; y < size.y; ++y) {
            std::uint32_t* pixels = row(y);
            // A mask pixel of 0x00808080 becomes 0x80000000; OR-ing in the colour 0x00112233 then
            // gives 0x80112233.
            for (int x = 0; x < size.x; ++x)
                pixels[x] <<= 24;
        }
        NineGridTarget32 target;
        target.destination = image.hdc();
        target.colour = colour_dc.hdc();
        target.rop = SRCPAINT;
        target.image = this;
        target.image_mask = mask_dc.hdc();
        // Drawing through a DC keeps every pixel's fourth byte, the edges'
        // one-pixel fills and lines included: they keep the alpha just
        // written. Only the one-pixel middle is written directly, alpha and
        // all.
        draw_nine_grid_32(target, origin, size, grid);
    } else {
        draw_nine_grid(NineGridTarget{image.hdc(), colour_dc.hdc(), nullptr, SRCCOPY}, origin, size, grid);
        // Must follow the drawing, which leaves the fourth byte as it was.
        set_alpha(size, 0xFF);
    }
    clear_outside(size);
}

void Bitmap32::clear_outside(Point size)
{
    for (int y = 0; y < height_; ++y) {
        std::uint32_t* pixels = row(y);
        // For 100 x 60 in a 128 x 64 image, rows 0 to 59 lose columns 100 to 127 and rows 60 to 63
        // are cleared whole.
        int from = y < size.y ? size.x : 0;
        std::fill(pixels + from, pixels + width_, 0u);
    }
}
