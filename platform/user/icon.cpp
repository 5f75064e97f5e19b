// Icons.
#include "platform/user/icon.h"

#include <mutex>
#include <set>

#include "platform/gdi/gdi.h"

namespace platform::user {

namespace {

// The handles in use. Membership compares addresses without reading through them, so a destroyed
// icon's handle can be tested.
struct IconRegistry {
    std::mutex lock;
    std::set<Icon*> live;
};

IconRegistry& registry()
{
    static IconRegistry* icons = new IconRegistry;
    return *icons;
}

} // namespace

Icon::~Icon()
{
    if (colour != nullptr)
        DeleteObject(colour);
    if (mask != nullptr)
        DeleteObject(mask);
}

// Takes the registry lock itself, so it must not be called with that lock held: the mutex is not
// recursive.
Icon* icon_from_handle(HICON icon)
{
    IconRegistry& icons = registry();
    std::lock_guard guard(icons.lock);
    return icon != nullptr && icons.live.count(icon) ? icon : nullptr;
}

// On success the icon owns both bitmaps and its destructor deletes them; on a null colour the mask
// stays with the caller. The size comes from the colour bitmap, and DrawIcon uses it for the mask
// too.
HICON create_icon(HBITMAP colour, HBITMAP mask)
{
    if (colour == nullptr)
        return nullptr;
    BITMAP info{};
    GetObjectW(colour, sizeof info, &info);
    auto* icon = new Icon;
    icon->colour = colour;
    icon->mask = mask;
    icon->width = info.bmWidth;
    icon->height = info.bmHeight;
    IconRegistry& icons = registry();
    std::lock_guard guard(icons.lock);
    icons.live.insert(icon);
    return icon;
}

} // namespace platform::user

BOOL DestroyIcon(HICON handle)
{
    using namespace platform::user;
    Icon* icon = icon_from_handle(handle);
    if (icon == nullptr)
        return FALSE;
    {
        IconRegistry& icons = registry();
        std::lock_guard guard(icons.lock);
        // Leaves the registry before the delete, so no lookup can return an icon whose bitmaps are
        // already gone.
        icons.live.erase(icon);
    }
    delete icon;
    return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON handle)
{
    using namespace platform::user;
    Icon* icon = icon_from_handle(handle);
    if (icon == nullptr || dc == nullptr)
        return FALSE;
    HDC source = CreateCompatibleDC(dc);
    if (icon->mask != nullptr) {
        // Clear the opaque part (mask 0) and keep the rest, then paint the
        // picture (black where transparent) over it.
        HGDIOBJ old = SelectObject(source, icon->mask);
        BitBlt(dc, x, y, icon->width, icon->height, source, 0, 0, SRCAND);
        SelectObject(source, icon->colour);
        BitBlt(dc, x, y, icon->width, icon->height, source, 0, 0, SRCPAINT);
        // Puts the DC's first bitmap back, so the icon's own bitmaps are not left selected in a
        // DC; GDI doesn't delete a bitmap while it is selected.
        SelectObject(source, old);
    } else {
        HGDIOBJ old = SelectObject(source, icon->colour);
        BitBlt(dc, x, y, icon->width, icon->height, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
    }
    DeleteDC(source);
    return TRUE;
}
