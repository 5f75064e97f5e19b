/*
 * Creates bitmaps in three storage formats and translates single pixels between the stored layout
 * and a common 0xRRGGBB value. The creation functions check sizes before allocating and return
 * null for what they refuse; the format, depth and stride fixed there then decide how every later
 * access is decoded. Reading and writing mirror each other by depth: direct colour at 16 bits and
 * above, an index below that. Indexed DIB sections go through their colour table, while monochrome
 * bitmaps use fixed black and white.
 */
#include "platform/gdi/bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform::gdi {
namespace {

constexpr int kMaximumSide = 32767;
constexpr std::size_t kMaximumBytes = std::size_t{1} << 28;

// The sign tests come first, so no negative value reaches the unsigned casts. The byte limit
// matters even when both sides pass: 8192 x 8192 at 4 bytes per pixel is exactly 2^28 and is
// accepted, one more row is not.
bool acceptable_size(int width, int height, int stride)
{
    return width >= 0 && height >= 0 && width <= kMaximumSide && height <= kMaximumSide &&
           static_cast<std::size_t>(stride) * static_cast<std::size_t>(height) <= kMaximumBytes;
}

// Rounds a row up to whole 32-bit units: 3 pixels at 24 bits are 72 bits, which gives 12 bytes.
int dib_stride(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 31) / 32) * 4; }

Pixel pixel_from_quad(const RGBQUAD& quad)
{
    return (Pixel{quad.rgbRed} << 16) | (Pixel{quad.rgbGreen} << 8) | quad.rgbBlue;
}

// Repeats the top bits in the low ones so the full range is reached: 31 becomes 255 and 16 becomes
// 132, where a plain shift would stop at 248.
int expand5(int value) { return (value << 3) | (value >> 2); }

} // namespace

// The trailing parentheses zero the pixel bytes. At least one byte is allocated, so a bitmap with
// no area still has a buffer.
Bitmap::Bitmap(Format format, int width, int height, int bitsPerPixel, int stride, bool topDown)
    : GdiObject(ObjectKind::Bitmap), format_(format), width_(width), height_(height), bits_per_pixel_(bitsPerPixel),
      stride_(stride), top_down_(topDown),
      bits_(new std::uint8_t[std::max<std::size_t>(1, static_cast<std::size_t>(stride) * height)]())
{}

Bitmap* Bitmap::create_colour(int width, int height)
{
    if (!acceptable_size(width, height, width * 4)) {
        return nullptr;
    }
    return new Bitmap(Format::Colour32, width, height, 32, width * 4, true);
}

Bitmap* Bitmap::create_monochrome(int width, int height)
{
    // Rows here are padded to 16 bits, not the 32 of a DIB: 17 pixels take 4 bytes, 16 take 2.
    int stride = ((width + 15) / 16) * 2;
    if (!acceptable_size(width, height, stride)) {
        return nullptr;
    }
    return new Bitmap(Format::Monochrome, width, height, 1, stride, true);
}

Bitmap* Bitmap::create_dib_section(const BITMAPINFO& info)
{
    const BITMAPINFOHEADER& header = info.bmiHeader;
    int bits = header.biBitCount;
    bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || !knownDepth || header.biCompression != BI_RGB ||
        header.biPlanes != 1 || header.biWidth <= 0 || header.biHeight == 0 || header.biWidth > kMaximumSide) {
        return nullptr;
    }
    // Widened before negating, because the most negative 32-bit height has no positive int
    // counterpart. A negative height means the rows are stored top down.
    long long rows = header.biHeight < 0 ? -static_cast<long long>(header.biHeight) : header.biHeight;
    if (rows > kMaximumSide) {
        return nullptr;
    }
    int height = static_cast<int>(rows);
    int stride = dib_stride(header.biWidth, bits);
    if (!acceptable_size(header.biWidth, height, stride)) {
        return nullptr;
    }
    auto* bitmap = new Bitmap(Format::DibSection, header.biWidth, height, bits, stride, header.biHeight < 0);
    if (bits <= 8) {
        // A count of zero, or one too large for the depth, means the full table: at 4 bits, 0 and
        // 20 both give 16 entries, while 5 gives 5.
        std::size_t entries = std::size_t{1} << bits;
        if (header.biClrUsed != 0 && header.biClrUsed < entries) {
            entries = header.biClrUsed;
        }
        // The table starts biSize bytes in, which also suits headers longer than the basic one.
        // The caller must supply all the entries counted above.
        const auto* table =
            reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const std::uint8_t*>(&info) + header.biSize);
        bitmap->colour_table_.assign(table, table + entries);
    }
    return bitmap;
}

