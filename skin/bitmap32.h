// A 32-bit image the library can both draw with GDI and address pixel by
// pixel: a top-down DIB section (blue in the lowest byte, then green, red
// and alpha) with a pointer to each row.
//
// Drawing through a DC on this platform never changes a pixel's fourth
// byte, fills and lines included; only writing the bits directly does. So
// whatever GDI draws into a Bitmap32 keeps the alpha already there.
#pragma once

#include "skin/colour.h"

#include "runtime/point.h"

#include "platform/base/handles.h"

#include <agg_rendering_buffer.h>

#include <cstdint>
#include <memory>

class Canvas;
class ImageCanvas;
class Picture;
struct NineGrid;

// Rows of bytes (four a pixel), as the rotation and blending code walk them.
using RenderingBuffer = agg::row_ptr_cache<agg::int8u>;

// Without the flag the size itself; with it each side replaced by the
// smallest power of two not below it (1 for 0 or 1).
Point ceil_pow2_size(Point size, bool power_of_two);

// 0x00RRGGBB from (red, green, blue), the colour bits of a pixel.
constexpr std::uint32_t pack_rgb(std::uint8_t first, std::uint8_t second, std::uint8_t third)
{
    return std::uint32_t{first} * 65536u + std::uint32_t{second} * 256u + third;
}

class Bitmap32 {
public:
    // An image of the size, every pixel 0. A side of 0 or less gives an
    // empty image without a DIB.
    explicit Bitmap32(Point size);
    // Captures width x height of the canvas at position, every alpha 0xFF.
    Bitmap32(const Canvas& canvas, Point position, Point size);
    // The picture rendered at the size (its alpha from its mask or alpha
    // map), in an image of that size or of the powers of two above it.
    Bitmap32(const Picture& picture, Point size, bool power_of_two);
    // The same at the picture's own size.
    Bitmap32(const Picture& picture, bool power_of_two);
    ~Bitmap32();
    Bitmap32(const Bitmap32&) = delete;
    Bitmap32& operator=(const Bitmap32&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    Point size() const { return Point{width_, height_}; }
    // Null when the image is empty or its DIB could not be made.
    HBITMAP dib() const { return dib_; }
    bool is_valid() const { return dib_ != nullptr; }

    std::uint32_t* row(int y) { return reinterpret_cast<std::uint32_t*>(rows_.row_ptr(y)); }
    const std::uint32_t* row(int y) const { return reinterpret_cast<const std::uint32_t*>(rows_.row_ptr(y)); }
    RenderingBuffer& rendering_buffer() { return rows_; }
    const RenderingBuffer& rendering_buffer() const { return rows_; }

    // The picture's nine-grid drawn into (0, 0)-(size); see below.
    void render_picture(const Picture& picture, Point size);
    // The nine-grid of a colour bitmap drawn into (0, 0)-(size), with the
    // alpha of its mask or alpha map (the mask's blue level) or 0xFF
    // without one; every pixel beyond size (a power-of-two margin) is 0,
    // and all of them without a colour bitmap.
    void render_nine_grid(HBITMAP colour, HBITMAP mask, const NineGrid& grid, Point size);

    // BitBlt SRCCOPY of the whole image with its top-left at point.
    void draw(const Canvas& canvas, Point point) const;
    // Every pixel the colour's blue, green, red and fourth byte.
    void fill(Colour colour);
    // Every pixel of (0, 0)-(size) gets the alpha byte, the colour bits kept.
    void set_alpha(Point size, std::uint8_t alpha);
    // A canvas drawing into this image; the image stays selected into its
    // memory DC until the canvas is gone.
    std::unique_ptr<ImageCanvas> make_canvas();

private:
    void create_dib(Point size);
    void delete_dib();
    void fill_rows(std::uint32_t pixel);
    void clear_outside(Point size);
    static void fill_row(std::uint32_t* row, int width, std::uint32_t pixel);

    HBITMAP dib_ = nullptr;
    RenderingBuffer rows_;
    int width_ = 0;
    int height_ = 0;
};
