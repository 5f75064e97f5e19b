// The framework's control objects: thin wrappers that send a control's
// messages (bound to a dialog's control with DDX_Control).
#pragma once

#include "platform/framework/controls/control_messages.h"
#include "platform/framework/wnd.h"

// Like the wrappers below, it adds no data of its own, so the state stays in the control.
class CStatic : public CWnd {
public:
    // Returns the icon shown before. Nothing here destroys it, so that is left to the caller.
    HICON SetIcon(HICON icon)
    {
        return reinterpret_cast<HICON>(SendMessage(STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
    }
};

// In this and the following classes, const methods call ::SendMessageW on m_hWnd, while the others
// use the SendMessage of CWnd.
class CButton : public CWnd {
public:
    int GetCheck() const { return static_cast<int>(::SendMessageW(m_hWnd, BM_GETCHECK, 0, 0)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check), 0); }
    // A set of bits, with the check state among pushed and focus flags; mask it rather than
    // comparing the whole value.
    UINT GetState() const { return static_cast<UINT>(::SendMessageW(m_hWnd, BM_GETSTATE, 0, 0)); }
    // Changes the pushed look, not the check mark that SetCheck controls.
    void SetState(BOOL highlight) { SendMessage(BM_SETSTATE, highlight, 0); }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
};

class CEdit : public CWnd {
public:
    void SetLimitText(UINT limit) { SendMessage(EM_LIMITTEXT, limit, 0); }
    // Same message as SetLimitText but with a signed argument; 0 asks for the control's default
    // limit.
    void LimitText(int limit = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit), 0); }
    UINT GetLimitText() const { return static_cast<UINT>(::SendMessageW(m_hWnd, EM_GETLIMITTEXT, 0, 0)); }
    int GetLineCount() const { return static_cast<int>(::SendMessageW(m_hWnd, EM_GETLINECOUNT, 0, 0)); }
    // Gives the character index at which a line starts; -1 stands for the line with the caret.
    int LineIndex(int line = -1) const
    {
        return static_cast<int>(::SendMessageW(m_hWnd, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
    }
    int LineLength(int index = -1) const
    {
        return static_cast<int>(::SendMessageW(m_hWnd, EM_LINELENGTH, static_cast<WPARAM>(index), 0));
    }
    // 0 and -1 select the whole text; a start of -1 removes the selection.
    void SetSel(int start, int end, BOOL noScroll = FALSE)
    {
        SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
        // EM_SETSEL alone does not bring the caret into view, so that is asked for separately.
        if (!noScroll)
            SendMessage(EM_SCROLLCARET, 0, 0);
    }
    // Uses the pointer form because the message's return value packs both ends into 16 bits each,
    // too small for long texts.
    void GetSel(int& start, int& end) const
    {
        DWORD from = 0;
        DWORD to = 0;
        ::SendMessageW(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        start = static_cast<int>(from);
        end = static_cast<int>(to);
    }
    // With nothing selected, the text is inserted at the caret.
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE)
    {
        SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
    }
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly, 0)); }
    // The message takes characters in wParam and lines in lParam, the reverse of the parameters
    // here.
    void LineScroll(int lines, int chars = 0) { SendMessage(EM_LINESCROLL, static_cast<WPARAM>(chars), lines); }
    int GetFirstVisibleLine() const { return static_cast<int>(::SendMessageW(m_hWnd, EM_GETFIRSTVISIBLELINE, 0, 0)); }
};

// Failures come back as the message's negative codes, such as LB_ERR (-1), so check results before
// using them as an index.
class CListBox : public CWnd {
public:
    // Returns the index the string got, which in a sorted list need not be the last.
    int AddString(LPCTSTR text)
    {
        return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    // An index of -1 appends; unlike AddString, this does not sort.
    int InsertString(int index, LPCTSTR text)
    {
        return static_cast<int>(
            SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
    }
    // Returns the number of strings left; the indexes after the deleted one move down by one.
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index, 0)); }
    void ResetContent() { SendMessage(LB_RESETCONTENT, 0, 0); }
    int GetCount() const { return static_cast<int>(::SendMessageW(m_hWnd, LB_GETCOUNT, 0, 0)); }
    int GetCurSel() const { return static_cast<int>(::SendMessageW(m_hWnd, LB_GETCURSEL, 0, 0)); }
    // -1 clears the selection, and the message then returns LB_ERR although nothing failed.
    int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index), 0)); }
    // Stored data of -1 cannot be told from LB_ERR.
    DWORD_PTR GetItemData(int index) const
    {
        return static_cast<DWORD_PTR>(::SendMessageW(m_hWnd, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    }
    int SetItemData(int index, DWORD_PTR data)
    {
        return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
    }
    void GetText(int index, CString& text) const;
    // Counts characters without the terminator; GetText sizes its buffer by it.
    int GetTextLen(int index) const
    {
        return static_cast<int>(::SendMessageW(m_hWnd, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0));
    }
    // The search starts behind the given index and wraps round; -1 searches from the top. The
    // whole string must match, without regard to case.
    int FindStringExact(int after, LPCTSTR text) const
    {
        return static_cast<int>(
            ::SendMessageW(m_hWnd, LB_FINDSTRINGEXACT, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(text)));
    }
    int SetTopIndex(int index) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index), 0)); }
    int GetTopIndex() const { return static_cast<int>(::SendMessageW(m_hWnd, LB_GETTOPINDEX, 0, 0)); }
};

// Mirrors CListBox with the CB_ messages; indexes refer to the drop-down list, and errors are
// negative here too.
class CComboBox : public CWnd {
public:
    int AddString(LPCTSTR text)
    {
        return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    int InsertString(int index, LPCTSTR text)
    {
        return static_cast<int>(
            SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
    }
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index, 0)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT, 0, 0); }
    int GetCount() const { return static_cast<int>(::SendMessageW(m_hWnd, CB_GETCOUNT, 0, 0)); }
    int GetCurSel() const { return static_cast<int>(::SendMessageW(m_hWnd, CB_GETCURSEL, 0, 0)); }
    // -1 clears the selection and the edit field, and returns CB_ERR.
    int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index), 0)); }
    DWORD_PTR GetItemData(int index) const
    {
        return static_cast<DWORD_PTR>(::SendMessageW(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    }
    int SetItemData(int index, DWORD_PTR data)
    {
        return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
    }
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const
    {
        return static_cast<int>(::SendMessageW(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0));
    }
    // Searches as CListBox::FindStringExact does, from behind the given index.
    int FindStringExact(int after, LPCTSTR text) const
    {
        return static_cast<int>(
            ::SendMessageW(m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(text)));
    }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show, 0); }
};

class CSpinButtonCtrl : public CWnd {
public:
    // As the platform's UDM_SETRANGE: the upper end in the low word.
    void SetRange(short lower, short upper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(upper, lower)); }
    // Carries each end in a full parameter, for ranges that do not fit the 16-bit halves of
    // SetRange.
    void SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
    void GetRange32(int& lower, int& upper) const
    {
        ::SendMessageW(m_hWnd, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    }
    // The position travels as 16 bits: -5 is sent as 0xFFFB. The previous position is returned.
    int SetPos(int position) { return static_cast<int>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(position, 0))); }
    int GetPos() const
    {
        // The cast to SHORT restores the sign, so 0xFFFB reads as -5 and not 65531. The high word,
        // the message's error flag, is dropped.
        return static_cast<int>(static_cast<SHORT>(LOWORD(::SendMessageW(m_hWnd, UDM_GETPOS, 0, 0))));
    }
    CWnd* SetBuddy(CWnd* buddy);
};
