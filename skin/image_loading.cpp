/*
 * Turns picture names into GDI bitmaps along two routes. The system decoder pulls bytes through a
 * callback, from a ZIP entry or a stdio file, while BMP entries and PNG files can also be unpacked
 * straight into DIB sections. load_image ties the routes into one ordered search and stops at the
 * first bitmap. The archive object carries the shared state: find must select an entry before the
 * reads, skips and tells that follow, and each read moves its position on. A bitmap handed out
 * through `out` or a return value belongs to the caller, and the failure paths delete what they
 * had created.
 */
#include "skin/image_loading.h"

#include "skin/png_argb_reader.h"
#include "skin/screen_dc.h"

#include "runtime/log.h"
#include "runtime/paths.h"
#include "runtime/zip_entry_in.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/image_decoder.h"
#include "platform/kernel/crt_stdio.h"
#include "platform/user/painting.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace {

// The callback's param carries the archive pointer, already placed on its entry by find. A zero or
// negative result becomes 0, because a negative int turned into a DWORD would look like a huge
// byte count.
DWORD read_archive_entry(LPSTR buffer, DWORD size, LPARAM param)
{
    auto* archive = reinterpret_cast<ZipEntryIn*>(param);
    const int got = archive->read(reinterpret_cast<std::uint8_t*>(buffer), int(size));
    return got > 0 ? DWORD(got) : 0;
}

DWORD read_file(LPSTR buffer, DWORD size, LPARAM param)
{
    return DWORD(std::fread(buffer, 1, size, reinterpret_cast<std::FILE*>(param)));
}

void ignore_progress(void*, BOOL, LPARAM) {}

