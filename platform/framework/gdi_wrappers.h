// The framework's drawing objects: device contexts (memory, paint, client
// and window DCs) and the pen, brush, font and bitmap objects, each a thin
// owner of its platform handle.
//
// An object made by Create.../Load... owns its handle and deletes it when
// destroyed; FromHandle gives a temporary wrapper of a handle it does not
// own (what SelectObject returns), freed when the application next goes
// idle.
#pragma once

#include "platform/framework/cmd_target.h"
#include "platform/framework/cpoint.h"
#include "platform/framework/cstring.h"
#include "platform/gdi/gdi.h"
#include "platform/user/painting.h"

// Wraps platform drawing handles in C++ objects, most of whose inline members pass the stored
// handle straight to the global drawing function of the same name. Pens, brushes, fonts and
// bitmaps share one handle field in CGdiObject and differ in how they are created and in the
// handle type they convert to. CDC holds a device context, has those objects selected into it and
// draws with them. A caller creates an object, selects it, draws, then selects the previous object
// back before the new one is destroyed. The paint, client and window DCs are bound to a window for
// their own lifetime.
class CWnd;

// The handle is kept as an untyped HGDIOBJ, so one set of attach, detach and delete methods serves
// each kind of object. No field records which kind it is; the derived class supplies that by
// casting.
class CGdiObject : public CObject {
public:
    CGdiObject() = default;
    ~CGdiObject() override;

