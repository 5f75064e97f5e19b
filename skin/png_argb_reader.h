// PNG pictures decoded into 8-bit red, green, blue and alpha.
//
// The image data streams in from the inflation; scanline filters are undone
// row by row and every pixel is converted and placed in a top-down buffer,
// Adam7-interlaced images included. Accepted: grey of 1 or 8 bits, RGB of 8
// or 16, palette of 4 or 8, grey with alpha of 8 and RGBA of 8. Any other
// kind, and an image above the size limit, decodes to nothing (width and
// height 0). Pixels never decoded (a damaged or short stream, a palette
// index beyond the palette) stay 0.
#pragma once

#include "skin/png_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

class PngArgbReader final : public PngReader {
public:
    // The largest image: at most this many pixels, and this wide or high.
    // Larger ones are refused before anything is allocated.
    static constexpr std::uint64_t max_pixels = std::uint64_t(1) << 24;
    static constexpr std::uint32_t max_side = 16384;

    PngArgbReader() = default;

    int begin() override;
    int put_byte(std::uint8_t byte) override;
    int put_bytes(const std::uint8_t* bytes, std::size_t count) override;
    int end() override;

    int width() const { return width_; }
    int height() const { return height_; }
    // width x height pixels of red, green, blue, alpha, rows top-down.
    const std::uint8_t* pixels() const { return pixels_.get(); }

    // The image as a bottom-up 32-bit DIB: blue, green, red, alpha.
    void copy_to_dib(void* bits) const;
    void flip_rows();

private:
    enum class Format { grey1, grey8, rgb8, rgb16, palette4, palette8, grey_alpha8, rgba8 };

    void start_pass();
    void finish_row();
    // Undoes the filter on the first `count` bytes of the current line.
    void unfilter(std::size_t count);
    // Converts the first `count` pixels of the current line.
    void convert(int count);
    void swap_lines();
    std::uint8_t* pixel_at(int i);

    int width_ = 0;
    int height_ = 0;
    // Zeroed by calloc, so the pages of a large picture that the data never
    // reaches cost nothing.
    struct FreePixels {
        void operator()(std::uint8_t* pixels) const { std::free(pixels); }
    };
    std::unique_ptr<std::uint8_t[], FreePixels> pixels_;
    Format format_ = Format::grey8;
    bool interlaced_ = false;
    // Bytes per complete pixel, and the filters' distance to the left (one
    // byte for depths below 8).
    int bits_per_pixel_ = 0;
    std::size_t filter_distance_ = 1;

    // -1 while the next byte is a row's filter type.
    int filter_ = -1;
    int row_ = 0;
    int pass_ = 1;
    bool finished_ = false;
    // The current pass's (or the image's) geometry.
    int pass_width_ = 0;
    int pass_height_ = 0;
    std::size_t row_bytes_ = 0;
    std::size_t line_position_ = 0;
    std::vector<std::uint8_t> current_line_;
    std::vector<std::uint8_t> previous_line_;
};
