// Message maps: a table per class of the window messages, commands,
// command update requests and control notifications it handles, chained to
// its base class's table.
//
// In the class:          DECLARE_MESSAGE_MAP()
// In its source file:    BEGIN_MESSAGE_MAP(CMyWnd, CWnd)
//                            ON_WM_PAINT()
//                            ON_COMMAND(ID_ZOOM_IN, &CMyWnd::OnZoomIn)
//                            ON_UPDATE_COMMAND_UI(ID_GRID, &CMyWnd::OnUpdateGrid)
//                        END_MESSAGE_MAP()
//
// Window message entries call the handler of the standard name and
// signature (OnPaint, OnCreate(LPCREATESTRUCT), OnTimer(UINT_PTR) ...);
// command and notification entries name their handler as a member pointer.
#pragma once

#include <functional>

#include "platform/framework/cmd_target.h"
#include "platform/framework/controls/control_messages.h"
#include "platform/framework/cpoint.h"
#include "platform/user/messages.h"
#include "platform/user/windows.h"

// Builds the static tables that lead from a message to a member function. BEGIN_MESSAGE_MAP opens
// a function with a static array, the ON_ macros add rows to it, and END_MESSAGE_MAP closes the
// array and links it to the base class's table. Each row holds the values to match (message, code
// and id range) and a lambda that casts the target to the map's class, unpacks the parameters,
// calls the handler and returns whether the message was handled. Replies are written through the
// result pointer of the message. The macros must appear in that order, with rows only between the
// first and the last.
class CWnd;
class CDC;
class CMenu;
class CCmdUI;
struct tagNMHDR;

// Window handles seen as framework windows in handler arguments.
CWnd* AfxWndFromHandle(HWND window);
// The device context wrapper for an HDC of a message (WM_ERASEBKGND).
CDC* AfxDCFromHandle(HDC dc);
// Passes the handle to CMenu::FromHandle, so a null handle gives null and any other gives a
// temporary wrapper. Being a free function, it lets the macros below work with CMenu only forward
// declared.
CMenu* AfxMenuFromHandle(HMENU menu);

// The message-map macros keep their hand-laid continuation columns.
// clang-format off
#define DECLARE_MESSAGE_MAP()                                                                                  \
public:                                                                                                        \
    static const AFX_MSGMAP* GetThisMessageMap();                                                              \
    const AFX_MSGMAP* GetMessageMap() const override;                                                          \
                                                                                                               \
protected:

// GetMessageMap is virtual and finds the map of the object's real class, while the static
// GetThisMessageMap lets a derived map name its base without an object. ThisClass and TheBaseClass
// carry the macro arguments to the rows and to END_MESSAGE_MAP; a map with no rows never uses
// ThisClass, hence maybe_unused. The rows sit inside a member function, so they can reach the
// class's protected handlers.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                 \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }                          \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                            \
    {                                                                                                          \
        using ThisClass [[maybe_unused]] = theClass;                                                           \
        using TheBaseClass [[maybe_unused]] = baseClass;                                                       \
        static const AFX_MSGMAP_ENTRY entries[] = {

// The all-zero row with a null handler marks the end of the table, as no length is stored. It
// needs no comma before it because each row macro ends with its own. The base is linked by the
// address of its function, not of its map, so the order in which source files initialise their
// statics does not matter.
#define END_MESSAGE_MAP()                                                                                      \
    {0, 0, 0, 0, nullptr}                                                                                      \
    }                                                                                                          \
    ;                                                                                                          \
    static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, &entries[0]};                             \
    return &map;                                                                                               \
    }

// The target seen as the class of the map.
#define AFX_THIS(target) (static_cast<ThisClass*>(target))
// Makes one row from four match values and a lambda that captures nothing and works only on its
// two arguments. The body is pasted in as a macro argument: it must return a bool on each path,
// and any comma in it must be inside parentheses, or the preprocessor would split it into extra
// arguments. The void cast avoids an unused-parameter warning for bodies such as OnDestroy's that
// take nothing from the message.
#define AFX_ENTRY(message, code, first, last, body)                                                            \
    {message, code, first, last, [](CCmdTarget* afxTarget, const AfxMessage& afxMessage) -> bool {            \
         (void)afxMessage;                                                                                     \
         body                                                                                                  \
     }},

// Window messages ------------------------------------------------------------

#define ON_WM_CREATE()                                                                                         \
    AFX_ENTRY(WM_CREATE, 0, 0, 0,                                                                              \
              *afxMessage.result = AFX_THIS(afxTarget)->OnCreate(reinterpret_cast<LPCREATESTRUCT>(afxMessage.lParam)); \
              return true;)
