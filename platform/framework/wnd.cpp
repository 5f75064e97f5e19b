// The framework's window: attachment to handles, creation, the window
// procedure and the message map dispatch, and the window call wrappers.
#include "platform/framework/wnd.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/base/format.h"
#include "platform/framework/afx_message_box.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/gdi_wrappers.h"
#include "platform/framework/menu.h"
#include "platform/user/menu.h"

namespace {

// Ties CWnd objects to window handles and turns window messages into message map calls. One lock
// guards two maps: permanent entries for objects that created or attached a window, and temporary
// wrappers that FromHandle makes on demand. CreateEx leaves its object in t_creating, and
// AfxWndProc attaches it at the window's first message; a window of another class is subclassed
// after its creation. Messages then pass through WindowProc and OnWndMsg to the message map, and
// unhandled ones go to DefWindowProc. WM_NCDESTROY breaks the tie and calls PostNcDestroy last.
struct HandleMaps {
    std::mutex lock;
    // Does not own its objects; an entry goes when the window is destroyed or the object is
    // detached or destroyed.
    std::unordered_map<HWND, CWnd*> permanent;
    // Owns its wrappers until idle time or until the window gets a permanent object.
    std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
};

HandleMaps& handle_maps()
{
    static HandleMaps* maps = new HandleMaps; // lives through static destruction
    return *maps;
}

// The object whose CreateEx is running, attached by the first message of
// its window.
thread_local CWnd* t_creating = nullptr;
// The message this thread is handling now, which Default passes on.
thread_local MSG t_currentMessage{};

// Makes the object the window's permanent one and drops any temporary wrapper for it, so pointers
// that FromHandle gave out earlier for this window end here.
void map_permanent(HWND window, CWnd* wnd)
{
    // Declared outside the locked block so that the wrapper is destroyed after the lock is
    // released. Its handle is cleared first, because ~CWnd would otherwise remove the permanent
    // entry just made.
    std::unique_ptr<CWnd> temporary;
    {
        HandleMaps& maps = handle_maps();
        std::lock_guard guard(maps.lock);
        maps.permanent[window] = wnd;
        auto found = maps.temporary.find(window);
        if (found != maps.temporary.end()) {
            temporary = std::move(found->second);
            maps.temporary.erase(found);
        }
    }
    if (temporary)
        temporary->m_hWnd = nullptr; // a temporary never owns its window
}

void unmap_permanent(HWND window)
{
    HandleMaps& maps = handle_maps();
    std::lock_guard guard(maps.lock);
    maps.permanent.erase(window);
}

// Tells CreateEx whether the new window's first message will reach AfxWndProc or whether the
// window must be subclassed afterwards. An unknown class gives false.
bool uses_framework_procedure(LPCTSTR className)
{
    WNDCLASSW info{};
    return ::GetClassInfoW(nullptr, className, &info) && info.lpfnWndProc == &AfxWndProc;
}

} // namespace

CWnd* AfxWndFromHandle(HWND window) { return CWnd::FromHandle(window); }

const MSG* AfxGetCurrentMessage() { return &t_currentMessage; }

void AfxDeleteTempWindows()
{
    std::unordered_map<HWND, std::unique_ptr<CWnd>> doomed;
    {
        HandleMaps& maps = handle_maps();
        std::lock_guard guard(maps.lock);
        // Empties the map under the lock, while the wrappers themselves are destroyed after it is
        // released. Their handles are cleared first so that ~CWnd leaves the windows and the
        // permanent map alone.
        doomed.swap(maps.temporary);
    }
    for (auto& [window, wnd] : doomed)
        wnd->m_hWnd = nullptr; // a temporary never owns its window
}

