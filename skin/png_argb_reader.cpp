/*
 * Turns a stream of inflated PNG bytes into an RGBA buffer. begin checks the header, allocates the
 * buffer and sets up the first pass; put_bytes then gathers one scanline at a time, and each full
 * line is unfiltered, converted and swapped to become the line above the next. end treats a last
 * line cut short in the same way. An interlaced image takes the same path as up to seven smaller
 * images whose pixels are spread over the buffer.
 */
#include "skin/png_argb_reader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

struct Adam7Pass {
    int x0, y0, dx, dy;
};

constexpr Adam7Pass adam7[7] = {
    {0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2},
};

// Counts the positions start, start + step and so on below size. Size 10, start 4, step 8 gives
// (10 - 4 + 7) / 8 = 1, column 4 alone; size 4 gives 0, an empty pass.
int pass_extent(int size, int start, int step) { return size > start ? (size - start + step - 1) / step : 0; }

// Picks the neighbour nearest to left + above - upper_left, with ties going to left, then above;
// that order is part of the PNG filter. For 10, 20 and 15 the estimate is 15, so upper_left wins.
std::uint8_t paeth_predictor(int left, int above, int upper_left)
{
    const int p = left + above - upper_left;
    const int pa = std::abs(p - left);
    const int pb = std::abs(p - above);
    const int pc = std::abs(p - upper_left);
    if (pa <= pb && pa <= pc) {
        return std::uint8_t(left);
    }
    return std::uint8_t(pb <= pc ? above : upper_left);
}

} // namespace

// Returns 1 when the image can be decoded. The size fields are set only after the allocation
// succeeds, so a refused image leaves them as they were.
int PngArgbReader::begin()
{
    const int depth = header_.bit_depth;
    switch (header_.colour_type) {
    case 0:
        if (depth != 1 && depth != 8) {
            return 0;
        }
        format_ = depth == 1 ? Format::grey1 : Format::grey8;
        bits_per_pixel_ = depth;
        break;
    case 2:
        if (depth != 8 && depth != 16) {
            return 0;
        }
        format_ = depth == 8 ? Format::rgb8 : Format::rgb16;
        bits_per_pixel_ = 3 * depth;
        break;
    case 3:
        if (depth != 4 && depth != 8) {
            return 0;
        }
        format_ = depth == 4 ? Format::palette4 : Format::palette8;
        bits_per_pixel_ = depth;
        break;
    case 4:
        if (depth != 8) {
            return 0;
        }
        format_ = Format::grey_alpha8;
        bits_per_pixel_ = 16;
        break;
    case 6:
        if (depth != 8) {
            return 0;
        }
        format_ = Format::rgba8;
        bits_per_pixel_ = 32;
        break;
    default: return 0;
    }
    // 32-bit sizes multiply past any buffer: check before allocating.
    const std::uint64_t pixel_count = std::uint64_t(header_.width) * header_.height;
    // Both limits matter: 16384 x 1024 is exactly max_pixels and passes, 16384 x 1025 does not.
    // The side limit also lets the sizes fit an int.
    if (header_.width == 0 || header_.height == 0 || header_.width > max_side || header_.height > max_side ||
        pixel_count > max_pixels) {
        return 0;
    }
    pixels_.reset(static_cast<std::uint8_t*>(std::calloc(std::size_t(pixel_count), 4)));
    if (!pixels_) {
        return 0;
    }
    width_ = int(header_.width);
    height_ = int(header_.height);
    // Filters work on whole bytes: 1 bit per pixel gives a distance of 1, 48 bits give 6.
    filter_distance_ = std::size_t(std::max(1, bits_per_pixel_ / 8));
    interlaced_ = header_.interlace_method == 1;
    const std::size_t line_bytes = (std::size_t(width_) * std::size_t(bits_per_pixel_) + 7) / 8;
    current_line_.assign(line_bytes, 0);
    previous_line_.assign(line_bytes, 0);
    pass_ = 1;
    start_pass();
    return 1;
}

// Takes the pass geometry, skipping the Adam7 passes that hold no pixels:
// they have no scanlines at all, not even a filter byte.
void PngArgbReader::start_pass()
{
    // begin has refused empty images, so a plain image leaves the loop at once. A 1 x 1 interlaced
    // image has its pixel in pass 1; passes 2 to 7 are then skipped and finished_ is set.
    for (;;) {
        if (interlaced_) {
            if (pass_ > 7) {
                finished_ = true;
                return;
            }
            const Adam7Pass& pass = adam7[pass_ - 1];
            pass_width_ = pass_extent(width_, pass.x0, pass.dx);
            pass_height_ = pass_extent(height_, pass.y0, pass.dy);
        } else {
            pass_width_ = width_;
            pass_height_ = height_;
        }
        if (pass_width_ > 0 && pass_height_ > 0) {
            break;
        }
        ++pass_;
    }
    row_ = 0;
    filter_ = -1;
    line_position_ = 0;
    row_bytes_ = (std::size_t(pass_width_) * std::size_t(bits_per_pixel_) + 7) / 8;
    // Row 0 of a pass has no row above: it counts as zeros.
    std::fill(previous_line_.begin(), previous_line_.begin() + std::ptrdiff_t(row_bytes_), 0);
}

