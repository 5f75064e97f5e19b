// The framework's menu wrapper.
#include "platform/framework/menu.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/framework/resource_loaders.h"
#include "platform/framework/wnd.h"

namespace {

// Manages the handle inside a CMenu and keeps one shared, locked table of temporary wrappers keyed
// by menu handle. FromHandle fills the table and AfxDeleteTempMenus empties it, detaching each
// wrapper first because the destructor would otherwise destroy a menu the wrapper does not own.
// Creating, loading or attaching succeeds only while the object holds no handle.
struct TemporaryMenus {
    std::mutex lock;
    std::unordered_map<HMENU, std::unique_ptr<CMenu>> menus;
};

TemporaryMenus& temporaries()
{
    // Allocated once and never deleted, so the table and its lock remain usable while other static
    // objects are being destroyed at exit.
    static TemporaryMenus* maps = new TemporaryMenus;
    return *maps;
}

} // namespace

CMenu* AfxMenuFromHandle(HMENU menu) { return CMenu::FromHandle(menu); }

void AfxDeleteTempMenus()
{
    // The table is swapped out under the lock and its wrappers die after the lock is released. A
    // FromHandle call made meanwhile simply starts a new entry.
    std::unordered_map<HMENU, std::unique_ptr<CMenu>> doomed;
    {
        std::lock_guard guard(temporaries().lock);
        doomed.swap(temporaries().menus);
    }
    for (auto& [handle, menu] : doomed)
        menu->Detach();
}

CMenu::~CMenu() { DestroyMenu(); }

CMenu* CMenu::FromHandle(HMENU handle)
{
    if (handle == nullptr)
        return nullptr;
    std::lock_guard guard(temporaries().lock);
    // Indexing inserts an empty pointer for a new handle, so one lookup serves both cases.
    // Repeated calls return the same wrapper until the next cleanup.
    std::unique_ptr<CMenu>& menu = temporaries().menus[handle];
    if (!menu) {
        menu = std::make_unique<CMenu>();
        menu->m_hMenu = handle;
    }
    return menu.get();
}

BOOL CMenu::Attach(HMENU menu)
{
    if (m_hMenu != nullptr || !::IsMenu(menu))
        return FALSE;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU menu = m_hMenu;
    m_hMenu = nullptr;
    return menu;
}

// The null test runs first, so a second call returns FALSE without overwriting, and so leaking,
// the menu already held.
BOOL CMenu::CreateMenu() { return m_hMenu == nullptr && (m_hMenu = ::CreateMenu()) != nullptr; }
BOOL CMenu::CreatePopupMenu() { return m_hMenu == nullptr && (m_hMenu = ::CreatePopupMenu()) != nullptr; }

BOOL CMenu::LoadMenu(UINT resourceId)
{
    if (m_hMenu != nullptr)
        return FALSE;
    m_hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCE(resourceId));
    return m_hMenu != nullptr;
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // Detaching first makes a later call, such as the destructor's, do nothing. IsMenu covers a
    // menu that has already gone along with its window or parent menu.
    HMENU menu = Detach();
    return ::IsMenu(menu) ? ::DestroyMenu(menu) : FALSE;
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    // The first call only measures. For "Open" it gives 4, and the second call passes 5 to leave
    // room for the terminator.
    const int length = ::GetMenuStringW(m_hMenu, item, nullptr, 0, flags);
    LPTSTR buffer = text.GetBufferSetLength(length);
    const int copied = ::GetMenuStringW(m_hMenu, item, buffer, length + 1, flags);
    text.ReleaseBuffer(copied);
    return copied;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT)
{
    return ::TrackPopupMenuEx(m_hMenu, flags, x, y, owner != nullptr ? owner->m_hWnd : nullptr, nullptr);
}
