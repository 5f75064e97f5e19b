/*
 * Turns the bytes of a BMP file into a 32-bit bitmap in two stages. The header, colour table and
 * pixel array are checked against the size of the data and copied into a temporary DIB section,
 * whose own read then converts each pixel into a new colour bitmap. The section is freed on
 * return; the published bitmap goes to the caller.
 */
#include "platform/gdi/bmp_reader.h"

#include "platform/gdi/bitmap.h"

#include <cstring>
#include <memory>
#include <vector>

namespace platform::gdi {
namespace {

constexpr std::size_t kFileHeaderSize = 14;

// Copies the value out because fields in a file image need not be aligned for T.
template <class T>
T read_at(const std::uint8_t* bytes, std::size_t offset)
{
    T value;
    std::memcpy(&value, bytes + offset, sizeof(T));
    return value;
}

} // namespace

HBITMAP create_bitmap_from_bmp(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (bytes == nullptr || size < kFileHeaderSize + sizeof(BITMAPINFOHEADER) || bytes[0] != 'B' || bytes[1] != 'M') {
        return nullptr;
    }
    auto pixelsAt = static_cast<std::size_t>(read_at<DWORD>(bytes, 10));
    auto header = read_at<BITMAPINFOHEADER>(bytes, kFileHeaderSize);
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > size - kFileHeaderSize) {
        return nullptr;
    }
    std::size_t tableAt = kFileHeaderSize + header.biSize;
    std::size_t entries = 0;
    if (header.biBitCount <= 8) {
        // A count of 0 means a full table, 16 entries at 4 bits; a larger count than the depth
        // allows is cut, so 300 at 8 bits becomes 256.
        entries = header.biClrUsed != 0 ? header.biClrUsed : (std::size_t{1} << header.biBitCount);
        entries = std::min<std::size_t>(entries, std::size_t{1} << header.biBitCount);
    }
    if (tableAt + entries * sizeof(RGBQUAD) > size) {
        return nullptr;
    }
    // The section's header and colour table, as CreateDIBSection takes them.
    std::vector<std::uint8_t> info(sizeof(BITMAPINFOHEADER) + entries * sizeof(RGBQUAD));
    // Extra fields of a longer header are dropped, so the table follows this one directly.
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biClrUsed = static_cast<DWORD>(entries);
    std::memcpy(info.data(), &header, sizeof(header));
    std::memcpy(info.data() + sizeof(header), bytes + tableAt, entries * sizeof(RGBQUAD));
    std::unique_ptr<Bitmap> section(Bitmap::create_dib_section(*reinterpret_cast<const BITMAPINFO*>(info.data())));
    // Testing pixelsAt first keeps size - pixelsAt from wrapping.
    if (section == nullptr || pixelsAt > size || section->byte_size() > size - pixelsAt) {
        return nullptr;
    }
    std::memcpy(section->bits(), bytes + pixelsAt, section->byte_size());

    Bitmap* colour = Bitmap::create_colour(section->width(), section->height());
    if (colour == nullptr) {
        return nullptr;
    }
    for (int y = 0; y < section->height(); ++y) {
        Pixel* row = colour->row32(y);
        for (int x = 0; x < section->width(); ++x) {
            row[x] = section->read(x, y);
        }
    }
    return GdiObject::publish(colour);
}

} // namespace platform::gdi
