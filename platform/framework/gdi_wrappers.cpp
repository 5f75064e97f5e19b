// The framework's drawing objects.
#include "platform/framework/gdi_wrappers.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/framework/resource_loaders.h"
#include "platform/framework/wnd.h"

namespace {

// Wraps GDI handles in objects that delete them and window device contexts in objects that release
// them. Attach and Detach move a handle in and out, and a destructor acts only on what is still
// held. FromHandle serves raw handles with temporary wrappers, kept in the maps here under one
// lock and never owning their handle. Their pointers hold only until AfxDeleteTempGdiObjects, or
// DeleteTempHandle for a CDC, so callers must not store them.
struct TemporaryGdi {
    std::mutex lock;
    std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> objects;
    // The kind each wrapper was made for, so that FromHandle notices a handle value reused for
    // another kind of object.
    std::unordered_map<HGDIOBJ, DWORD> types;
    std::unordered_map<HDC, std::unique_ptr<CDC>> dcs;
};

TemporaryGdi& temporaries()
{
    static TemporaryGdi* maps = new TemporaryGdi; // lives through static destruction
    return *maps;
}

std::unique_ptr<CGdiObject> make_wrapper(DWORD type)
{
    switch (type) {
    case OBJ_PEN: return std::make_unique<CPen>();
    case OBJ_BRUSH: return std::make_unique<CBrush>();
    case OBJ_FONT: return std::make_unique<CFont>();
    case OBJ_BITMAP: return std::make_unique<CBitmap>();
    default: return std::make_unique<CGdiObject>();
    }
}

} // namespace

CDC* AfxDCFromHandle(HDC dc) { return CDC::FromHandle(dc); }

// Takes the maps out under the lock and destroys the wrappers after it is released. Every pointer
// that FromHandle gave out before is invalid afterwards.
void AfxDeleteTempGdiObjects()
{
    std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> objects;
    std::unordered_map<HDC, std::unique_ptr<CDC>> dcs;
    {
        TemporaryGdi& maps = temporaries();
        std::lock_guard guard(maps.lock);
        objects.swap(maps.objects);
        dcs.swap(maps.dcs);
        maps.types.clear();
    }
    for (auto& [handle, object] : objects)
        object->Detach(); // a temporary never owns its handle
    for (auto& [handle, dc] : dcs)
        dc->Detach();
}

// CGdiObject ---------------------------------------------------------------------

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object)
{
    if (object == nullptr)
        return nullptr;
    const DWORD type = ::GetObjectType(object);
    TemporaryGdi& maps = temporaries();
    std::lock_guard guard(maps.lock);
    std::unique_ptr<CGdiObject>& wrapper = maps.objects[object];
    // A new entry starts with a null wrapper and type 0, so the test below fills it.
    DWORD& knownType = maps.types[object];
    if (!wrapper || knownType != type) { // a handle reused for another kind
        // Without the Detach, destroying the old wrapper would delete the handle, which now
        // belongs to the new object.
        if (wrapper)
            wrapper->Detach();
        wrapper = make_wrapper(type);
        wrapper->m_hObject = object;
        knownType = type;
    }
    return wrapper.get();
}

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    // A held handle is never replaced, and a null one from a failed creation gives FALSE, which
    // the Create methods pass on.
    if (m_hObject != nullptr || object == nullptr)
        return FALSE;
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // Detach runs first, so the object is already empty when the handle goes and the destructor
    // cannot delete it twice.
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int index) { return Attach(::GetStockObject(index)); }

BOOL CPen::CreatePen(int style, int width, COLORREF colour) { return Attach(::CreatePen(style, width, colour)); }

BOOL CBrush::CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }

BOOL CFont::CreateFontIndirect(const LOGFONTW* font) { return Attach(::CreateFontIndirectW(font)); }

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                       BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, LPCTSTR faceName)
{
    return Attach(::CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                                outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
}

BOOL CFont::CreatePointFont(int pointSizeTenths, LPCTSTR faceName)
{
    HDC screen = ::GetDC(nullptr);
    const int dotsPerInch = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    // There are 720 tenths of a point to the inch, and adding 360 rounds to nearest: 80 at 96 dots
    // per inch gives 8040 / 720 = 11. The minus sign asks for character height instead of cell
    // height.
    const int height = -((pointSizeTenths * dotsPerInch + 360) / 720);
    return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, faceName);
}

