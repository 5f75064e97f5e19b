/*
 * Draws pictures with one colour left out, using only raster operations of plain GDI. An object is
 * either loaded, with picture and mask kept selected in two memory DCs, or merely holds an
 * attached picture; loaded_ tells the two apart. BeginSource and EndSource hide that difference
 * from Draw and DrawKeyed, while DrawTransparent and DrawCell need the loaded state and otherwise
 * do nothing. Loading, attaching and destruction all go through Release, which returns the object
 * to empty.
 */
#include "app/masked_bitmap.h"

#include "platform/framework/resource_loaders.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Picture XOR, mask AND, picture XOR over one rectangle. The mask's 1
// bits arrive as the target's background colour (white: the target is
// kept), its 0 bits as the text colour (black: the picture shows).
void TransparentBlit(HDC target, int x, int y, int width, int height, HDC image, HDC mask, int sourceX, int sourceY)
{
    SetBkColor(target, kWhite);
    SetTextColor(target, kBlack);
    // For a target pixel D and picture pixel P the first step leaves D^P. Where the mask is white
    // the AND keeps it and the last XOR gives D back; where it is black the AND leaves 0 and the
    // last XOR gives P.
    BitBlt(target, x, y, width, height, image, sourceX, sourceY, SRCINVERT);
    BitBlt(target, x, y, width, height, mask, sourceX, sourceY, SRCAND);
    BitBlt(target, x, y, width, height, image, sourceX, sourceY, SRCINVERT);
}

// The target DC's colours, put back when the blit is done.
class SavedColours {
public:
    explicit SavedColours(HDC dc) : dc_(dc), text_(GetTextColor(dc)), background_(GetBkColor(dc)) {}
    ~SavedColours()
    {
        SetTextColor(dc_, text_);
        SetBkColor(dc_, background_);
    }
    SavedColours(const SavedColours&) = delete;
    SavedColours& operator=(const SavedColours&) = delete;

private:
    HDC dc_;
    COLORREF text_;
    COLORREF background_;
};

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

} // namespace

CMaskedBitmap::CMaskedBitmap() = default;

CMaskedBitmap::~CMaskedBitmap() { Release(); }

// Order matters: GDI does not delete a bitmap that is still selected into a DC, so the old
// selections go back first, then the DCs go, then the bitmaps. Clearing every handle makes a
// second call harmless.
void CMaskedBitmap::Release()
{
    if (loaded_ != 0) {
        if (oldImage_ != nullptr) {
            SelectObject(imageDC_, oldImage_);
        }
        if (oldMask_ != nullptr) {
            SelectObject(maskDC_, oldMask_);
        }
    }
    if (imageDC_ != nullptr) {
        DeleteDC(imageDC_);
    }
    if (maskDC_ != nullptr) {
        DeleteDC(maskDC_);
    }
    if (mask_ != nullptr) {
        DeleteObject(mask_);
    }
    if (picture_ != nullptr) {
        DeleteObject(picture_);
    }
    loaded_ = 0;
    bitmapInfo_ = BITMAP{};
    picture_ = mask_ = nullptr;
    imageDC_ = maskDC_ = nullptr;
    oldImage_ = oldMask_ = nullptr;
}

BOOL CMaskedBitmap::Load(UINT resourceId, HDC dc, COLORREF key)
{
    return LoadFromBitmap(LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCE(resourceId)), dc, key);
}

// The old contents are released before the new picture is stored, so the picture passed in must
// not be the one this object already holds.
BOOL CMaskedBitmap::LoadFromBitmap(HBITMAP picture, HDC dc, COLORREF key)
{
    Release();
    if (picture == nullptr) {
        return FALSE;
    }
    picture_ = picture;
    if (GetObject(picture_, sizeof(bitmapInfo_), &bitmapInfo_) == 0) {
        Release();
        return FALSE;
    }
    imageDC_ = CreateCompatibleDC(dc);
    maskDC_ = CreateCompatibleDC(dc);
    if (imageDC_ == nullptr || maskDC_ == nullptr) {
        Release();
        return FALSE;
    }
    // Set before the selections are made, because Release puts them back only when this is set; a
    // failure further down relies on that.
    loaded_ = 1;
    oldImage_ = SelectObject(imageDC_, picture_);
    mask_ = CreateBitmap(bitmapInfo_.bmWidth, bitmapInfo_.bmHeight, 1, 1, nullptr);
    oldMask_ = mask_ != nullptr ? SelectObject(maskDC_, mask_) : nullptr;
    if (oldImage_ == nullptr || oldMask_ == nullptr) {
        Release();
        return FALSE;
    }
    // Copying from colour to monochrome turns pixels equal to the source DC's background colour
    // into 1 and the rest into 0. With a magenta key, the magenta pixels become the 1 bits.
    SetBkColor(imageDC_, key);
    BitBlt(maskDC_, 0, 0, bitmapInfo_.bmWidth, bitmapInfo_.bmHeight, imageDC_, 0, 0, SRCCOPY);
    return TRUE;
}

// bitmapInfo_ stays zeroed here, so the cached sizes are 0 for an attached picture, while GetWidth
// and GetHeight still ask the handle.
void CMaskedBitmap::Attach(HBITMAP picture)
{
    Release();
    picture_ = picture;
}

