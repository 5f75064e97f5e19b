// Structures and constants of the drawing interface: bitmaps and DIB
// headers, logical pens, brushes and fonts, object kinds, device
// capabilities and stock objects.
#pragma once

#include "platform/base/colour.h"
#include "platform/base/geometry.h"
#include "platform/base/handles.h"
#include "platform/base/types.h"

// Bitmaps ------------------------------------------------------------------

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    // Bytes from one row to the next. Monochrome rows are padded to whole 16-bit words, so a row
    // 17 pixels wide takes 4 bytes, not 3; step through rows with this, not with a width-based
    // sum.
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};
using LPBITMAP = BITMAP*;

// Blue comes first, while a COLORREF holds red in its lowest byte, so an entry cannot be copied
// over a COLORREF without swapping the two.
struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFOHEADER {
    // Size of this header in bytes, 40 for this layout.
    DWORD biSize;
    LONG biWidth;
    LONG biHeight; // positive: bottom-up rows; negative: top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    // For 8 bits per pixel or fewer, 0 stands for a full table: 2 to the power of biBitCount
    // entries, such as 16 for 4 bits.
    DWORD biClrUsed;
    DWORD biClrImportant;
};
using LPBITMAPINFOHEADER = BITMAPINFOHEADER*;

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    // Declared with one entry but used as the start of a longer table, so room for the rest must
    // be allocated: an 8-bit image with a full table needs 40 + 256 * 4 = 1064 bytes.
    RGBQUAD bmiColors[1]; // the colour table follows the header
};
using LPBITMAPINFO = BITMAPINFO*;

#pragma pack(push, 2)
// Matches the 14 bytes at the start of a BMP file. Packing to 2 puts bfSize at offset 2, right
// after bfType; with natural alignment two bytes of padding would shift every later field.
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    // Counted from the start of the file, so it includes this header.
    DWORD bfOffBits;
};
#pragma pack(pop)

// Starts with a BITMAP. GetObjectW fills the whole structure only when the caller's size has room
// for it, and then leaves dsBitfields, dshSection and dsOffset zero.
struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
};

#define BI_RGB 0
#define BI_BITFIELDS 3
#define DIB_RGB_COLORS 0
// CreateDIBSection refuses this usage; its colour table must hold RGBQUAD entries.
#define DIB_PAL_COLORS 1

// Pens and brushes ---------------------------------------------------------

struct LOGPEN {
    UINT lopnStyle;
    // Only x carries the width; Pen::describe sets y to 0.
    POINT lopnWidth;
    COLORREF lopnColor;
};

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};

#define PS_SOLID 0
#define PS_DASH 1
#define PS_NULL 5

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL

// Fonts ----------------------------------------------------------------------

#define LF_FACESIZE 32

struct LOGFONTW {
    LONG lfHeight; // > 0: cell height; < 0: em height; 0: the default size
    LONG lfWidth;
    LONG lfEscapement; // tenths of a degree; 900 runs the text upwards
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    // Holds at most 31 characters, as the terminating null needs the last place.
    WCHAR lfFaceName[LF_FACESIZE];
};
using LOGFONT = LOGFONTW;
using LPLOGFONTW = LOGFONTW*;
using LPLOGFONT = LOGFONTW*;

#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30

// tmHeight is tmAscent plus tmDescent, and tmInternalLeading lies inside it: the em height that a
// negative lfHeight asks for is tmHeight - tmInternalLeading.
struct TEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
using TEXTMETRIC = TEXTMETRICW;

// Object kinds, stock objects, device capabilities -------------------------

#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

// Pens, brushes and fonts share one range of numbers. GetStockObject tries them in turn with the
// same number, so no value may be used by two kinds.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17

#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define LOGPIXELSX 88
#define LOGPIXELSY 90

#define TRANSPARENT 1
#define OPAQUE 2

// Its top byte is set, which no plain RGB colour has, so it can be told from a real colour, white
// (0x00FFFFFF) included.
#define CLR_INVALID 0xFFFFFFFF
#define GDI_ERROR 0xFFFFFFFF
#define HGDI_ERROR (reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(-1)))