LRESULT AfxCallWndProc(CWnd* wnd, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handlers can send messages that come back through here, so the outer message is saved and
    // put back; otherwise Default, called after such a send, would pass on the wrong one.
    const MSG previous = t_currentMessage;
    t_currentMessage = MSG{window, message, wParam, lParam, 0, POINT{0, 0}};
    const LRESULT result = wnd->WindowProc(message, wParam, lParam);
    t_currentMessage = previous;
    // The last message a window gets, so the object is released only after its handler has run.
    // PostNcDestroy comes at the very end because an override may delete the object, which is not
    // touched after it. A handler that has already detached the window skips all this.
    if (message == WM_NCDESTROY && wnd->m_hWnd == window) {
        unmap_permanent(window);
        wnd->m_hWnd = nullptr;
        wnd->m_pfnSuper = nullptr;
        wnd->PostNcDestroy();
    }
    return result;
}

LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandlePermanent(window);
    // The first message of a window being created finds no object in the map and takes the waiting
    // one. The slot is emptied before the message is handled, so that windows created by the
    // handlers do not claim the same object, and m_hWnd is already set when those handlers run.
    if (wnd == nullptr && t_creating != nullptr) {
        wnd = t_creating;
        t_creating = nullptr;
        wnd->m_hWnd = window;
        map_permanent(window, wnd);
    }
    if (wnd == nullptr)
        return ::DefWindowProcW(window, message, wParam, lParam);
    return AfxCallWndProc(wnd, window, message, wParam, lParam);
}

// Builds the class name from the four arguments, so equal arguments share one class, which is
// registered on first use. Returns null when registration fails.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    static std::mutex lock;
    static std::set<std::u16string>* names = new std::set<std::u16string>;
    const std::u16string name = platform::format(u"Afx:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor),
                                                 static_cast<void*>(background), static_cast<void*>(icon));
    // Held through both the check and the registration, so that two threads cannot register the
    // same name at once.
    std::lock_guard guard(lock);
    // Elements of a std::set stay where they are and this set is never freed, so the returned
    // pointer remains good for the rest of the program.
    const std::u16string& kept = *names->insert(name).first;
    WNDCLASSW existing{};
    if (!::GetClassInfoW(nullptr, kept.c_str(), &existing)) {
        WNDCLASSW info{};
        info.style = classStyle;
        info.lpfnWndProc = &AfxWndProc;
        info.hCursor = cursor;
        info.hbrBackground = background;
        info.hIcon = icon;
        info.lpszClassName = kept.c_str();
        if (!::RegisterClassW(&info))
            return nullptr;
    }
    return kept.c_str();
}

// CWnd ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() = default;

// Destroys the window only when this object is its permanent one. The derived parts are already
// gone by now, so messages sent during the destruction reach only CWnd's own handlers; a class
// that needs its handlers to run must destroy the window earlier.
CWnd::~CWnd()
{
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
    if (m_hWnd != nullptr)
        unmap_permanent(m_hWnd);
    // Keeps a window created later from attaching to an object that no longer exists.
    if (t_creating == this)
        t_creating = nullptr;
}

// Unlike FromHandle it makes no wrapper: null means that no object is attached to the window.
CWnd* CWnd::FromHandlePermanent(HWND window)
{
    if (window == nullptr)
        return nullptr;
    HandleMaps& maps = handle_maps();
    std::lock_guard guard(maps.lock);
    auto found = maps.permanent.find(window);
    return found == maps.permanent.end() ? nullptr : found->second;
}

// Returns the permanent object or else a temporary wrapper, the same one for repeated calls until
// it is dropped. A temporary ends at AfxDeleteTempWindows or when the window gets a permanent
// object, so callers should not store the result.
CWnd* CWnd::FromHandle(HWND window)
{
    if (window == nullptr || !::IsWindow(window))
        return nullptr;
    // Done before the lock is taken below, since this call takes the same mutex and it is not
    // recursive.
    if (CWnd* wnd = FromHandlePermanent(window))
        return wnd;
    HandleMaps& maps = handle_maps();
    std::lock_guard guard(maps.lock);
    std::unique_ptr<CWnd>& temporary = maps.temporary[window];
    if (!temporary) {
        temporary = std::make_unique<CWnd>();
        temporary->m_hWnd = window;
    }
    return temporary.get();
}

