// The global entry points for DCs and objects.
#include "platform/gdi/gdi_objects.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/region.h"

#include <cstring>

using platform::gdi::Bitmap;
using platform::gdi::Brush;
using platform::gdi::DeviceContext;
using platform::gdi::Font;
using platform::gdi::GdiObject;
using platform::gdi::ObjectKind;
using platform::gdi::Pen;
using platform::gdi::Region;

namespace {

// Copies all of value or nothing: a buffer too small for T gives 0 and stays untouched. The null
// test comes first, so a size query works whatever size is passed.
template <class T>
int copy_out(const T& value, int size, LPVOID buffer)
{
    if (buffer == nullptr) {
        return static_cast<int>(sizeof(T));
    }
    if (size < static_cast<int>(sizeof(T))) {
        return 0;
    }
    std::memcpy(buffer, &value, sizeof(T));
    return static_cast<int>(sizeof(T));
}

} // namespace

HDC CreateCompatibleDC(HDC) { return DeviceContext::create_memory(); }

BOOL DeleteDC(HDC hdc)
{
    // The handle is resolved before anything is destroyed, so one that from_handle does not
    // recognise ends in FALSE.
    DeviceContext* dc = DeviceContext::from_handle(hdc);
    if (dc == nullptr) {
        return FALSE;
    }
    DeviceContext::destroy(dc);
    return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    // A null DC is accepted; any other handle has to resolve, although the DC has no influence on
    // the bitmap made.
    if (hdc != nullptr && DeviceContext::from_handle(hdc) == nullptr) {
        return nullptr;
    }
    // Tested before creation. The stock bitmap is shared between callers and is not published
    // here.
    if (width == 0 || height == 0) {
        return platform::gdi::stock_bitmap();
    }
    Bitmap* bitmap = Bitmap::create_colour(width, height);
    // Publishing comes last and only for a real object, because it enters the pointer in the table
    // of live handles.
    return bitmap == nullptr ? nullptr : GdiObject::publish(bitmap);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    // Depths other than 1 and 32 fail even where CreateDIBSection would take them, since the rows
    // below are copied without any conversion.
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) {
        return nullptr;
    }
    if (width == 0 || height == 0) {
        return platform::gdi::stock_bitmap();
    }
    Bitmap* bitmap =
        bitsPerPixel == 1 ? Bitmap::create_monochrome(width, height) : Bitmap::create_colour(width, height);
    if (bitmap == nullptr) {
        return nullptr;
    }
    if (bits != nullptr) {
        // The caller's rows are whole 16-bit words, as a monochrome bitmap's
        // own rows are; 32-bit rows are 4 bytes a pixel either way.
        int sourceStride = bitsPerPixel == 1 ? ((width + 15) / 16) * 2 : width * 4;
        const auto* source = static_cast<const std::uint8_t*>(bits);
        // Copies row by row, so the source stride is kept apart from the bitmap's own. A
        // monochrome row of 20 pixels is ((20 + 15) / 16) * 2 = 4 bytes; the same width at 32 bits
        // is 80. The offset is computed in size_t, so a tall bitmap does not overflow an int.
        for (int y = 0; y < height; ++y) {
            std::memcpy(bitmap->row(y), source + static_cast<std::size_t>(y) * sourceStride,
                        static_cast<std::size_t>(sourceStride));
        }
    }
    return GdiObject::publish(bitmap);
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD)
{
    // Cleared before any check, so the caller finds null after every failure below.
    if (bits != nullptr) {
        *bits = nullptr;
    }
    // Only bitmaps with memory of their own are made: a section handle is refused, and the offset
    // into one is therefore ignored.
    if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr ||
        (hdc != nullptr && DeviceContext::from_handle(hdc) == nullptr)) {
        return nullptr;
    }
    Bitmap* bitmap = Bitmap::create_dib_section(*info);
    if (bitmap == nullptr) {
        return nullptr;
    }
    // The caller writes through this pointer straight into the bitmap's pixels, so it must not be
    // used once the bitmap is freed.
    if (bits != nullptr) {
        *bits = bitmap->bits();
    }
    return GdiObject::publish(bitmap);
}

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer)
{
    GdiObject* found = GdiObject::lookup(object);
    if (found == nullptr) {
        return 0;
    }
    switch (found->kind()) {
    case ObjectKind::Bitmap: {
        auto* bitmap = static_cast<Bitmap*>(found);
        // The size decides which structure a DIB section is described by. Passing sizeof(BITMAP)
        // gives the short form, and so does a null buffer with size 0, which returns
        // sizeof(BITMAP); a null buffer with sizeof(DIBSECTION) returns the larger size.
        if (bitmap->format() == Bitmap::Format::DibSection && size >= static_cast<int>(sizeof(DIBSECTION))) {
            DIBSECTION dib{};
            dib.dsBm = bitmap->describe();
            dib.dsBmih = bitmap->dib_header();
            return copy_out(dib, size, buffer);
        }
        return copy_out(bitmap->describe(), size, buffer);
    }
    case ObjectKind::Pen: return copy_out(static_cast<Pen*>(found)->describe(), size, buffer);
    case ObjectKind::Brush: return copy_out(static_cast<Brush*>(found)->describe(), size, buffer);
    case ObjectKind::Font: return copy_out(static_cast<Font*>(found)->logical(), size, buffer);
    // A region has no structure to report, so it gives the same 0 as a bad handle.
    case ObjectKind::Region: return 0;
    }
    // Reached only for a value outside the enumeration. With no default label above, a compiler
    // can warn when a new kind is not handled.
    return 0;
}