// The handler returns nothing, so the row leaves the result untouched and only reports the message
// as handled. The other rows with void handlers do the same.
#define ON_WM_DESTROY() AFX_ENTRY(WM_DESTROY, 0, 0, 0, AFX_THIS(afxTarget)->OnDestroy(); return true;)
#define ON_WM_CLOSE() AFX_ENTRY(WM_CLOSE, 0, 0, 0, AFX_THIS(afxTarget)->OnClose(); return true;)
#define ON_WM_PAINT() AFX_ENTRY(WM_PAINT, 0, 0, 0, AFX_THIS(afxTarget)->OnPaint(); return true;)
// The DC to erase arrives in wParam and belongs to the sender of the message, so the handler must
// not delete it. The handler's return value becomes the reply, where nonzero means the background
// has been erased.
#define ON_WM_ERASEBKGND()                                                                                     \
    AFX_ENTRY(WM_ERASEBKGND, 0, 0, 0,                                                                          \
              *afxMessage.result =                                                                             \
                  AFX_THIS(afxTarget)->OnEraseBkgnd(AfxDCFromHandle(reinterpret_cast<HDC>(afxMessage.wParam)));  \
              return true;)
// The casts to SHORT keep the sign, since a window can lie left of or above the origin: a low word
// of 0xFFF6 becomes -10, where without the cast it would be 65526.
#define ON_WM_MOVE()                                                                                           \
    AFX_ENTRY(WM_MOVE, 0, 0, 0,                                                                                \
              AFX_THIS(afxTarget)->OnMove(static_cast<SHORT>(LOWORD(afxMessage.lParam)),                       \
                                          static_cast<SHORT>(HIWORD(afxMessage.lParam)));                      \
              return true;)
// wParam tells the kind of change, such as minimised or maximised. The new client width is in the
// low word and the height in the high word: an lParam of 0x01E00280 gives 640 by 480.
#define ON_WM_SIZE()                                                                                           \
    AFX_ENTRY(WM_SIZE, 0, 0, 0,                                                                                \
              AFX_THIS(afxTarget)->OnSize(static_cast<UINT>(afxMessage.wParam),                                \
                                          static_cast<SHORT>(LOWORD(afxMessage.lParam)),                       \
                                          static_cast<SHORT>(HIWORD(afxMessage.lParam)));                      \
              return true;)
// wParam carries two values: the low word is the activation state and the high word is nonzero
// when the window is minimised. lParam is the other window in the change, and its handle can be
// null.
#define ON_WM_ACTIVATE()                                                                                       \
    AFX_ENTRY(WM_ACTIVATE, 0, 0, 0,                                                                            \
              AFX_THIS(afxTarget)->OnActivate(LOWORD(afxMessage.wParam),                                       \
                                              AfxWndFromHandle(reinterpret_cast<HWND>(afxMessage.lParam)),     \
                                              HIWORD(afxMessage.wParam));                                      \
              return true;)
// The argument is the window that is losing the focus, not the one receiving it.
#define ON_WM_SETFOCUS()                                                                                       \
    AFX_ENTRY(WM_SETFOCUS, 0, 0, 0,                                                                            \
              AFX_THIS(afxTarget)->OnSetFocus(AfxWndFromHandle(reinterpret_cast<HWND>(afxMessage.wParam)));    \
              return true;)
// Here the argument is the window that gains the focus, the opposite direction from OnSetFocus.
#define ON_WM_KILLFOCUS()                                                                                      \
    AFX_ENTRY(WM_KILLFOCUS, 0, 0, 0,                                                                           \
              AFX_THIS(afxTarget)->OnKillFocus(AfxWndFromHandle(reinterpret_cast<HWND>(afxMessage.wParam)));   \
              return true;)
#define ON_WM_CANCELMODE() AFX_ENTRY(WM_CANCELMODE, 0, 0, 0, AFX_THIS(afxTarget)->OnCancelMode(); return true;)
// The structure belongs to the sender and lasts only for the length of the message, so a handler
// must copy what it wants to keep.
#define ON_WM_WINDOWPOSCHANGED()                                                                               \
    AFX_ENTRY(WM_WINDOWPOSCHANGED, 0, 0, 0,                                                                    \
              AFX_THIS(afxTarget)->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(afxMessage.lParam));        \
              return true;)
// wParam is the id the timer was started with, which is how one handler tells several timers
// apart. The callback address in lParam is not passed on.
#define ON_WM_TIMER()                                                                                          \
    AFX_ENTRY(WM_TIMER, 0, 0, 0, AFX_THIS(afxTarget)->OnTimer(static_cast<UINT_PTR>(afxMessage.wParam));       \
              return true;)
// Shared by the mouse rows: wParam holds the button and modifier key flags, and CPoint unpacks the
// position from lParam. The handler is a bare method name pasted after the arrow, so the class
// must have a method of exactly that name that accepts a UINT and a CPoint.
#define AFX_MOUSE_ENTRY(message, handler)                                                                      \
    AFX_ENTRY(message, 0, 0, 0,                                                                                \
              AFX_THIS(afxTarget)->handler(static_cast<UINT>(afxMessage.wParam), CPoint(afxMessage.lParam));   \
              return true;)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
