// The control objects' calls that fill strings.
#include "platform/framework/control_wrappers.h"

void CListBox::GetText(int index, CString& text) const
{
    const int length = GetTextLen(index);
    // A negative length is the control's error result, as for an index outside the list.
    if (length < 0) {
        text.Empty();
        return;
    }
    LPTSTR buffer = text.GetBufferSetLength(length);
    ::SendMessageW(m_hWnd, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    // Passing the known length saves a search for the terminator.
    text.ReleaseBuffer(length);
}

void CComboBox::GetLBText(int index, CString& text) const
{
    const int length = GetLBTextLen(index);
    // Same steps as CListBox::GetText, with the combo box's messages.
    if (length < 0) {
        text.Empty();
        return;
    }
    LPTSTR buffer = text.GetBufferSetLength(length);
    ::SendMessageW(m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer(length);
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy)
{
    // The message returns the previous buddy's window, which is mapped back to an object; a null
    // buddy detaches the current one.
    return CWnd::FromHandle(reinterpret_cast<HWND>(
        SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy != nullptr ? buddy->m_hWnd : nullptr), 0)));
}
