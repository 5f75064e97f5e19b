// The one pixel store behind every bitmap kind: compatible (device)
// bitmaps and the screen at 32 bits per pixel, monochrome bitmaps at 1, and
// DIB sections at 1, 4, 8, 16, 24 or 32 with their colour table, in either
// row order, whose bits the caller may write directly.
#pragma once

#include "platform/gdi/gdi_object.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/pixel.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::gdi {

class Bitmap final : public GdiObject {
public:
    enum class Format { Colour32, Monochrome, DibSection };

    // Each returns null for a size that is negative or too large. The
    // pixels start black (0).
    static Bitmap* create_colour(int width, int height);
    static Bitmap* create_monochrome(int width, int height);
    static Bitmap* create_dib_section(const BITMAPINFO& info);

    Format format() const { return format_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int bits_per_pixel() const { return bits_per_pixel_; }
    int stride() const { return stride_; }
    bool top_down() const { return top_down_; }
    bool is_monochrome() const { return format_ == Format::Monochrome; }
    // 32 bits per pixel, addressable as Pixel rows.
    bool is_32bit() const { return bits_per_pixel_ == 32; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Row y counted from the top, whatever the row order in memory.
    std::uint8_t* row(int y) { return bits_.get() + static_cast<std::ptrdiff_t>(memory_row(y)) * stride_; }
    const std::uint8_t* row(int y) const { return bits_.get() + static_cast<std::ptrdiff_t>(memory_row(y)) * stride_; }
    Pixel* row32(int y) { return reinterpret_cast<Pixel*>(row(y)); }
    const Pixel* row32(int y) const { return reinterpret_cast<const Pixel*>(row(y)); }
    std::uint8_t* bits() { return bits_.get(); }
    std::size_t byte_size() const { return static_cast<std::size_t>(stride_) * height_; }

    // The colour of a pixel (a monochrome bitmap's 0 is black, 1 white).
    Pixel read(int x, int y) const;
    // Writes a colour, the nearest the format holds; 32-bit pixels keep
    // their fourth byte.
    void write(int x, int y, Pixel colour);
    // A monochrome bitmap's bit.
    bool read_bit(int x, int y) const { return (row(y)[x >> 3] >> (7 - (x & 7))) & 1; }
    void write_bit(int x, int y, bool bit)
    {
        std::uint8_t& byte = row(y)[x >> 3];
        std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (x & 7));
        byte = bit ? static_cast<std::uint8_t>(byte | mask) : static_cast<std::uint8_t>(byte & ~mask);
    }

    // What GetObject reports.
    BITMAP describe();
    BITMAPINFOHEADER dib_header() const;

    // The DC this bitmap is selected into (a bitmap is in one DC at most,
    // except the stock bitmap of fresh memory DCs).
    const void* selected_into() const { return selected_into_; }
    void set_selected_into(const void* dc) { selected_into_ = dc; }
    const std::vector<RGBQUAD>& colour_table() const { return colour_table_; }

private:
    Bitmap(Format format, int width, int height, int bitsPerPixel, int stride, bool topDown);
    int memory_row(int y) const { return top_down_ ? y : height_ - 1 - y; }
    int nearest_table_index(Pixel colour) const;

    Format format_;
    int width_;
    int height_;
    int bits_per_pixel_;
    int stride_;
    bool top_down_;
    std::unique_ptr<std::uint8_t[]> bits_;
    std::vector<RGBQUAD> colour_table_;
    const void* selected_into_ = nullptr;
};

} // namespace platform::gdi