// Keeps the pairing one to one: it refuses when this object already has a window or the window
// already has a permanent object.
BOOL CWnd::Attach(HWND window)
{
    if (m_hWnd != nullptr || window == nullptr || FromHandlePermanent(window) != nullptr)
        return FALSE;
    m_hWnd = window;
    map_permanent(window, this);
    return TRUE;
}

// The window lives on, and the caller becomes responsible for the returned handle.
HWND CWnd::Detach()
{
    HWND window = m_hWnd;
    if (window != nullptr)
        unmap_permanent(window);
    m_hWnd = nullptr;
    return window;
}

// Attaches first, so that the object is already in the map when messages begin to arrive through
// AfxWndProc. Keeping AfxWndProc itself as the previous procedure would send each unhandled
// message back to this object without end.
BOOL CWnd::SubclassWindow(HWND window)
{
    if (!::IsWindow(window) || !Attach(window))
        return FALSE;
    auto previous =
        reinterpret_cast<WNDPROC>(::SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // A window of a framework class already comes here; its default is the
    // platform's.
    m_pfnSuper = previous == &AfxWndProc ? nullptr : previous;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (parent == nullptr)
        return FALSE;
    HWND control = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
    return control != nullptr && SubclassWindow(control);
}

HWND CWnd::UnsubclassWindow()
{
    if (m_hWnd == nullptr)
        return nullptr;
    // Must come before Detach, which clears the handle. A null m_pfnSuper means there is no
    // earlier procedure to put back.
    if (m_pfnSuper != nullptr)
        ::SetWindowLongW(m_hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, void*)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID parameter)
{
    // Turns the rectangle's edges into a size, so left 10 and right 110 give a width of 100. The
    // id travels in the menu argument, where a child window's id belongs.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent != nullptr ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), parameter);
}

// Fails when the object already has a window, when PreCreateWindow refuses, or when the window is
// not attached at the end. Objects of framework classes see their messages from the first one on,
// while others join only after CreateWindowExW has returned.
BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID parameter)
{
    if (m_hWnd != nullptr)
        return FALSE;
    platform::framework::register_standard_controls();
    CREATESTRUCT create{parameter,  nullptr,   idOrMenu, parent, height, width, y, x, static_cast<LONG>(style),
                        windowName, className, exStyle};
    // An override may change any field, so everything below, the class check included, reads the
    // record and not the arguments.
    if (!PreCreateWindow(create))
        return FALSE;
    const bool framework = uses_framework_procedure(create.lpszClass);
    CWnd* outer = t_creating;
    if (framework)
        t_creating = this;
    HWND window = ::CreateWindowExW(create.dwExStyle, create.lpszClass, create.lpszName,
                                    static_cast<DWORD>(create.style), create.x, create.y, create.cx, create.cy,
                                    create.hwndParent, create.hMenu, nullptr, create.lpCreateParams);
    // Still set when no message reached AfxWndProc, as when creation fails early; left there, it
    // would be attached to the next window made on this thread.
    if (t_creating == this)
        t_creating = outer;
    if (window == nullptr) {
        if (m_hWnd != nullptr) { // attached, then destroyed inside WM_CREATE
            unmap_permanent(m_hWnd);
            m_hWnd = nullptr;
        }
        return FALSE;
    }
    // The messages sent during creation, WM_CREATE among them, have already gone to the class's
    // own procedure, so OnCreate is not called for such a window.
    if (!framework)
        SubclassWindow(window);
    return m_hWnd == window;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // The object is untied from the window while this runs, when WM_NCDESTROY passes through
    // AfxCallWndProc.
    return ::DestroyWindow(m_hWnd);
}

