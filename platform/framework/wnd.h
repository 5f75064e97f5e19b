// The framework's window: a C++ object attached to a window handle, whose
// messages go through its overridable window procedure (WindowProc) and
// then its message map, with the platform's default processing for what
// the map leaves.
//
// Objects and handles: a CWnd is attached to at most one window and a
// window to at most one CWnd (the permanent map). FromHandle gives the
// attached object, or a temporary one for a window the framework did not
// create; temporaries live until the application next goes idle.
#pragma once

#include "platform/framework/cmd_target.h"
#include "platform/framework/cpoint.h"
#include "platform/framework/cstring.h"
#include "platform/framework/message_map.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/painting.h"
#include "platform/user/timers.h"
#include "platform/user/windows.h"

class CDC;
class CMenu;
class CFont;
class CCmdUI;

class CWnd : public CCmdTarget {
public:
    CWnd();
    // Destroys the window when it is still there.
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The attached object, or a temporary wrapper; null for a null or dead
    // handle.
    static CWnd* FromHandle(HWND window);
    // The attached object only.
    static CWnd* FromHandlePermanent(HWND window);
    BOOL Attach(HWND window);
    HWND Detach();
    // Routes an existing window's messages through this object (its own
    // procedure becomes the default processing).
    BOOL SubclassWindow(HWND window);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // Creation: the class registered by the framework (AfxRegisterWndClass)
    // or any registered class; WM_CREATE reaches this object's map.
    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        void* context = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU idOrMenu, LPVOID parameter = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, LPVOID parameter = nullptr);
    virtual BOOL DestroyWindow();
    virtual BOOL PreCreateWindow(CREATESTRUCT& create);

    // The window procedure: runs before the message map; the default
    // gives the message to OnWndMsg and, when no entry takes it, to
    // DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // A command (menu item, tool button) or a control notification.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Called after the window has gone (WM_NCDESTROY); the object is
    // detached by then.
    virtual void PostNcDestroy();
    // Before a message is dispatched by the framework's loops; TRUE when
    // this window took it (a dialog's keys).
    virtual BOOL PreTranslateMessage(MSG* message);

    // The default processing of the message being handled now.
    LRESULT Default();

    // The platform's window calls, on this window.
    BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, rect, erase); }
    void ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE)
    {
        ::MoveWindow(m_hWnd, x, y, width, height, repaint);
    }
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE)
    {
        ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
    }
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags);
    void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
    void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
    void ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
    void ClientToScreen(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
    void ScreenToClient(LPRECT rect) const;
    void SetWindowText(LPCTSTR text) { ::SetWindowTextW(m_hWnd, text); }
    int GetWindowText(LPTSTR buffer, int size) const { return ::GetWindowTextW(m_hWnd, buffer, size); }
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
    void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
    CWnd* GetParent() const;
    CWnd* GetDlgItem(int id) const;
    void GetDlgItem(int id, HWND* window) const { *window = ::GetDlgItem(m_hWnd, id); }
    void SetDlgItemText(int id, LPCTSTR text);
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    // Checks `checked` and clears the other radio buttons from first to last.
    void CheckRadioButton(int first, int last, int checked);
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::PostMessageW(m_hWnd, message, wParam, lParam);
    }
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::SendMessageW(::GetDlgItem(m_hWnd, id), message, wParam, lParam);
    }
    UINT_PTR SetTimer(UINT_PTR id, UINT periodMs, TIMERPROC procedure = nullptr)
    {
        return ::SetTimer(m_hWnd, id, periodMs, procedure);
    }
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
    // A device context of the client area, released with ReleaseDC.
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* dc);
    HICON SetIcon(HICON icon, BOOL big);
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;
    // A message box owned by this window; the caption defaults to the
    // application's name.
    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);

    // Runs the update handlers of the popup's items on this window (the
    // frame does it when a menu opens).
    void RunUpdateHandlers(CMenu* popup);

    // Handlers of the standard messages: the default processing.
    int OnCreate(LPCREATESTRUCT create);
    void OnDestroy();
    void OnClose();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnMove(int x, int y);
    void OnSize(UINT type, int cx, int cy);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    void OnCancelMode();
    void OnWindowPosChanged(WINDOWPOS* position);
    void OnTimer(UINT_PTR id);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT key, UINT repeat, UINT flags);
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL systemMenu);

    DECLARE_MESSAGE_MAP()

    // The procedure that the window had before it was subclassed: the
    // default processing.
    WNDPROC m_pfnSuper = nullptr;

    friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT AfxCallWndProc(CWnd*, HWND, UINT, WPARAM, LPARAM);
};

// The window procedure of every window class the framework registers: it
// finds the window's object and calls its WindowProc.
LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT AfxCallWndProc(CWnd* wnd, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers (once) a window class with the framework's window procedure
// and returns its name, made from its attributes.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);

// The message being handled on this thread (the one Default passes on).
const MSG* AfxGetCurrentMessage();

// Frees the temporary window objects made by FromHandle.
void AfxDeleteTempWindows();