// The system decoder over data from the callback; the bitmap or null.
HBITMAP decode(ImageDataCallback get_data, LPARAM param, int depth)
{
    // Held to the end of the function, since info.hdc uses this DC throughout the decoder call.
    const ScreenDC screen;
    std::array<BYTE, 4096> buffer;
    HBITMAP bitmap = nullptr;
    DECOMPRESSIMAGEINFO info{};
    info.size = sizeof info;
    info.buffer = buffer.data();
    info.buffer_size = DWORD(buffer.size());
    info.buffer_used = 0;
    info.bitmap_out = &bitmap;
    info.image_render = nullptr;
    // A depth of 0 means as many bits per pixel as the screen reports.
    info.bit_depth = depth != 0 ? depth : GetDeviceCaps(screen.get(), BITSPIXEL);
    info.callback_param = param;
    info.hdc = screen.get();
    info.scale = 100;
    info.max_width = 10000;
    info.max_height = 10000;
    info.get_data = get_data;
    info.progress = ignore_progress;
    info.transparent_override = COLORREF(-1);
    // A negative HRESULT is a failure. The bitmap starts as null and the decoder may have set it
    // before failing, so it is deleted here.
    if (DecompressImageIndirect(&info) < 0) {
        DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

// A short read counts as a failure, so callers never go on with a partly filled structure.
bool read_exactly(ZipEntryIn& archive, void* out, int count)
{
    return archive.read(static_cast<std::uint8_t*>(out), count) == count;
}

// Reads what a BMP entry's headers promise, checking every field used
// before it sizes anything.
HBITMAP read_zipped_bmp(ZipEntryIn& archive, const String& entry_name)
{
    BITMAPFILEHEADER file_header{};
    BITMAPINFOHEADER header{};
    // 0x4D42 is the letters "BM" read as a little-endian word. Requiring biSize to cover the whole
    // BITMAPINFOHEADER also turns away the older 12-byte core header.
    if (!read_exactly(archive, &file_header, sizeof file_header) || file_header.bfType != 0x4D42 ||
        !read_exactly(archive, &header, sizeof header) || header.biSize < sizeof header) {
        return nullptr;
    }
    const int bit_count = header.biBitCount;
    const bool known_depth =
        bit_count == 1 || bit_count == 4 || bit_count == 8 || bit_count == 16 || bit_count == 24 || bit_count == 32;
    // A negative height marks rows stored top-down. Only the size arithmetic uses the magnitude;
    // the header passed to GDI keeps the sign, and with it the row order.
    const long height = header.biHeight < 0 ? -long(header.biHeight) : long(header.biHeight);
    // The 10000 limits also bound the size computed below: 10000 x 10000 at 32 bits is 400,000,000
    // bytes, which fits a 32-bit long.
    if (!known_depth || header.biCompression != BI_RGB || header.biPlanes != 1 || header.biWidth <= 0 ||
        header.biWidth > 10000 || height == 0 || height > 10000) {
        return nullptr;
    }
    // A larger header (a later BMP version) comes before the colour table.
    if (header.biSize > DWORD(archive.size()) ||
        archive.skip(int(header.biSize - sizeof header)) != int(header.biSize - sizeof header)) {
        return nullptr;
    }
    // Depths up to 8 bits carry a full colour table here, so 8 bits means 256 entries or 1024
    // bytes, the most that info.colours holds. Deeper images have none.
    const int colours = bit_count <= 8 ? 1 << bit_count : 0;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info{};
    info.header = header;
    // Only the basic header was kept and the colours follow it directly. GDI finds the table by
    // biSize, so a larger original value would point past its start.
    info.header.biSize = sizeof header;
    if (colours > 0 && !read_exactly(archive, info.colours, int(colours * sizeof(RGBQUAD)))) {
        return nullptr;
    }
    // The bits lie at the header's offset, after the headers read so far.
    const int read_so_far = archive.tell();
    // With the offset between the current position and the entry's size, the skip distance below
    // cannot be negative.
    if (file_header.bfOffBits < DWORD(read_so_far) || file_header.bfOffBits > DWORD(archive.size())) {
        return nullptr;
    }
    archive.skip(int(file_header.bfOffBits) - read_so_far);
    // Rows are padded to 4 bytes: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 = 3 words, so 12
    // bytes per row.
    const long image_bytes = height * (((long(bit_count) * header.biWidth + 31) / 32) * 4);
    // Tested before the DIB section is created, so a truncated entry costs no allocation.
    if (image_bytes > archive.size() - archive.tell()) {
        return nullptr;
    }
    void* bits = nullptr;
    HBITMAP bitmap =
        CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        DeleteObject(bitmap);
        return nullptr;
    }
    get_log() << "load_zipped_image: " << entry_name << " - " << long(image_bytes) << "\n";
    // The file's row padding and order are those of the DIB section, so the bytes go into its
    // memory unchanged.
    if (!read_exactly(archive, bits, int(image_bytes))) {
        DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

} // namespace

// `out` is left alone when the entry is absent, and is null when the entry is broken.
ImageStep decode_archive_entry(ZipEntryIn& archive, const String& entry_name, int depth, HBITMAP& out)
{
    if (!archive.find(entry_name)) {
        return ImageStep::absent;
    }
    out = decode(read_archive_entry, reinterpret_cast<LPARAM>(&archive), depth);
    return out != nullptr ? ImageStep::found : ImageStep::broken;
}

HBITMAP decode_image_file(const String& path, int depth)
{
    std::FILE* file = _wfopen(expand_path(path).c_str(), u"rb");
    if (file == nullptr) {
        return nullptr;
    }
    // The callback reads from this file, so it is closed only once the decoder has returned.
    HBITMAP bitmap = decode(read_file, reinterpret_cast<LPARAM>(file), depth);
    std::fclose(file);
    return bitmap;
}

ImageStep load_zipped_image(ZipEntryIn& archive, const String& entry_name, HBITMAP& out)
{
    if (!archive.find(entry_name)) {
        return ImageStep::absent;
    }
    out = read_zipped_bmp(archive, entry_name);
    return out != nullptr ? ImageStep::found : ImageStep::broken;
}

bool load_png_file(const String& file_name, const String& folder, HBITMAP& out)
{
    PngArgbReader reader;
    if (reader.read_file(expand_path_narrow(path_join(folder, file_name)).c_str()) != 1 || reader.width() == 0 ||
        reader.height() == 0) {
        return false;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = reader.width();
    // A positive height makes a bottom-up DIB, the layout copy_to_dib has to fill. It receives no
    // size, so the section must match the reader's dimensions.
    info.bmiHeader.biHeight = reader.height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        DeleteObject(bitmap);
        return false;
    }
    reader.copy_to_dib(bits);
    // Set only on success; a failed PNG leaves the caller's handle as it was.
    out = bitmap;
    return true;
}

void load_image(const String& name, const String& folder, ZipEntryIn& archive, int depth, HBITMAP& out)
{
    if (out != nullptr) {
        return;
    }
    // A broken entry in the archive ends the search for this name.
    for (const char16_t* extension : {u".gif", u".bmp"}) {
        const ImageStep step = decode_archive_entry(archive, name + extension, depth, out);
        if (step == ImageStep::found) {
            return;
        }
        if (step == ImageStep::broken) {
            out = nullptr;
            return;
        }
    }
    if (load_zipped_image(archive, name + u".bmp", out) == ImageStep::found) {
        return;
    }
    if (load_png_file(name + u".png", folder, out)) {
        return;
    }
    // Unlike a broken archive entry, a file that fails to decode does not end the search: the next
    // extension is tried. These files use the screen's depth, not `depth`, and `out` ends up null
    // if none loads.
    for (const char16_t* extension : {u".bmp", u".gif", u".jpg"}) {
        out = decode_image_file(path_join(folder, name + extension), 0);
        if (out != nullptr) {
            return;
        }
    }
}

BOOL copy_scaled(HDC destination, double factor, HDC source, int width, int height, DWORD raster_operation)
{
    if (factor == 1.0) {
        return BitBlt(destination, 0, 0, width, height, source, 0, 0, raster_operation);
    }
    // The target size is truncated: a width of 5 at factor 1.5 becomes 7.
    return StretchBlt(destination, 0, 0, int(width * factor), int(height * factor), source, 0, 0, width, height,
                      raster_operation);
}