// Chosen over the HGDIOBJ overload by the static type of the handle, as DCs are not GdiObjects and
// have a lookup of their own.
DWORD GetObjectType(HDC hdc)
{
    DeviceContext* dc = DeviceContext::from_handle(hdc);
    if (dc == nullptr) {
        return 0;
    }
    return dc->kind() == DeviceContext::Kind::Memory ? OBJ_MEMDC : OBJ_DC;
}

DWORD GetObjectType(HGDIOBJ object)
{
    GdiObject* found = GdiObject::lookup(object);
    if (found == nullptr) {
        return 0;
    }
    switch (found->kind()) {
    case ObjectKind::Pen: return OBJ_PEN;
    case ObjectKind::Brush: return OBJ_BRUSH;
    case ObjectKind::Font: return OBJ_FONT;
    case ObjectKind::Bitmap: return OBJ_BITMAP;
    case ObjectKind::Region: return OBJ_REGION;
    }
    return 0;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
    // Both handles are resolved before anything changes, so a bad one leaves the DC as it was. The
    // casts below rely on kind() matching the class.
    DeviceContext* dc = DeviceContext::from_handle(hdc);
    GdiObject* found = GdiObject::lookup(object);
    if (dc == nullptr || found == nullptr) {
        return nullptr;
    }
    switch (found->kind()) {
    case ObjectKind::Pen: return dc->select(static_cast<Pen*>(found));
    case ObjectKind::Brush: return dc->select(static_cast<Brush*>(found));
    case ObjectKind::Font: return dc->select(static_cast<Font*>(found));
    case ObjectKind::Bitmap: return dc->select(static_cast<Bitmap*>(found));
    case ObjectKind::Region: {
        // The DC is given the region's set, not the region object. What comes back is a small
        // number dressed as a handle: it must not be selected back or deleted, unlike the replaced
        // object the other cases return.
        dc->set_clip(static_cast<Region*>(found)->set());
        // The region kind, as the platform returns it for a region.
        return reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(dc->device_clip().complexity()));
    }
    }
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ object) { return GdiObject::delete_handle(object) ? TRUE : FALSE; }

