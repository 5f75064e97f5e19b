// Window classes and windows: registration, creation and destruction, the
// tree of parents and children, owners, z-order, placement, visibility,
// enabling, texts, styles and window procedures (subclassing through
// GetWindowLong/SetWindowLong with CallWindowProc), and enumeration.
//
// A window's rectangle is kept in screen coordinates for a top-level window
// and in its parent's client coordinates for a child. The client area is the
// whole window, less a one-pixel frame for WS_BORDER.
#pragma once

#include "platform/base/geometry.h"
#include "platform/base/handles.h"
#include "platform/base/types.h"
#include "platform/user/messages.h"

// Class styles.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_NOCLOSE 0x0200
#define CS_PARENTDC 0x0080
#define CS_GLOBALCLASS 0x4000

// Window styles.
#define WS_OVERLAPPED 0x00000000L
#define WS_TABSTOP 0x00010000L
#define WS_GROUP 0x00020000L
// Shares its bit with WS_TABSTOP, as WS_MINIMIZEBOX does with WS_GROUP: the meaning depends on
// whether the window is a child control or a framed top-level window.
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_THICKFRAME 0x00040000L
#define WS_SYSMENU 0x00080000L
#define WS_HSCROLL 0x00100000L
#define WS_VSCROLL 0x00200000L
#define WS_DLGFRAME 0x00400000L
#define WS_BORDER 0x00800000L
// WS_BORDER and WS_DLGFRAME together. A bare mask test is also true for WS_BORDER alone, so
// compare the masked style with WS_CAPTION itself.
#define WS_CAPTION 0x00C00000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_DISABLED 0x08000000L
#define WS_VISIBLE 0x10000000L
#define WS_CHILD 0x40000000L
// The sign bit of a 32-bit LONG: a style held in one turns negative, so test it with a mask, not
// by order.
#define WS_POPUP 0x80000000L
#define WS_CHILDWINDOW WS_CHILD

// Extended window styles.
#define WS_EX_DLGMODALFRAME 0x00000001L
// raise_top_level keeps windows with this bit ahead of all others in the top-level order.
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_NODRAG 0x40000000L
#define WS_EX_CAPTIONOKBTN 0x80000000L

// The cast makes the lowest int out of an unsigned literal, so it can stand in an int coordinate
// without clashing with a real position.
#define CW_USEDEFAULT (static_cast<int>(0x80000000))

// ShowWindow commands.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
// Equal to SW_SHOWNORMAL, so a switch cannot have a case for both.
#define SW_NORMAL 1
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// SetWindowPos flags and z-order places.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOOWNERZORDER 0x0200
// The same value as a null handle: passing null as insertAfter asks for the top, and only
// SWP_NOZORDER leaves the order alone.
#define HWND_TOP (reinterpret_cast<HWND>(static_cast<LONG_PTR>(0)))
#define HWND_BOTTOM (reinterpret_cast<HWND>(static_cast<LONG_PTR>(1)))
// This and the other small values are markers, not windows, and must be told apart before a handle
// lookup. Going through LONG_PTR widens -1 to the full pointer width.
#define HWND_TOPMOST (reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(static_cast<LONG_PTR>(-2)))

// GetWindowLong indices.
#define GWL_WNDPROC (-4)
#define GWL_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
// Must hold a whole pointer: CActiveScheduler keeps its own address here and sets it to 0 before
// destroying its window.
#define GWL_USERDATA (-21)
// From here the indices are offsets into the window's extra storage, used by dialogs; the negative
// ones name fields of the window itself.
#define DWL_MSGRESULT 0
#define DWL_DLGPROC 4
#define DWL_USER 8

// GetWindow relations.
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
// The owner is a different relation from the parent: owned windows are top-level and stay above
// their owner, while children lie inside their parent.
#define GW_OWNER 4
#define GW_CHILD 5

struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};
using WNDCLASS = WNDCLASSW;
using LPWNDCLASS = WNDCLASSW*;

// The sizes and positions run cy, cx, y, x, the reverse of the CreateWindowExW arguments, so
// filling it by position swaps them silently. lpCreateParams carries that call's last argument.
struct CREATESTRUCTW {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};
using CREATESTRUCT = CREATESTRUCTW;
using LPCREATESTRUCT = CREATESTRUCTW*;

struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};
using LPWINDOWPOS = WINDOWPOS*;

using WNDENUMPROC = BOOL (*)(HWND, LPARAM);