void CWnd::PostNcDestroy() {}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// TRUE means handled, with the answer in result; FALSE makes WindowProc fall back to
// DefWindowProc. Commands and notifications are sorted out first because they are matched by id
// and code as well as by message.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = 0;
    if (message == WM_COMMAND)
        return OnCommand(wParam, lParam);
    if (message == WM_NOTIFY)
        return OnNotify(wParam, lParam, result);
    return DispatchToMessageMap(message, 0, 0, wParam, lParam, nullptr, result);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Not passed on: a handled WM_COMMAND returns the 0 that OnWndMsg stored.
    LRESULT result = 0;
    // A wParam of 0x00010065 is id 0x65 with notification code 1.
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    return DispatchToMessageMap(WM_COMMAND, code, id, wParam, lParam, nullptr, &result);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr)
        return FALSE;
    return DispatchToMessageMap(WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom), wParam, lParam, nullptr,
                                result);
}

// A subclassed window's unhandled messages go on to the procedure it had before, which keeps a
// standard control working.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Sends on the message as it arrived, whatever the handler has done with its own arguments. It is
// meaningful only while a handler is running on this thread.
LRESULT CWnd::Default()
{
    const MSG& current = t_currentMessage;
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

// Window calls -------------------------------------------------------------------

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags)
{
    HWND after = insertAfter == nullptr ? nullptr : insertAfter->m_hWnd;
    // The special places (wndTop, wndTopMost...) are passed as handles cast
    // to CWnd pointers, as the platform's values.
    if (insertAfter == reinterpret_cast<const CWnd*>(HWND_TOPMOST) ||
        insertAfter == reinterpret_cast<const CWnd*>(HWND_NOTOPMOST) ||
        insertAfter == reinterpret_cast<const CWnd*>(HWND_BOTTOM))
        after = reinterpret_cast<HWND>(const_cast<CWnd*>(insertAfter));
    return ::SetWindowPos(m_hWnd, after, x, y, width, height, flags);
}

// A RECT is laid out as two POINTs, left with top and right with bottom, so each corner is
// converted in place.
void CWnd::ClientToScreen(LPRECT rect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<POINT*>(&rect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<POINT*>(&rect->right));
}

void CWnd::ScreenToClient(LPRECT rect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&rect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&rect->right));
}

void CWnd::GetWindowText(CString& text) const
{
    // The length leaves out the terminator, hence the + 1 in the call that copies the text.
    const int length = ::GetWindowTextLengthW(m_hWnd);
    LPTSTR buffer = text.GetBufferSetLength(length);
    ::GetWindowTextW(m_hWnd, buffer, length + 1);
    text.ReleaseBuffer(length);
}

