// The toolbar messages, button records, states and styles that the
// command bar and the shell's menu bars answer.
#pragma once

#include "platform/base/types.h"
#include "platform/user/messages.h"

#define TB_ENABLEBUTTON (WM_USER + 1)
#define TB_CHECKBUTTON (WM_USER + 2)
#define TB_PRESSBUTTON (WM_USER + 3)
#define TB_HIDEBUTTON (WM_USER + 4)
#define TB_ISBUTTONENABLED (WM_USER + 9)
#define TB_ISBUTTONCHECKED (WM_USER + 10)
#define TB_ISBUTTONPRESSED (WM_USER + 11)
#define TB_SETSTATE (WM_USER + 17)
#define TB_GETSTATE (WM_USER + 18)
#define TB_DELETEBUTTON (WM_USER + 22)
#define TB_BUTTONCOUNT (WM_USER + 24)
#define TB_COMMANDTOINDEX (WM_USER + 25)
#define TB_SETBUTTONINFO (WM_USER + 64)
#define TB_INSERTBUTTON (WM_USER + 67)

// Button states.
#define TBSTATE_CHECKED 0x01
#define TBSTATE_PRESSED 0x02
#define TBSTATE_ENABLED 0x04
#define TBSTATE_HIDDEN 0x08

// Button styles. A drop-down button opens the popup menu in its dwData;
// a button with TBSTYLE_AUTOSIZE shows its text.
#define TBSTYLE_BUTTON 0x00
#define TBSTYLE_SEP 0x01
#define TBSTYLE_DROPDOWN 0x08
#define TBSTYLE_AUTOSIZE 0x10
#define TBSTYLE_NO_DROPDOWN_ARROW 0x80

// A button without an image.
#define I_IMAGENONE (-2)

// A button of TB_INSERTBUTTON. iString points to the button's text (copied),
// or is 0 for none.
struct TBBUTTON {
    int iBitmap;
    int idCommand;
    BYTE fsState;
    BYTE fsStyle;
    BYTE bReserved[2];
    DWORD_PTR dwData;
    INT_PTR iString;
};
using LPTBBUTTON = TBBUTTON*;

// What TB_SETBUTTONINFO changes of the button whose command is wParam.
#define TBIF_IMAGE 0x01
#define TBIF_TEXT 0x02
#define TBIF_STATE 0x04
#define TBIF_STYLE 0x08
#define TBIF_LPARAM 0x10
#define TBIF_COMMAND 0x20

struct TBBUTTONINFOW {
    UINT cbSize; // 32 on the handheld, or this record's size
    DWORD dwMask;
    int idCommand;
    int iImage;
    BYTE fsState;
    BYTE fsStyle;
    WORD cx;
    DWORD_PTR lParam;
    LPWSTR pszText;
    int cchText;
};
using TBBUTTONINFO = TBBUTTONINFOW;
using LPTBBUTTONINFOW = TBBUTTONINFOW*;
