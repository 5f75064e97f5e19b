// The device's image decoder: a picture read through a data callback and
// decoded into a bitmap in the screen's format.
//
// This platform decodes BMP images (every kind the bitmap resources take:
// uncompressed, 1 to 32 bits per pixel, either row order). GIF and JPEG are
// recognised and refused, as is anything else: nothing of this program is
// stored in those formats. The requested depth is taken as given; the
// bitmap is kept in the platform's one pixel store whatever it is.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/types.h"
#include "platform/gdi/gdi_types.h"

#ifndef S_OK
#define S_OK (static_cast<HRESULT>(0))
#endif
#ifndef E_FAIL
#define E_FAIL (static_cast<HRESULT>(0x80004005u))
#endif

// Fills `buffer` with up to `size` bytes of the image; the count given, 0 at
// the end of the data.
using ImageDataCallback = DWORD (*)(LPSTR buffer, DWORD size, LPARAM param);
// Told once when the decoding is complete.
using ImageProgressCallback = void (*)(void* render, BOOL complete, LPARAM param);

struct DECOMPRESSIMAGEINFO {
    DWORD size;   // of this structure
    BYTE* buffer; // the read buffer the data callback fills
    DWORD buffer_size;
    DWORD buffer_used;
    HBITMAP* bitmap_out; // receives the bitmap
    void** image_render; // no progressive rendering here: null
    int bit_depth;
    LPARAM callback_param; // handed to both callbacks
    HDC hdc;               // the DC the bitmap is made compatible with
    int scale;             // percent; only 100 is offered
    int max_width;
    int max_height;
    ImageDataCallback get_data;
    ImageProgressCallback progress;
    COLORREF transparent_override; // (COLORREF)-1: none
};

// S_OK with the bitmap in *bitmap_out; a negative result, and no bitmap,
// when the data is not an image decoded here, is damaged, is larger than
// the maximum size, or the structure is incomplete.
HRESULT DecompressImageIndirect(DECOMPRESSIMAGEINFO* info);