    HGDIOBJ m_hObject = nullptr;
    // Gives null for an object that has no handle yet. It reads the member directly, so the object
    // pointer itself must not be null.
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }

    static CGdiObject* FromHandle(HGDIOBJ object);
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    // The size is in bytes and the structure must fit the kind of handle: BITMAP for a bitmap,
    // LOGFONTW for a font. The platform returns 0 on failure, so check the result before reading
    // the buffer.
    int GetObject(int size, LPVOID buffer) const { return ::GetObjectW(m_hObject, size, buffer); }
    BOOL CreateStockObject(int index);
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    // The BOOL from CreatePen is dropped here, so a caller that must know whether the pen was made
    // has to look at the handle afterwards.
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
    static CPen* FromHandle(HPEN pen) { return static_cast<CPen*>(CGdiObject::FromHandle(pen)); }
    BOOL CreatePen(int style, int width, COLORREF colour);
    // Restores the type lost in the base class's untyped field, so the object can be passed
    // directly where an HPEN is wanted. Ownership stays with the wrapper.
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    // Explicit because COLORREF is a plain integer: without it, a number passed where a CBrush is
    // expected would silently make a brush. As with CPen, a failed creation is not reported.
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
    static CBrush* FromHandle(HBRUSH brush) { return static_cast<CBrush*>(CGdiObject::FromHandle(brush)); }
    BOOL CreateSolidBrush(COLORREF colour);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CFont : public CGdiObject {
public:
    static CFont* FromHandle(HFONT font) { return static_cast<CFont*>(CGdiObject::FromHandle(font)); }
    BOOL CreateFontIndirect(const LOGFONTW* font);
    // The parameters follow the field order of LOGFONTW. The eight BYTE arguments in a row convert
    // into one another, so two swapped by mistake still compile.
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCTSTR faceName);
    // Height in tenths of a point on the screen's dots per inch.
    BOOL CreatePointFont(int pointSizeTenths, LPCTSTR faceName);
    int GetLogFont(LOGFONTW* font) const { return GetObject(sizeof(LOGFONTW), font); }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class CBitmap : public CGdiObject {
public:
    static CBitmap* FromHandle(HBITMAP bitmap) { return static_cast<CBitmap*>(CGdiObject::FromHandle(bitmap)); }
    // From the program's bitmap resources; FALSE when there is no such id.
    BOOL LoadBitmap(UINT resourceId);
    BOOL LoadBitmap(LPCTSTR resourceName);
    // The new bitmap takes its colour format from what dc draws on. A fresh memory DC starts with
    // a monochrome bitmap, so pass the window's DC, not the memory DC, to get a colour bitmap.
    BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    int GetBitmap(BITMAP* info) const { return GetObject(sizeof(BITMAP), info); }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

// Drawing state such as the selected objects, colours, clip region and current position lives in
// the platform's DC behind m_hDC, not in this object. Two wrappers of the same handle therefore
// see each other's changes.
class CDC : public CObject {
public:
    CDC() = default;
    // Deletes a DC it created (CreateCompatibleDC); attached DCs are
    // detached first by their owners.
    ~CDC() override;

    HDC m_hDC = nullptr;
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }

    static CDC* FromHandle(HDC dc);
    // Frees the temporary wrapper of a handle now (ReleaseDC does).
    static void DeleteTempHandle(HDC dc);
    BOOL Attach(HDC dc);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    CGdiObject* SelectObject(CGdiObject* object);
    // The typed overloads return the previous object as the same kind, so it can be selected back
    // without a cast. Use that pointer within the same drawing routine; do not keep it in a
    // member, since it may be a temporary wrapper.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectStockObject(int index);
    // The raw form returns the previous handle itself and makes no wrapper, so the result does not
    // expire at idle time.
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }

    int SaveDC() { return ::SaveDC(m_hDC); }
    // Takes the level SaveDC returned, or a negative number counted back from the latest save: -1
    // undoes the last one. Restoring an older level also discards the levels saved after it.
    BOOL RestoreDC(int level) { return ::RestoreDC(m_hDC, level); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

    // Returns the colour that was set before, which the caller can keep and set again when done.
    COLORREF SetTextColor(COLORREF colour) { return ::SetTextColor(m_hDC, colour); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF colour) { return ::SetBkColor(m_hDC, colour); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }

    // A null source becomes a null handle, which suits raster operations that read no source, such
    // as BLACKNESS or PATCOPY.
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop)
    {
        return ::BitBlt(m_hDC, x, y, width, height, source != nullptr ? source->m_hDC : nullptr, sourceX, sourceY, rop);
    }
    // Scales when the two sizes differ: a 16 by 16 source drawn to 32 by 32 doubles each pixel in
    // both directions.
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                    int sourceHeight, DWORD rop)
    {
        return ::StretchBlt(m_hDC, x, y, width, height, source != nullptr ? source->m_hDC : nullptr, sourceX, sourceY,
                            sourceWidth, sourceHeight, rop);
    }
    // Paints with the brush currently selected in the DC, so select the brush first.
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop) { return ::PatBlt(m_hDC, x, y, width, height, rop); }

    // The right and bottom edges are left out: a rectangle of 0, 0, 10, 10 fills pixels 0 to 9
    // each way. A null brush is passed on as a null handle rather than dereferenced.
    void FillRect(LPCRECT rect, CBrush* brush)
    {
        ::FillRect(m_hDC, rect, brush != nullptr ? static_cast<HBRUSH>(*brush) : nullptr);
    }
    void FrameRect(LPCRECT rect, CBrush* brush)
    {
        ::FrameRect(m_hDC, rect, brush != nullptr ? static_cast<HBRUSH>(*brush) : nullptr);
    }
    // A solid colour without a brush; the background colour is left as
    // this set it.
    void FillSolidRect(LPCRECT rect, COLORREF colour);
    // Takes a width and height, unlike Rectangle below, which takes edges: 10, 10, 5, 5 here means
    // a 5 by 5 area starting at 10, 10.
    void FillSolidRect(int x, int y, int width, int height, COLORREF colour);
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    // The rectangle is dereferenced here, so it must not be null; the same holds for the other
    // shape and clip overloads that split an LPCRECT.
    BOOL Rectangle(LPCRECT rect) { return ::Rectangle(m_hDC, rect->left, rect->top, rect->right, rect->bottom); }
    BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
    BOOL Ellipse(LPCRECT rect) { return ::Ellipse(m_hDC, rect->left, rect->top, rect->right, rect->bottom); }
    BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    // Leaves the figure open and unfilled, while Polygon closes and fills it: three points give
    // two lines here and a whole triangle there.
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    // Draws from the current position up to, but not including, the end point, then makes that
    // point current. Successive calls therefore join into one path after a single MoveTo.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT point) { return ::LineTo(m_hDC, point.x, point.y); }
    COLORREF SetPixel(int x, int y, COLORREF colour) { return ::SetPixel(m_hDC, x, y, colour); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

    // A count of -1 means the text ends at its null terminator. With DT_CALCRECT in the format
    // nothing is drawn and rect is changed to the size needed, so rect must be writable.
    int DrawText(LPCTSTR text, int count, LPRECT rect, UINT format)
    {
        return ::DrawTextW(m_hDC, text, count, rect, format);
    }
    int DrawText(const CString& text, LPRECT rect, UINT format)
    {
        return ::DrawTextW(m_hDC, text, text.GetLength(), rect, format);
    }
    // Goes through ExtTextOutW with no options, rectangle or spacing. The count is cast to
    // unsigned, so it must be the real length; the -1 that DrawText accepts has no such meaning
    // here.
    BOOL TextOut(int x, int y, LPCTSTR text, int count)
    {
        return ::ExtTextOutW(m_hDC, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
    }
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, const int* spacing)
    {
        return ::ExtTextOutW(m_hDC, x, y, options, rect, text, count, spacing);
    }
    CSize GetTextExtent(LPCTSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    BOOL GetTextMetrics(TEXTMETRICW* metrics) const { return ::GetTextMetricsW(m_hDC, metrics); }

    // The platform copies the region, so the caller still owns and deletes it. A null region
    // removes the clipping.
    int SelectClipRgn(HRGN region) { return ::SelectClipRgn(m_hDC, region); }
    int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
    // Can only narrow the clip region. To widen it again, bracket the call with SaveDC and
    // RestoreDC or select a new region.
    int IntersectClipRect(LPCRECT rect)
    {
        return ::IntersectClipRect(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
    }
    int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
    int GetClipBox(LPRECT box) const { return ::GetClipBox(m_hDC, box); }

protected:
    // Starts false so that a DC which was merely given a handle is not taken for one it has to
    // delete.
    bool m_bOwned = false; // made by CreateCompatibleDC
};

// The DC of one WM_PAINT: BeginPaint in the constructor, EndPaint in the
// destructor.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;
    // Filled by BeginPaint and needed again by EndPaint, so leave it unchanged. Its rcPaint is the
    // area that needs redrawing.
    PAINTSTRUCT m_ps{};

protected:
    // EndPaint needs the window as well as m_ps, so the handle is kept from construction to
    // destruction.
    HWND m_hWnd;
};

// A window's client or whole-window DC for the object's lifetime.
class CClientDC : public CDC {
public:
    // Drawing coordinates start at the top left of the client area. Use it as a local variable so
    // the DC is held only briefly.
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

class CWindowDC : public CDC {
public:
    // Here coordinates start at the top left of the whole window, so its borders and title bar can
    // be drawn on too.
    explicit CWindowDC(CWnd* window);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};

// Frees the temporary drawing objects made by FromHandle.
void AfxDeleteTempGdiObjects();