int CMaskedBitmap::GetWidth() const
{
    BITMAP info{};
    return picture_ != nullptr && GetObject(picture_, sizeof(info), &info) != 0 ? info.bmWidth : 0;
}

int CMaskedBitmap::GetHeight() const
{
    BITMAP info{};
    return picture_ != nullptr && GetObject(picture_, sizeof(info), &info) != 0 ? info.bmHeight : 0;
}

// Null means there is nothing to draw from. Any other result must be handed to EndSource with the
// same previous value, or a temporary DC would leak and keep the picture selected.
HDC CMaskedBitmap::BeginSource(HGDIOBJ* previous)
{
    *previous = nullptr;
    if (loaded_ != 0) {
        // A bitmap is selected into one DC at a time: once loaded, the
        // picture is read where it already is.
        return imageDC_;
    }
    if (picture_ == nullptr) {
        return nullptr;
    }
    HDC source = CreateCompatibleDC(nullptr);
    if (source == nullptr) {
        return nullptr;
    }
    *previous = SelectObject(source, picture_);
    if (*previous == nullptr) {
        DeleteDC(source);
        return nullptr;
    }
    return source;
}

void CMaskedBitmap::EndSource(HDC source, HGDIOBJ previous)
{
    // The loaded image DC belongs to the object and must survive the draw, so only a temporary one
    // is undone here.
    if (source != nullptr && source != imageDC_) {
        SelectObject(source, previous);
        DeleteDC(source);
    }
}

RECT CMaskedBitmap::SourceArea(const RECT* source) const
{
    return source != nullptr ? *source : RECT{0, 0, GetWidth(), GetHeight()};
}

void CMaskedBitmap::Draw(HDC dc, int x, int y, const RECT* source)
{
    HGDIOBJ previous = nullptr;
    HDC image = BeginSource(&previous);
    if (image == nullptr) {
        return;
    }
    RECT area = SourceArea(source);
    {
        SavedColours colours(dc);
        // These colours matter only for a monochrome picture, whose 0 bits take the text colour
        // and 1 bits the background; a colour picture is copied as it is.
        SetTextColor(dc, textColour_);
        SetBkColor(dc, backgroundColour_);
        BitBlt(dc, x, y, Width(area), Height(area), image, area.left, area.top, SRCCOPY);
    }
    EndSource(image, previous);
}

void CMaskedBitmap::DrawWithOverlay(HDC dc, int x, int y, CMaskedBitmap* other, const RECT* source)
{
    Draw(dc, x, y, nullptr);
    if (other != nullptr) {
        other->Draw(dc, x, y, source);
    }
}

void CMaskedBitmap::DrawKeyed(HDC dc, int x, int y, COLORREF key, const RECT* source)
{
    HGDIOBJ previousImage = nullptr;
    HDC image = BeginSource(&previousImage);
    if (image == nullptr) {
        return;
    }
    const int width = GetWidth();
    const int height = GetHeight();
    HDC maskDC = CreateCompatibleDC(image);
    // The mask covers the whole picture even when only a part is drawn, so the same source offsets
    // fit both the picture and the mask.
    HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
    HGDIOBJ previousMask = maskDC != nullptr && mask != nullptr ? SelectObject(maskDC, mask) : nullptr;
    if (previousMask != nullptr) {
        // The image DC may be the one kept since loading, so its background colour is put back
        // once the mask is made.
        COLORREF imageBackground = SetBkColor(image, key);
        BitBlt(maskDC, 0, 0, width, height, image, 0, 0, SRCCOPY);
        SetBkColor(image, imageBackground);

        RECT area = SourceArea(source);
        SavedColours colours(dc);
        TransparentBlit(dc, x, y, Width(area), Height(area), image, maskDC, area.left, area.top);
        SelectObject(maskDC, previousMask);
    }
    if (maskDC != nullptr) {
        DeleteDC(maskDC);
    }
    if (mask != nullptr) {
        DeleteObject(mask);
    }
    EndSource(image, previousImage);
}

void CMaskedBitmap::DrawKeyedWithOverlay(HDC dc, int x, int y, CMaskedBitmap* other, COLORREF key, const RECT* source)
{
    DrawKeyed(dc, x, y, key, nullptr);
    if (other != nullptr) {
        other->DrawKeyed(dc, x, y, key, source);
    }
}

void CMaskedBitmap::DrawTransparent(HDC dc, int x, int y)
{
    if (loaded_ == 0) {
        return;
    }
    SavedColours colours(dc);
    TransparentBlit(dc, x, y, bitmapInfo_.bmWidth, bitmapInfo_.bmHeight, imageDC_, maskDC_, 0, 0);
}

// sourceX and sourceY are pixels, not cell numbers: the third cell of the second row on a sheet of
// 16-pixel cells is at 32, 16.
void CMaskedBitmap::DrawCell(HDC dc, int x, int y, int sourceX, int sourceY, int size)
{
    if (loaded_ == 0) {
        return;
    }
    TransparentBlit(dc, x, y, size, size, imageDC_, maskDC_, sourceX, sourceY);
}