Pixel Bitmap::read(int x, int y) const
{
    const std::uint8_t* line = row(y);
    switch (bits_per_pixel_) {
    case 32: return reinterpret_cast<const Pixel*>(line)[x] & kColourBits;
    case 24: return Pixel{line[x * 3]} | (Pixel{line[x * 3 + 1]} << 8) | (Pixel{line[x * 3 + 2]} << 16);
    case 16: {
        int value = line[x * 2] | (line[x * 2 + 1] << 8);
        return static_cast<Pixel>(expand5(value & 31) | (expand5((value >> 5) & 31) << 8) |
                                  (expand5((value >> 10) & 31) << 16));
    }
    default: break;
    }
    int index;
    if (bits_per_pixel_ == 8) {
        index = line[x];
    } else if (bits_per_pixel_ == 4) {
        // The left pixel of each pair is in the high half of the byte: x = 5 reads the low half of
        // byte 2.
        index = (line[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    } else {
        index = read_bit(x, y) ? 1 : 0;
    }
    if (format_ == Format::Monochrome) {
        return index ? kWhite : kBlack;
    }
    // A table may be shorter than the depth allows, so an index past its end reads as black.
    return static_cast<std::size_t>(index) < colour_table_.size() ? pixel_from_quad(colour_table_[index]) : kBlack;
}

// Scans the whole table for the smallest sum of squared channel differences. On a tie the lower
// index wins, and an empty table gives 0.
int Bitmap::nearest_table_index(Pixel colour) const
{
    int best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < colour_table_.size(); ++i) {
        Pixel entry = pixel_from_quad(colour_table_[i]);
        long distance = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            long d = static_cast<long>((entry >> shift) & 0xFF) - static_cast<long>((colour >> shift) & 0xFF);
            distance += d * d;
        }
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void Bitmap::write(int x, int y, Pixel colour)
{
    std::uint8_t* line = row(y);
    switch (bits_per_pixel_) {
    case 32: {
        Pixel& pixel = reinterpret_cast<Pixel*>(line)[x];
        pixel = merge_colour(pixel, colour);
        return;
    }
    case 24:
        line[x * 3] = static_cast<std::uint8_t>(colour);
        line[x * 3 + 1] = static_cast<std::uint8_t>(colour >> 8);
        line[x * 3 + 2] = static_cast<std::uint8_t>(colour >> 16);
        return;
    case 16: {
        // Keeps the top five bits of each channel, so writing is lossy: 0x80 is stored as 16 and
        // reads back as 0x84.
        int value =
            ((colour & 0xFF) >> 3) | ((((colour >> 8) & 0xFF) >> 3) << 5) | ((((colour >> 16) & 0xFF) >> 3) << 10);
        line[x * 2] = static_cast<std::uint8_t>(value);
        line[x * 2 + 1] = static_cast<std::uint8_t>(value >> 8);
        return;
    }
    default: break;
    }
    if (format_ == Format::Monochrome) {
        write_bit(x, y, monochrome_bit(colour));
        return;
    }
    int index = nearest_table_index(colour);
    if (bits_per_pixel_ == 8) {
        line[x] = static_cast<std::uint8_t>(index);
    } else if (bits_per_pixel_ == 4) {
        std::uint8_t& byte = line[x >> 1];
        // Two pixels share the byte, so the neighbour's half is masked and kept.
        byte = (x & 1) ? static_cast<std::uint8_t>((byte & 0xF0) | index)
                       : static_cast<std::uint8_t>((byte & 0x0F) | (index << 4));
    } else {
        write_bit(x, y, index != 0);
    }
}

BITMAP Bitmap::describe()
{
    BITMAP info{};
    info.bmType = 0;
    info.bmWidth = width_;
    info.bmHeight = height_;
    info.bmWidthBytes = stride_;
    info.bmPlanes = 1;
    info.bmBitsPixel = static_cast<WORD>(bits_per_pixel_);
    // Only a DIB section exposes its pixel memory; the bitmap still owns it, so the pointer must
    // not outlive the object.
    info.bmBits = format_ == Format::DibSection ? bits_.get() : nullptr;
    return info;
}

BITMAPINFOHEADER Bitmap::dib_header() const
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width_;
    // The sign carries the row order, the same convention that create_dib_section reads.
    header.biHeight = top_down_ ? -height_ : height_;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bits_per_pixel_);
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(byte_size());
    header.biClrUsed = static_cast<DWORD>(colour_table_.size());
    return header;
}

} // namespace platform::gdi