int PngArgbReader::put_byte(std::uint8_t byte) { return put_bytes(&byte, 1); }

// A run may start and stop anywhere: filter_ and line_position_ carry the state from one call to
// the next. Returns 0 to stop, on data after the last row or a filter type above 4.
int PngArgbReader::put_bytes(const std::uint8_t* bytes, std::size_t count)
{
    while (count > 0) {
        // Data after the last row is not decoded.
        if (finished_) {
            return 0;
        }
        if (filter_ < 0) {
            if (*bytes > 4) {
                return 0;
            }
            filter_ = *bytes++;
            --count;
            continue;
        }
        // Takes no more than the line still needs; the rest of the run begins with the next row's
        // filter byte.
        const std::size_t n = std::min(count, row_bytes_ - line_position_);
        std::memcpy(current_line_.data() + line_position_, bytes, n);
        line_position_ += n;
        bytes += n;
        count -= n;
        if (line_position_ == row_bytes_) {
            // The order matters: convert needs the unfiltered bytes and the current row_, and
            // finish_row moves both on.
            unfilter(row_bytes_);
            convert(pass_width_);
            finish_row();
        }
    }
    return 1;
}

int PngArgbReader::end()
{
    // A stream that ended inside a row still shows the row's whole pixels.
    if (!finished_ && filter_ >= 0 && line_position_ > 0) {
        unfilter(line_position_);
        // A pixel cut in the middle is dropped: 7 bytes of 24-bit pixels make 56 / 24 = 2. The cap
        // at the pass width leaves out padding bits in the last byte.
        const std::size_t pixels_received = line_position_ * 8 / std::size_t(bits_per_pixel_);
        convert(int(std::min<std::size_t>(pixels_received, std::size_t(pass_width_))));
    }
    return 1;
}

void PngArgbReader::finish_row()
{
    swap_lines();
    filter_ = -1;
    line_position_ = 0;
    if (++row_ < pass_height_) {
        return;
    }
    if (!interlaced_) {
        finished_ = true;
        return;
    }
    ++pass_;
    start_pass();
}

void PngArgbReader::swap_lines() { current_line_.swap(previous_line_); }

void PngArgbReader::unfilter(std::size_t count)
{
    // Locals throughout: stores through byte pointers could alias any
    // member, which would be read again for every byte.
    std::uint8_t* line = current_line_.data();
    const std::uint8_t* above = previous_line_.data();
    const std::size_t distance = filter_distance_;
    const std::size_t left = std::min(distance, count);
    // Filter 0 falls to the default and leaves the line alone. Sums wrap modulo 256, as the
    // filters require: 200 + 100 gives 44.
    switch (filter_) {
    case 1:
        for (std::size_t i = left; i < count; ++i) {
            line[i] = std::uint8_t(line[i] + line[i - distance]);
        }
        break;
    case 2:
        for (std::size_t i = 0; i < count; ++i) {
            line[i] = std::uint8_t(line[i] + above[i]);
        }
        break;
    case 3:
        for (std::size_t i = 0; i < left; ++i) {
            line[i] = std::uint8_t(line[i] + (above[i] >> 1));
        }
        for (std::size_t i = left; i < count; ++i) {
            line[i] = std::uint8_t(line[i] + ((line[i - distance] + above[i]) >> 1));
        }
        break;
    case 4:
        // With left and upper left both counting as zero, the Paeth predictor comes out as the
        // byte above, so plain addition does.
        for (std::size_t i = 0; i < left; ++i) {
            line[i] = std::uint8_t(line[i] + above[i]);
        }
        for (std::size_t i = left; i < count; ++i) {
            line[i] = std::uint8_t(line[i] + paeth_predictor(line[i - distance], above[i], above[i - distance]));
        }
        break;
    default: break;
    }
}