// A bit in both masks ends up set, since add is applied last: style 5 with remove 1 and add 2
// becomes 6. Returns FALSE when the style stays the same, and then flags has no effect either.
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    const DWORD style = GetStyle();
    const DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
    // Applies flags such as SWP_FRAMECHANGED; the zero position and size are ignored because of
    // the other flags.
    if (flags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

// This and the calls that follow return what FromHandle gives: null when there is no window, and
// possibly a temporary wrapper that lasts only until idle time.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }

void CWnd::SetDlgItemText(int id, LPCTSTR text) { ::SetWindowTextW(::GetDlgItem(m_hWnd, id), text); }

int CWnd::GetDlgItemText(int id, CString& text) const
{
    // Emptied first, so a missing control gives empty text and a length of 0.
    text.Empty();
    HWND control = ::GetDlgItem(m_hWnd, id);
    if (control == nullptr)
        return 0;
    CWnd* wnd = FromHandle(control);
    wnd->GetWindowText(text);
    return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    CString text;
    // The same bits print differently: 0xFFFFFFFF becomes -1 when signed and 4294967295 when not.
    if (isSigned)
        text.Format(u"%d", static_cast<int>(value));
    else
        text.Format(u"%u", value);
    SetDlgItemText(id, text);
}

// The whole trimmed text must be a number: "12a", an empty text or a lone sign fails, giving 0
// with translated set to FALSE. Since 0 is also a valid value, callers who need to tell them apart
// must pass translated. A signed "-5" returns 0xFFFFFFFB, while an unsigned "-5" fails at the
// minus sign.
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    CString text;
    GetDlgItemText(id, text);
    text.Trim();
    long long value = 0;
    bool ok = !text.IsEmpty();
    int i = 0;
    bool negative = false;
    if (ok && isSigned && (text[0] == u'-' || text[0] == u'+')) {
        negative = text[0] == u'-';
        i = 1;
        ok = text.GetLength() > 1;
    }
    for (; ok && i < text.GetLength(); ++i) {
        const WCHAR c = text[i];
        // Tested before each digit is added, so value is at most 4294967295 when multiplied and
        // cannot overflow a long long, however many digits follow.
        if (c < u'0' || c > u'9' || value > 0xFFFFFFFFLL) {
            ok = false;
            break;
        }
        value = value * 10 + (c - u'0');
    }
    if (negative)
        value = -value;
    // The loop lets through somewhat more than 32 bits, so the exact limits are applied here,
    // after the sign: -2147483648 passes and 2147483648 does not.
    if (ok && isSigned && (value < -2147483648LL || value > 2147483647LL))
        ok = false;
    if (ok && !isSigned && value > 0xFFFFFFFFLL)
        ok = false;
    if (translated != nullptr)
        *translated = ok ? TRUE : FALSE;
    return ok ? static_cast<UINT>(value) : 0;
}

void CWnd::CheckDlgButton(int id, UINT check) { SendDlgItemMessage(id, BM_SETCHECK, check, 0); }

UINT CWnd::IsDlgButtonChecked(int id) const
{
    return static_cast<UINT>(::SendMessageW(::GetDlgItem(m_hWnd, id), BM_GETCHECK, 0, 0));
}

// The ids from first to last, both included, must belong to one group. A checked id outside that
// range leaves every button in it unchecked.
void CWnd::CheckRadioButton(int first, int last, int checked)
{
    for (int id = first; id <= last; ++id)
        SendDlgItemMessage(id, BM_SETCHECK, id == checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }

int CWnd::ReleaseDC(CDC* dc)
{
    if (dc == nullptr)
        return 0;
    // Read before DeleteTempHandle, after which dc is no longer used.
    HDC handle = dc->m_hDC;
    CDC::DeleteTempHandle(handle);
    return ::ReleaseDC(m_hWnd, handle);
}

HICON CWnd::SetIcon(HICON icon, BOOL big)
{
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? 1 : 0, reinterpret_cast<LPARAM>(icon)));
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font != nullptr ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const
{
    auto font = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
    return font == nullptr ? nullptr : CFont::FromHandle(font);
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type)
{
    const std::u16string fallback = platform::framework::messageBoxCaption();
    return ::MessageBoxW(m_hWnd, text, caption != nullptr ? caption : fallback.c_str(), type);
}

// Asks this window's update handlers about each command in the popup, so that its items can be
// brought up to date before they are shown.
void CWnd::RunUpdateHandlers(CMenu* popup)
{
    if (popup == nullptr)
        return;
    const int count = popup->GetMenuItemCount();
    for (int index = 0; index < count; ++index) {
        const UINT id = popup->GetMenuItemID(index);
        if (id == 0 || id == static_cast<UINT>(-1))
            continue; // separators and submenus
        // A fresh object for each item, so nothing set for one command carries over to the next.
        CCmdUI state;
        state.m_nID = id;
        state.m_nIndex = static_cast<UINT>(index);
        state.m_nIndexMax = static_cast<UINT>(count);
        state.m_pMenu = popup;
        state.DoUpdate(this, FALSE);
    }
}

// Default handlers ---------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// This and the handlers below ignore their unpacked arguments and pass the current message on
// through Default. An override that calls its base class therefore gets the normal behaviour for
// the original message, even if it hands over different arguments.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
