// PNG files for the decoder's tests, written by libpng, and libpng's own
// decoding of them to 8-bit RGBA: the oracle.
#pragma once

#include "inflate_test_support.h"

#include <png.h>

#include <cstring>
#include <optional>
#include <stdexcept>

// Input for write_png. Rows are packed without filter bytes, each padded to a whole byte, and stay
// in plain order even when interlaced is set. An empty palette or transparency means that its
// chunk is not written. Field order matters, because images are built by positional aggregate
// initialisation.
struct PngImage {
    int width = 0;
    int height = 0;
    int colour_type = 0;
    int bit_depth = 8;
    bool interlaced = false;
    // Raw samples, one row after another, as the file stores them.
    Bytes rows;
    Bytes palette;      // red, green, blue per entry
    Bytes transparency; // the tRNS chunk's data as stored
};

// Samples per pixel; the default covers grey (0) and palette (3), which store one.
inline int png_channels(int colour_type)
{
    switch (colour_type) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
    }
}

// Rounds the row's bits up to whole bytes: 17 pixels of 1 bit take (17 + 7) / 8 = 3.
inline std::size_t png_row_bytes(const PngImage& image)
{
    return (std::size_t(image.width) * std::size_t(png_channels(image.colour_type) * image.bit_depth) + 7) / 8;
}

// An image of the given kind with varied samples: noise over gradients, so
// that every filter and both short and long matches occur.
inline PngImage make_png_image(int width, int height, int colour_type, int bit_depth, bool interlaced, unsigned seed)
{
    PngImage image{width, height, colour_type, bit_depth, interlaced, {}, {}, {}};
    std::mt19937 random(seed);
    const std::size_t row_bytes = png_row_bytes(image);
    for (int y = 0; y < height; ++y) {
        for (std::size_t i = 0; i < row_bytes; ++i) {
            // The gradient rises by 7 per byte and 3 per row, wrapping at 256: byte 3 of row 2 is
            // 21 + 6 = 27. About one byte in eight has a random value added.
            std::uint8_t value = std::uint8_t(i * 7 + std::size_t(y) * 3 + (random() % 8 == 0 ? random() : 0));
            if (colour_type == 3 && bit_depth == 8) {
                // Keeps indices inside the 200-entry palette made below. At depth 4 no limit is
                // needed, since 16 entries cover each possible index.
                value %= 200;
            }
            image.rows.push_back(value);
        }
    }
    if (colour_type == 3) {
        const int entries = bit_depth == 8 ? 200 : 16;
        for (int i = 0; i < entries * 3; ++i) {
            image.palette.push_back(std::uint8_t(random()));
        }
    }
    return image;
}

// Returns the finished file in memory and throws std::runtime_error if libpng reports an error.
inline Bytes write_png(const PngImage& image, int compression_level = 6)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Bytes out;
    // libpng reports errors by jumping back here with a nonzero value, so its two structures are
    // released before the throw.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not write the test image");
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* bytes = static_cast<Bytes*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), image.bit_depth, image.colour_type,
                 image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Stops before an incomplete last triple, so leftover bytes add no entry.
    for (std::size_t i = 0; i + 2 < image.palette.size(); i += 3) {
        palette.push_back({image.palette[i], image.palette[i + 1], image.palette[i + 2]});
    }
    if (!palette.empty()) {
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    }
    png_color_16 key{};
    if (!image.transparency.empty()) {
        const Bytes& t = image.transparency;
        if (image.colour_type == 3) {
            png_set_tRNS(png, info, t.data(), int(t.size()), nullptr);
        } else {
            // Joins two bytes, high one first: 0x07, 0x00 is 0x0700.
            auto u16 = [&](std::size_t i) { return png_uint_16(t[i] << 8 | t[i + 1]); };
            if (image.colour_type == 0) {
                key.gray = u16(0);
            } else {
                key.red = u16(0);
                key.green = u16(2);
                key.blue = u16(4);
            }
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
    }
    // Lets libpng choose among all filter types row by row, which gives the decoder more than one
    // to undo.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_compression_level(png, compression_level);
    png_write_info(png, info);
    // Seven passes for an interlaced image, otherwise one. Each pass is handed all the full rows,
    // and libpng picks out the pixels that belong to it.
    const int passes = png_set_interlace_handling(png);
    const std::size_t row_bytes = png_row_bytes(image);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < image.height; ++y) {
            png_write_row(png, image.rows.data() + std::size_t(y) * row_bytes);
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

struct RgbaImage {
    int width = 0;
    int height = 0;
    Bytes pixels;
};

// libpng's decoding to 8-bit RGBA (high bytes of 16-bit samples, tRNS as
// alpha); nothing when libpng refuses the file.
inline std::optional<RgbaImage> libpng_decode(const Bytes& file)
{
    struct Source {
        const Bytes* bytes;
        std::size_t position;
    } source{&file, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    RgbaImage image;
    // Declared ahead of the setjmp, like image, so that a jump back on an error skips no
    // destructor of theirs.
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_set_read_fn(png, &source, [](png_structp p, png_bytep data, png_size_t length) {
        auto* s = static_cast<Source*>(png_get_io_ptr(p));
        if (s->position + length > s->bytes->size()) {
            // Does not return: it jumps to the setjmp above, so a truncated file ends as nullopt
            // and the copy below never runs past the buffer.
            png_error(p, "short file");
        }
        std::memcpy(data, s->bytes->data() + s->position, length);
        s->position += length;
    });
    png_read_info(png, info);
    // These settings bring each kind to four bytes per pixel, the layout the buffer below is sized
    // for. Expanding turns palette entries and low-depth grey into 8-bit samples and tRNS into
    // alpha; the 0xFF filler goes only to images still without alpha.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Must follow the settings above and precede the rows, since it makes them take effect.
    png_read_update_info(png, info);
    image.width = int(png_get_image_width(png, info));
    image.height = int(png_get_image_height(png, info));
    image.pixels.resize(std::size_t(image.width) * std::size_t(image.height) * 4);
    for (int y = 0; y < image.height; ++y) {
        // The pointers lead into pixels, which must not be resized from here until the image is
        // read.
        rows.push_back(image.pixels.data() + std::size_t(y) * std::size_t(image.width) * 4);
    }
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}