HGDIOBJ GetStockObject(int object)
{
    // Each lookup has to give null for numbers of another kind for the next one to be tried:
    // NULL_BRUSH (5) falls through the pens and is found among the brushes. The answer for an
    // unknown number is whatever stock_font gives.
    if (GdiObject* pen = platform::gdi::stock_pen(object)) {
        return pen;
    }
    if (GdiObject* brush = platform::gdi::stock_brush(object)) {
        return brush;
    }
    return platform::gdi::stock_font(object);
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    DeviceContext* dc = DeviceContext::from_handle(hdc);
    if (dc == nullptr) {
        return nullptr;
    }
    // A region is not among the types answered: OBJ_REGION gives null, like an unknown type.
    switch (type) {
    case OBJ_PEN: return dc->pen();
    case OBJ_BRUSH: return dc->brush();
    case OBJ_FONT: return dc->font();
    case OBJ_BITMAP: return dc->surface();
    default: return nullptr;
    }
}

int GetDeviceCaps(HDC hdc, int index)
{
    // Even the fixed answers need a live DC, so a null handle gives 0 here, the same as an unknown
    // index.
    if (DeviceContext::from_handle(hdc) == nullptr) {
        return 0;
    }
    switch (index) {
    case HORZRES: return platform::gdi::screen_size().cx;
    case VERTRES: return platform::gdi::screen_size().cy;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    // One density serves both axes.
    case LOGPIXELSX:
    case LOGPIXELSY: return platform::gdi::screen_dpi();
    default: return 0;
    }
}

// The DC's answer, or failure for a bad handle.
template <class Result, class Ask>
Result ask_dc(HDC hdc, Result failure, Ask ask)
{
    // The callable runs only with a live DC and can take it by reference. Result is deduced from
    // the failure value alone, and the answer is cast to it, so the failure value must be given in
    // the entry point's return type.
    DeviceContext* dc = DeviceContext::from_handle(hdc);
    return dc == nullptr ? failure : static_cast<Result>(ask(*dc));
}

int SaveDC(HDC hdc)
{
    // The failure value 0 must stay distinct from a level that save() returns.
    return ask_dc(hdc, 0, [](DeviceContext& dc) { return dc.save(); });
}

BOOL RestoreDC(HDC hdc, int savedLevel)
{
    // savedLevel is passed on unchecked; restore() judges whether the level exists, and its
    // refusal looks the same to the caller as a bad handle.
    return ask_dc(hdc, FALSE, [&](DeviceContext& dc) { return dc.restore(savedLevel) ? TRUE : FALSE; });
}

COLORREF SetTextColor(HDC hdc, COLORREF colour)
{
    // The braces give the constant the type COLORREF, which then becomes Result.
    return ask_dc(hdc, COLORREF{CLR_INVALID}, [&](DeviceContext& dc) { return dc.set_text_colour(colour); });
}

COLORREF GetTextColor(HDC hdc)
{
    return ask_dc(hdc, COLORREF{CLR_INVALID}, [](DeviceContext& dc) { return dc.text_colour(); });
}

COLORREF SetBkColor(HDC hdc, COLORREF colour)
{
    return ask_dc(hdc, COLORREF{CLR_INVALID}, [&](DeviceContext& dc) { return dc.set_background_colour(colour); });
}

COLORREF GetBkColor(HDC hdc)
{
    return ask_dc(hdc, COLORREF{CLR_INVALID}, [](DeviceContext& dc) { return dc.background_colour(); });
}

int SetBkMode(HDC hdc, int mode)
{
    // 0 is neither TRANSPARENT (1) nor OPAQUE (2), so it can stand for failure.
    return ask_dc(hdc, 0, [&](DeviceContext& dc) { return dc.set_background_mode(mode); });
}

int GetBkMode(HDC hdc)
{
    return ask_dc(hdc, 0, [](DeviceContext& dc) { return dc.background_mode(); });
}