// Windows sends this only to window classes with the CS_DBLCLKS style. The second press then
// arrives as this message in place of a button-down, so a handler that counts presses needs both
// rows.
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
// Splits lParam into the repeat count in the low word and the key flags in the high word:
// 0xC0210001 gives a count of 1 and flags of 0xC021.
#define AFX_KEY_ENTRY(message, handler)                                                                        \
    AFX_ENTRY(message, 0, 0, 0,                                                                                \
              AFX_THIS(afxTarget)->handler(static_cast<UINT>(afxMessage.wParam), LOWORD(afxMessage.lParam),    \
                                           HIWORD(afxMessage.lParam));                                         \
              return true;)
// The first argument is a virtual key code, which names the key and not the character: the A key
// gives 0x41 with or without Shift.
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
// The first argument is a character code, with Shift and the keyboard layout already applied: the
// A key alone gives 0x61, unlike in OnKeyDown.
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
// The low word of lParam is the popup's position in its parent menu, and a nonzero high word marks
// the window's system menu. The menu argument is a wrapper from the temporary table, so a handler
// should not store it.
#define ON_WM_INITMENUPOPUP()                                                                                  \
    AFX_ENTRY(WM_INITMENUPOPUP, 0, 0, 0,                                                                       \
              AFX_THIS(afxTarget)->OnInitMenuPopup(AfxMenuFromHandle(reinterpret_cast<HMENU>(afxMessage.wParam)), \
                                                   LOWORD(afxMessage.lParam), HIWORD(afxMessage.lParam) != 0);  \
              return true;)

// Any message, a registered message (its number kept in a UINT variable),
// handled by LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                                                         \
    AFX_ENTRY(message, 0, 0, 0,                                                                                \
              *afxMessage.result = std::invoke(memberFxn, AFX_THIS(afxTarget), afxMessage.wParam, afxMessage.lParam); \
              return true;)
// Registered messages have their numbers only at run time: the entry
// compares against the variable.
#define ON_REGISTERED_MESSAGE(messageVariable, memberFxn)                                                      \
    {0xFFFFFFFFu, 0, 0, 0, [](CCmdTarget* afxTarget, const AfxMessage& afxMessage) -> bool {                   \
         if (afxMessage.message != (messageVariable))                                                          \
             return false;                                                                                     \
         *afxMessage.result = std::invoke(memberFxn, AFX_THIS(afxTarget), afxMessage.wParam, afxMessage.lParam); \
         return true;                                                                                          \
     }},

// Commands --------------------------------------------------------------------

// void handler() for a menu item or tool button.
#define ON_COMMAND(id, memberFxn)                                                                              \
    AFX_ENTRY(WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id),                            \
              std::invoke(memberFxn, AFX_THIS(afxTarget));                                                     \
              return true;)
// void handler(UINT id) for each id from first to last.
#define ON_COMMAND_RANGE(first, last, memberFxn)                                                               \
    AFX_ENTRY(WM_COMMAND, CN_COMMAND, static_cast<UINT>(first), static_cast<UINT>(last),                       \
              std::invoke(memberFxn, AFX_THIS(afxTarget), static_cast<UINT>(LOWORD(afxMessage.wParam)));       \
              return true;)
// void handler(CCmdUI*): sets the command's enabled and checked state.
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                                    \
    AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(id), static_cast<UINT>(id),                  \
              std::invoke(memberFxn, AFX_THIS(afxTarget), static_cast<CCmdUI*>(afxMessage.extra));             \
              return true;)

// Control notifications: void handler() for the code from the control id.
#define ON_CONTROL(code, id, memberFxn)                                                                        \
    AFX_ENTRY(WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id),               \
              std::invoke(memberFxn, AFX_THIS(afxTarget));                                                     \
              return true;)
// This row and those below it only fill in the notification code; ON_CONTROL makes the entry with
// the id as both ends of its range, so one row serves one control. The handler gets no arguments.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
// Setting the text from the program can send this as well as typing, so a handler that rewrites
// its own edit control may be entered again and needs a guard.
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
// Sent when typed or pasted text was cut short because it went over the control's length limit.
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
// The list box must have the LBS_NOTIFY style to send this. Selecting an item from the program
// does not send it, so code that does so must update what depends on the selection itself.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
// Depends on LBS_NOTIFY too, and comes after a selection change when the double-clicked item was
// not yet selected.
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
// Arrives before the combo box's edit field shows the new choice, so a handler should read the
// selected list item and not the window text.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)

// WM_NOTIFY from a control: void handler(NMHDR*, LRESULT*).
#define ON_NOTIFY(code, id, memberFxn)                                                                         \
    AFX_ENTRY(WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id),                \
              std::invoke(memberFxn, AFX_THIS(afxTarget), reinterpret_cast<NMHDR*>(afxMessage.lParam),         \
                          afxMessage.result);                                                                  \
              return true;)
// clang-format on
