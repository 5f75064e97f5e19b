// The frame window.
#include "platform/framework/frame_wnd.h"

#include "platform/framework/win_app.h"
#include "platform/user/menu.h"

// Gives a top-level window its life cycle and command routing. The message map sends window
// messages to the handlers here, and closing leads through DestroyWindow to OnDestroy and, last,
// to PostNcDestroy, which deletes the object. OnDestroy and PostNcDestroy both compare the frame
// with the application's m_pMainWnd, so the pointer must stay set until the second one clears it.
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_ACTIVATE()
ON_WM_SIZE()
ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent, LPCTSTR menuName,
                       DWORD exStyle, void*)
{
    HMENU menu = nullptr;
    if (menuName != nullptr) {
        menu = ::LoadMenuW(AfxGetResourceHandle(), menuName);
        if (menu == nullptr)
            return FALSE;
    }
    if (className == nullptr)
        className = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
    const BOOL created = CreateEx(exStyle, className, title, style, rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, parent != nullptr ? parent->m_hWnd : nullptr, menu);
    // With no window made, nothing else owns the loaded menu, so it is destroyed here.
    if (!created && menu != nullptr)
        ::DestroyMenu(menu);
    return created;
}

BOOL CFrameWnd::OnCmdMsg(UINT id, UINT code, void* extra, LRESULT* result)
{
    if (CWnd::OnCmdMsg(id, code, extra, result))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(id, code, extra, result);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT create) { return CWnd::OnCreate(create) == -1 ? -1 : 0; }

void CFrameWnd::OnClose() { DestroyWindow(); }

void CFrameWnd::OnDestroy()
{
    CWinApp* app = AfxGetApp();
    // Closing a secondary frame must leave the message loop running.
    if (app != nullptr && app->m_pMainWnd == this)
        ::PostQuitMessage(0);
    Default();
}

void CFrameWnd::OnActivate(UINT state, CWnd* other, BOOL minimized) { CWnd::OnActivate(state, other, minimized); }

void CFrameWnd::OnSize(UINT type, int cx, int cy) { CWnd::OnSize(type, cx, cy); }

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL systemMenu)
{
    if (!systemMenu)
        RunUpdateHandlers(popup);
}

void CFrameWnd::PostNcDestroy()
{
    CWinApp* app = AfxGetApp();
    // Cleared before the delete so that the application keeps no pointer to a dead frame; touch no
    // member afterwards.
    if (app != nullptr && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
    delete this;
}