// Address of pixel i of the current row. In pass 4, i = 3 on row 1 lands at x = 2 + 3 * 4 = 14, y
// = 0 + 1 * 4 = 4.
std::uint8_t* PngArgbReader::pixel_at(int i)
{
    int x = i;
    int y = row_;
    if (interlaced_) {
        const Adam7Pass& pass = adam7[pass_ - 1];
        x = pass.x0 + i * pass.dx;
        y = pass.y0 + row_ * pass.dy;
    }
    return pixels_.get() + (std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4;
}

void PngArgbReader::convert(int count)
{
    if (count <= 0) {
        return;
    }
    const std::uint8_t* line = current_line_.data();
    // Pixel steps in the output for this row: 4 bytes per pixel, times the
    // pass's column step.
    const std::size_t step = interlaced_ ? std::size_t(adam7[pass_ - 1].dx) * 4 : 4;
    std::uint8_t* out = pixel_at(0);
    const int key0 = keys_[0];
    const int key1 = keys_[1];
    const int key2 = keys_[2];
    auto put = [&](std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha) {
        out[0] = red;
        out[1] = green;
        out[2] = blue;
        out[3] = alpha;
    };
    const int palette_count = palette_.count;
    const std::uint8_t* palette = palette_.entries.data();
    const std::uint8_t* palette_alpha = palette_alpha_.data();
    auto put_palette = [&](int index) {
        if (index < palette_count) {
            const std::uint8_t* entry = palette + 3 * index;
            put(entry[0], entry[1], entry[2], palette_alpha[index]);
        }
    };
    switch (format_) {
    case Format::grey1:
        for (int i = 0; i < count; ++i, out += step) {
            // The leftmost pixel is the highest bit: pixel 10 is in byte 1, shifted right by 7 - 2
            // = 5.
            const std::uint8_t grey = (line[i >> 3] >> (7 - (i & 7))) & 1 ? 255 : 0;
            put(grey, grey, grey, 255);
        }
        break;
    case Format::grey8:
        for (int i = 0; i < count; ++i, out += step) {
            const std::uint8_t grey = line[i];
            put(grey, grey, grey, grey == key0 ? 0 : 255);
        }
        break;
    case Format::rgb8:
        if (key0 > 255 || key1 > 255 || key2 > 255) {
            // No pixel can match the key: all opaque, one store a pixel.
            for (int i = 0; i < count; ++i, out += step, line += 3) {
                const std::uint32_t pixel =
                    std::uint32_t(line[0]) | std::uint32_t(line[1]) << 8 | std::uint32_t(line[2]) << 16 | 0xFF000000u;
                std::memcpy(out, &pixel, 4);
            }
            break;
        }
        for (int i = 0; i < count; ++i, out += step, line += 3) {
            const bool keyed = line[0] == key0 && line[1] == key1 && line[2] == key2;
            put(line[0], line[1], line[2], keyed ? 0 : 255);
        }
        break;
    case Format::rgb16:
        for (int i = 0; i < count; ++i, out += step, line += 6) {
            const int red = line[0] << 8 | line[1];
            const int green = line[2] << 8 | line[3];
            const int blue = line[4] << 8 | line[5];
            // The key is compared at the full 16 bits, though only the high byte is stored: 0x1234
            // is kept as 0x12, yet 0x1235 does not match a key of 0x1234.
            const bool keyed = red == key0 && green == key1 && blue == key2;
            put(line[0], line[2], line[4], keyed ? 0 : 255);
        }
        break;
    case Format::palette4:
        for (int i = 0; i < count; ++i, out += step) {
            put_palette((line[i >> 1] >> (i & 1 ? 0 : 4)) & 0x0F);
        }
        break;
    case Format::palette8:
        for (int i = 0; i < count; ++i, out += step) {
            put_palette(line[i]);
        }
        break;
    case Format::grey_alpha8:
        for (int i = 0; i < count; ++i, out += step, line += 2) {
            put(line[0], line[0], line[0], line[1]);
        }
        break;
    case Format::rgba8:
        // A step of 4 means neighbouring pixels, as in a plain image or pass 7, and the line
        // already has the output's layout.
        if (step == 4) {
            std::memcpy(out, line, std::size_t(count) * 4);
            break;
        }
        for (int i = 0; i < count; ++i, out += step, line += 4) {
            put(line[0], line[1], line[2], line[3]);
        }
        break;
    }
}

// bits must have room for width x height x 4 bytes; 32-bit rows need no padding. With height 3,
// source row 0 goes to row 2.
void PngArgbReader::copy_to_dib(void* bits) const
{
    auto* destination = static_cast<std::uint8_t*>(bits);
    const std::size_t row_size = std::size_t(width_) * 4;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* source = pixels_.get() + std::size_t(y) * row_size;
        std::uint8_t* target = destination + std::size_t(height_ - 1 - y) * row_size;
        for (int x = 0; x < width_; ++x, source += 4, target += 4) {
            target[0] = source[2];
            target[1] = source[1];
            target[2] = source[0];
            target[3] = source[3];
        }
    }
}

// Turns the buffer upside down in place, so pixels() is no longer top-down afterwards. With 5
// rows, 0 and 4, then 1 and 3 change places and row 2 stays.
void PngArgbReader::flip_rows()
{
    const std::size_t row_size = std::size_t(width_) * 4;
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* upper = pixels_.get() + std::size_t(top) * row_size;
        std::swap_ranges(upper, upper + row_size, pixels_.get() + std::size_t(bottom) * row_size);
    }
}