BOOL CBitmap::LoadBitmap(UINT resourceId) { return LoadBitmap(MAKEINTRESOURCE(resourceId)); }

BOOL CBitmap::LoadBitmap(LPCTSTR resourceName)
{
    if (m_hObject != nullptr)
        return FALSE;
    return Attach(::LoadBitmapW(AfxGetResourceHandle(), resourceName));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Attach(::CreateCompatibleBitmap(dc != nullptr ? dc->m_hDC : nullptr, width, height));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

// CDC ----------------------------------------------------------------------------

CDC::~CDC()
{
    // Only a DC made by CreateCompatibleDC is owned; attached ones belong to whoever supplied
    // them.
    if (m_bOwned)
        DeleteDC();
}

CDC* CDC::FromHandle(HDC dc)
{
    if (dc == nullptr)
        return nullptr;
    TemporaryGdi& maps = temporaries();
    std::lock_guard guard(maps.lock);
    std::unique_ptr<CDC>& wrapper = maps.dcs[dc];
    if (!wrapper) {
        wrapper = std::make_unique<CDC>();
        wrapper->m_hDC = dc;
    }
    return wrapper.get();
}

void CDC::DeleteTempHandle(HDC dc)
{
    std::unique_ptr<CDC> doomed;
    {
        TemporaryGdi& maps = temporaries();
        std::lock_guard guard(maps.lock);
        auto found = maps.dcs.find(dc);
        if (found == maps.dcs.end())
            return;
        doomed = std::move(found->second);
        maps.dcs.erase(found);
    }
    doomed->Detach();
}

BOOL CDC::Attach(HDC dc)
{
    if (m_hDC != nullptr || dc == nullptr)
        return FALSE;
    m_hDC = dc;
    m_bOwned = false;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC dc = m_hDC;
    m_hDC = nullptr;
    m_bOwned = false;
    return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    if (m_hDC != nullptr)
        return FALSE;
    m_hDC = ::CreateCompatibleDC(dc != nullptr ? dc->m_hDC : nullptr);
    m_bOwned = m_hDC != nullptr;
    return m_hDC != nullptr;
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    // Read before Detach, which clears the flag. A DC that is not owned is only let go of, and the
    // result is FALSE.
    const bool owned = m_bOwned;
    HDC dc = Detach();
    return owned ? ::DeleteDC(dc) : FALSE;
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (object == nullptr)
        return nullptr;
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object->m_hObject));
}

// The downcast holds because GDI returns the previous object of the same kind, for which
// make_wrapper built the matching class; the same goes for the overloads below.
CPen* CDC::SelectObject(CPen* pen) { return static_cast<CPen*>(SelectObject(static_cast<CGdiObject*>(pen))); }
CBrush* CDC::SelectObject(CBrush* brush) { return static_cast<CBrush*>(SelectObject(static_cast<CGdiObject*>(brush))); }
CFont* CDC::SelectObject(CFont* font) { return static_cast<CFont*>(SelectObject(static_cast<CGdiObject*>(font))); }
CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return static_cast<CBitmap*>(SelectObject(static_cast<CGdiObject*>(bitmap)));
}

CGdiObject* CDC::SelectStockObject(int index)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

// Draws empty text with an opaque background, which fills the rectangle without a brush; the DC
// keeps the new background colour.
void CDC::FillSolidRect(LPCRECT rect, COLORREF colour)
{
    ::SetBkColor(m_hDC, colour);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF colour)
{
    // right and bottom lie outside the fill: x 10 and width 5 cover columns 10 to 14.
    const RECT rect{x, y, x + width, y + height};
    FillSolidRect(&rect, colour);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT previous{0, 0};
    ::MoveToEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const
{
    SIZE size{0, 0};
    ::GetTextExtentPoint32W(m_hDC, text, count, &size);
    return CSize(size);
}

// Window DCs ---------------------------------------------------------------------

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window != nullptr ? window->m_hWnd : nullptr)
{
    // Attach leaves the DC unowned, so ~CDC does not delete it; EndPaint in the destructor gives
    // it back.
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

CClientDC::CClientDC(CWnd* window) : m_hWnd(window != nullptr ? window->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

// Detach empties the object as it hands over the handle, so ~CDC has nothing left. A null window
// stands for the whole screen, in GetDC and here.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* window) : m_hWnd(window != nullptr ? window->m_hWnd : nullptr)
{
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
