// The loading chain of one picture image: the formats and places tried in
// turn, first the stored entries of a ZIP archive, then the files of a
// folder.
#pragma once

#include "runtime/text_types.h"

#include "platform/base/handles.h"
#include "platform/base/types.h"

class ZipEntryIn;

// What one step of the chain found.
enum class ImageStep {
    absent, // nothing there: the chain goes on
    found,  // the bitmap is in `out`
    broken, // there, but it could not be decoded: the chain stops
};

// Tries, in this order: archive entry name.gif and name.bmp through the
// image decoder, name.bmp read directly, then folder + name.png with the
// library's PNG decoder, folder + name.bmp, .gif and .jpg through the image
// decoder. Nothing when `out` already holds a bitmap. `depth` is the depth
// asked of the decoder for archive entries (0: the screen's).
void load_image(const String& name, const String& folder, ZipEntryIn& archive, int depth, HBITMAP& out);

ImageStep decode_archive_entry(ZipEntryIn& archive, const String& entry_name, int depth, HBITMAP& out);
// Null when the file cannot be opened or decoded.
HBITMAP decode_image_file(const String& path, int depth);
// An uncompressed BMP entry as a DIB section.
ImageStep load_zipped_image(ZipEntryIn& archive, const String& entry_name, HBITMAP& out);
// folder + file name through the library's PNG decoder, as a 32-bit DIB
// section; false when it cannot be read.
bool load_png_file(const String& file_name, const String& folder, HBITMAP& out);

// BitBlt at factor 1, else StretchBlt to the size times the factor.
BOOL copy_scaled(HDC destination, double factor, HDC source, int width, int height, DWORD raster_operation);