// Returns 0 on failure, which includes a name already registered; CActiveScheduler ignores the
// result for that reason.
ATOM RegisterClassW(const WNDCLASSW* windowClass);
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* windowClass);
// For a WS_CHILD window the menu argument carries the control's id. Returns null on failure.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID parameter);
// Fails for a window of another thread; reset_windowing relies on the FALSE to drop such a window
// from its list.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// For subclassing: keep the procedure that SetWindowLongPtrW returned and pass unhandled messages
// on to it through this call.
LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The values are pointer-wide so GWL_WNDPROC holds a procedure address on
// a 64-bit host; a style read into a LONG keeps its 32 bits.
LONG_PTR GetWindowLongW(HWND window, int index);
// Returns the previous value, so 0 may mean failure or an old value of 0; clear the last error
// first to tell them apart.
LONG_PTR SetWindowLongW(HWND window, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtrW(HWND window, int index);
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);

// The result tells whether the window was visible before, not whether the call worked.
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// The SWP_NO bits switch parts off, so flags of 0 move, size and reorder at once. To change only
// the order, pass SWP_NOSIZE | SWP_NOMOVE, which is 0x0003.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL BringWindowToTop(HWND window);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
// A null window stands for the screen. A RECT can be converted as two points, with a count of 2.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);

BOOL SetWindowTextW(HWND window, LPCWSTR text);
// bufferSize counts characters with the terminator, the result leaves it out: "Hello" into a
// buffer of 4 gives "Hel" and 3.
int GetWindowTextW(HWND window, LPWSTR buffer, int bufferSize);
int GetWindowTextLengthW(HWND window);
int GetClassNameW(HWND window, LPWSTR buffer, int bufferSize);

HWND GetParent(HWND window);
HWND SetParent(HWND child, HWND newParent);
HWND GetWindow(HWND window, UINT relation);
HWND GetDesktopWindow();
// True for descendants at any depth, whereas GetDlgItem searches direct children only.
BOOL IsChild(HWND parent, HWND window);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);
// The enumeration goes on until the callback returns FALSE.
BOOL EnumWindows(WNDENUMPROC callback, LPARAM parameter);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM parameter);
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
HWND WindowFromPoint(POINT point);
HWND ChildWindowFromPoint(HWND parent, POINT point);

// Unsuffixed names are inline functions rather than macros, so a method elsewhere with a name such
// as GetClassName is not rewritten.
inline ATOM RegisterClass(const WNDCLASSW* c) { return RegisterClassW(c); }
inline BOOL UnregisterClass(LPCWSTR n, HINSTANCE i) { return UnregisterClassW(n, i); }
inline BOOL GetClassInfo(HINSTANCE i, LPCWSTR n, WNDCLASSW* c) { return GetClassInfoW(i, n, c); }
inline HWND CreateWindowEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                           int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID parameter)
{
    return CreateWindowExW(exStyle, className, windowName, style, x, y, width, height, parent, menu, instance,
                           parameter);
}
// Passes 0 as the extended style; a window that needs one is made through CreateWindowEx.
inline HWND CreateWindowW(LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width, int height,
                          HWND parent, HMENU menu, HINSTANCE instance, LPVOID parameter)
{
    return CreateWindowExW(0, className, windowName, style, x, y, width, height, parent, menu, instance, parameter);
}
inline HWND CreateWindow(LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width, int height,
                         HWND parent, HMENU menu, HINSTANCE instance, LPVOID parameter)
{
    return CreateWindowExW(0, className, windowName, style, x, y, width, height, parent, menu, instance, parameter);
}
inline LRESULT DefWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, m, wp, lp); }
inline LRESULT CallWindowProc(WNDPROC p, HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    return CallWindowProcW(p, w, m, wp, lp);
}
inline LONG_PTR GetWindowLong(HWND w, int i) { return GetWindowLongW(w, i); }
inline LONG_PTR SetWindowLong(HWND w, int i, LONG_PTR v) { return SetWindowLongW(w, i, v); }
inline LONG_PTR GetWindowLongPtr(HWND w, int i) { return GetWindowLongPtrW(w, i); }
inline LONG_PTR SetWindowLongPtr(HWND w, int i, LONG_PTR v) { return SetWindowLongPtrW(w, i, v); }
inline BOOL SetWindowText(HWND w, LPCWSTR t) { return SetWindowTextW(w, t); }
inline int GetWindowText(HWND w, LPWSTR b, int n) { return GetWindowTextW(w, b, n); }
inline int GetWindowTextLength(HWND w) { return GetWindowTextLengthW(w); }
inline int GetClassName(HWND w, LPWSTR b, int n) { return GetClassNameW(w, b, n); }
inline HWND FindWindow(LPCWSTR c, LPCWSTR n) { return FindWindowW(c, n); }
