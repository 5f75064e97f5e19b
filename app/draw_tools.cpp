/*
 * Builds and frees the GDI objects the sky view paints with, and wraps BitBlt for rectangles.
 * Create copies the colour table first, because several pens take their colours from it, then
 * makes the two buffers and blackens them before the pens, brush and fonts. A failure after the
 * window DC is obtained does not stop it; the final check reports it. The destructor releases
 * whatever exists, skipping null handles.
 */
#include "app/draw_tools.h"

#include "platform/user/painting.h"

namespace {

// Create picks pens by position: 1 grey, 2 red, 3 green, 4 white and 8 violet, so reordering the
// entries changes the pens.
constexpr COLORREF kColours[CDrawTools::kColourCount] = {
    RGB(0, 0, 0),       RGB(200, 200, 200), RGB(200, 0, 0),     RGB(100, 200, 100), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(100, 200, 100), RGB(229, 238, 253), RGB(79, 50, 204),   RGB(8, 8, 8),
};

constexpr DWORD kSwissFamily = FF_SWISS | DEFAULT_PITCH;

// Escapement counts tenths of a degree counter-clockwise, so 900 makes text run straight up. A
// positive height is the cell height, and width 0 lets GDI choose the matching width.
HFONT MakeFont(int height, int weight, int escapement, BOOL italic, LPCWSTR face)
{
    return CreateFont(height, 0, escapement, 0, weight, italic, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, kSwissFamily, face);
}

HPEN MakePen(COLORREF colour) { return CreatePen(PS_SOLID, 1, colour); }

// Taking the handle by reference lets it be nulled, so freeing it twice does no harm.
template <class Handle>
void Free(Handle& object)
{
    if (object != nullptr) {
        DeleteObject(object);
        object = nullptr;
    }
}

void FreeDC(HDC& dc)
{
    if (dc != nullptr) {
        DeleteDC(dc);
        dc = nullptr;
    }
}

} // namespace

CDrawTools::CDrawTools() = default;

CDrawTools::~CDrawTools()
{
    // Every DC goes before the bitmap selected into it.
    if (skyDC != nullptr && oldSkySelection_ != nullptr) {
        // A bitmap still selected into a DC cannot be deleted, so the original one goes back
        // first.
        SelectObject(skyDC, oldSkySelection_);
    }
    if (overlayDC != nullptr && oldOverlaySelection_ != nullptr) {
        SelectObject(overlayDC, oldOverlaySelection_);
    }
    // The sky DC goes before the pens and fonts, since painting may have left one of them selected
    // in it.
    FreeDC(skyDC);
    Free(brushPale);
    for (HPEN* pen :
         {&penGrey, &penRed, &penGreen, &penBlack, &penViolet, &penBlue, &penYellow, &penLightBlue, &penWhite}) {
        Free(*pen);
    }
    for (HFONT* font : {&fontSmall, &fontLarge, &fontTahoma, &fontTahomaBold, &fontSmall2, &fontVertical, &fontTitle}) {
        Free(*font);
    }
    FreeDC(scratchDC);
    FreeDC(overlayDC);
    Free(overlayBitmap);
    Free(skyBitmap);
}

BOOL CDrawTools::Create(HWND frame)
{
    for (int i = 0; i < kColourCount; ++i) {
        colours[i] = kColours[i];
    }

    HDC windowDC = GetDC(frame);
    if (windowDC == nullptr) {
        return FALSE;
    }
    skyDC = CreateCompatibleDC(windowDC);
    // The bitmap is matched to the window's DC because a new memory DC holds a 1 x 1 monochrome
    // bitmap, and matching that would give a buffer without colour.
    skyBitmap = CreateCompatibleBitmap(windowDC, kBufferWidth, kBufferHeight);
    if (skyDC != nullptr && skyBitmap != nullptr) {
        // A non-null old selection also records that both the DC and its bitmap were made and
        // joined; the clearing and the final check below rely on this.
        oldSkySelection_ = SelectObject(skyDC, skyBitmap);
    }
    scratchDC = CreateCompatibleDC(windowDC);
    overlayDC = CreateCompatibleDC(windowDC);
    overlayBitmap = CreateCompatibleBitmap(windowDC, kBufferWidth, kBufferHeight);
    if (overlayDC != nullptr && overlayBitmap != nullptr) {
        oldOverlaySelection_ = SelectObject(overlayDC, overlayBitmap);
    }
    ReleaseDC(frame, windowDC);

    const RECT buffer{0, 0, kBufferWidth, kBufferHeight};
    if (oldOverlaySelection_ != nullptr) {
        // BLACKNESS needs no source, hence the null DC.
        BlitToRect(overlayDC, &buffer, nullptr, 0, 0, BLACKNESS);
    }
    if (oldSkySelection_ != nullptr) {
        BlitToRect(skyDC, &buffer, nullptr, 0, 0, BLACKNESS);
    }

    penGrey = MakePen(colours[1]);
    penBlue = MakePen(RGB(40, 20, 255));
    penYellow = MakePen(RGB(255, 255, 0));
    penRed = MakePen(colours[2]);
    penGreen = MakePen(colours[3]);
    penBlack = MakePen(RGB(0, 0, 0));
    penLightBlue = MakePen(RGB(150, 200, 255));
    penViolet = MakePen(colours[8]);
    brushPale = CreateSolidBrush(RGB(229, 238, 253));
    penWhite = MakePen(colours[4]);

    fontLarge = MakeFont(22, FW_BOLD, 0, FALSE, u"Arial");
    fontSmall = MakeFont(12, FW_NORMAL, 0, FALSE, u"Arial");
    fontTahomaBold = MakeFont(14, FW_BOLD, 0, FALSE, u"Tahoma");
    fontTahoma = MakeFont(14, FW_NORMAL, 0, FALSE, u"Tahoma");
    fontSmall2 = MakeFont(12, FW_NORMAL, 0, FALSE, u"Arial");
    fontVertical = MakeFont(11, FW_NORMAL, 900, FALSE, u"Arial");
    fontTitle = MakeFont(16, FW_BOLD, 0, TRUE, u"Times");

    // The two bitmaps are covered by their old selections, which stay null if either bitmap is
    // missing.
    const bool complete = oldSkySelection_ != nullptr && oldOverlaySelection_ != nullptr && scratchDC != nullptr &&
                          penGrey != nullptr && penBlue != nullptr && penYellow != nullptr && penRed != nullptr &&
                          penGreen != nullptr && penBlack != nullptr && penLightBlue != nullptr &&
                          penViolet != nullptr && brushPale != nullptr && penWhite != nullptr && fontLarge != nullptr &&
                          fontSmall != nullptr && fontTahomaBold != nullptr && fontTahoma != nullptr &&
                          fontSmall2 != nullptr && fontVertical != nullptr && fontTitle != nullptr;
    return complete ? TRUE : FALSE;
}

BOOL BlitToRect(HDC dest, const RECT* rect, HDC source, int sourceX, int sourceY, DWORD rop)
{
    // Right and bottom are exclusive: {10, 20, 50, 80} fills 40 x 60 pixels.
    return BitBlt(dest, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, source, sourceX,
                  sourceY, rop);
}

BOOL BlitToRectFromPoint(HDC dest, const RECT* rect, HDC source, const POINT* sourcePoint, DWORD rop)
{
    return BlitToRect(dest, rect, source, sourcePoint->x, sourcePoint->y, rop);
}
