// Dialog data exchange and validation.
#include "platform/framework/data_exchange.h"

#include <cerrno>
#include <climits>
#include <string_view>
#include <vector>

#include "platform/base/wide_string.h"
#include "platform/framework/afx_message_box.h"

namespace {

// Moves values between a dialog's members and its controls. Apart from DDX_Control, the DDX
// functions get their window through control_for and then copy one way or the other by
// m_bSaveAndValidate. CDataExchange carries the shared state: PrepareCtrl records the last control
// asked for, and Fail sets m_bFailed and uses that record to place the focus. Once the exchange
// has failed, the remaining DDX calls do nothing, so one bad field gives one message. Members
// stored by earlier calls keep their new values.
CString control_text(HWND control)
{
    CString text;
    CWnd::FromHandle(control)->GetWindowText(text);
    return text;
}

// A whole number with optional blanks around it.
bool read_integer(const CString& text, long long low, long long high, long long& value)
{
    CString trimmed = text;
    trimmed.Trim();
    int i = 0;
    bool negative = false;
    if (i < trimmed.GetLength() && (trimmed[i] == u'-' || trimmed[i] == u'+'))
        negative = trimmed[i++] == u'-';
    if (i >= trimmed.GetLength())
        return false;
    long long result = 0;
    for (; i < trimmed.GetLength(); ++i) {
        const WCHAR c = trimmed[i];
        if (c < u'0' || c > u'9')
            return false;
        result = result * 10 + (c - u'0');
        // Stops once the digits pass both limits by more than one, so result cannot overflow long
        // long however long the text is. For int, 2147483648 still passes here; the final range
        // check accepts it with a minus sign and refuses it without.
        if (result > high + 1LL && result > -low + 1LL)
            return false;
    }
    value = negative ? -result : result;
    return value >= low && value <= high;
}

bool read_double(const CString& text, double& value)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return false;
    WCHAR* end = nullptr;
    const double result = wcstod(trimmed, &end);
    // 12abc leaves end on the a, and text with no number leaves it at the start; both are refused,
    // so the whole trimmed text must be the number.
    if (end == nullptr || *end != 0 || end == trimmed.GetString())
        return false;
    value = result;
    return true;
}

bool is_radio_button(HWND window, DWORD style)
{
    WCHAR className[16] = {};
    ::GetClassNameW(window, className, 16);
    // These low style bits have another meaning in other window classes, so they count only
    // together with the class name.
    const DWORD kind = style & BS_TYPEMASK;
    return std::u16string_view(className) == WC_BUTTON && (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON);
}

// The control of the exchange; null when the exchange has failed already
// or the dialog has no such control.
HWND control_for(CDataExchange* dx, int id) { return dx->m_bFailed ? nullptr : dx->PrepareCtrl(id); }

void fail_with(CDataExchange* dx, LPCTSTR message)
{
    // The message box is modal, so it comes first: Fail then sets the focus after the box has
    // closed.
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    dx->Fail();
}

template <typename Integer>
void exchange_integer(CDataExchange* dx, int id, Integer& value, LPCTSTR format, long long low, long long high)
{
    HWND control = control_for(dx, id);
    if (control == nullptr)
        return;
    if (dx->m_bSaveAndValidate) {
        // Read into a local first, because read_integer writes its output even when the number is
        // out of range; the member changes only on success.
        long long read = 0;
        if (!read_integer(control_text(control), low, high, read)) {
            fail_with(dx, AFX_TEXT_NOT_AN_INTEGER);
            return;
        }
        value = static_cast<Integer>(read);
    } else {
        CString text;
        text.Format(format, value);
        ::SetWindowTextW(control, text);
    }
}

} // namespace

HWND CDataExchange::PrepareCtrl(int id)
{
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    m_idLastControl = id;
    if (control == nullptr)
        m_bFailed = true; // a template without the control: a programming error
    return control;
}

void CDataExchange::Fail()
{
    m_bFailed = true;
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl);
    if (control != nullptr) {
        ::SetFocus(control);
        ::SendMessageW(control, EM_SETSEL, 0, -1);
    }
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    HWND control = control_for(dx, id);
    if (control == nullptr)
        return;
    if (dx->m_bSaveAndValidate)
        value = control_text(control);
    else
        ::SetWindowTextW(control, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) { exchange_integer(dx, id, value, u"%d", INT_MIN, INT_MAX); }
void DDX_Text(CDataExchange* dx, int id, UINT& value) { exchange_integer(dx, id, value, u"%u", 0, UINT_MAX); }
void DDX_Text(CDataExchange* dx, int id, long& value) { exchange_integer(dx, id, value, u"%ld", INT_MIN, INT_MAX); }

void DDX_Text(CDataExchange* dx, int id, double& value)
{
    HWND control = control_for(dx, id);
    if (control == nullptr)
        return;
    if (dx->m_bSaveAndValidate) {
        double read = 0;
        if (!read_double(control_text(control), read)) {
            fail_with(dx, AFX_TEXT_NOT_A_NUMBER);
            return;
        }
        value = read;
    } else {
        CString text;
        // Fifteen significant digits show 0.1 as 0.1 and not as 0.10000000000000001; a value such
        // as 1/3 loses its last digits and reads back slightly different.
        text.Format(u"%.15g", value);
        ::SetWindowTextW(control, text);
    }
}

void DDX_Radio(CDataExchange* dx, int firstId, int& value)
{
    HWND first = control_for(dx, firstId);
    if (first == nullptr)
        return;
    // The group: the first button and the radio buttons after it in
    // creation order, up to the next control that starts a group.
    std::vector<HWND> children;
    // The walk runs from the top of the z-order down; inserting at the front reverses it, so
    // children runs from the bottom up.
    for (HWND child = ::GetWindow(dx->m_pDlgWnd->m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        children.insert(children.begin(), child);
    std::size_t at = 0;
    while (at < children.size() && children[at] != first)
        ++at;
    if (dx->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (std::size_t i = at; i < children.size(); ++i) {
        HWND button = children[i];
        const auto style = static_cast<DWORD>(::GetWindowLongW(button, GWL_STYLE));
        if (i > at && (style & WS_GROUP))
            break;
        if (!is_radio_button(button, style))
            continue; // other controls within the group do not count
        // Only radio buttons use up an index: with button, label, button in the group, the second
        // button is 1. Loading -1 matches no position and unchecks them all.
        const int position = index++;
        if (dx->m_bSaveAndValidate) {
            if (::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = position;
        } else {
            ::SendMessageW(button, BM_SETCHECK, position == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    HWND control = control_for(dx, id);
    if (control == nullptr)
        return;
    if (dx->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0));
    else
        ::SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // An object that already has a window is skipped, so DoDataExchange can run again for each
    // UpdateData without subclassing twice.
    if (dx->m_bFailed || control.m_hWnd != nullptr)
        return;
    HWND window = dx->PrepareCtrl(id);
    if (window != nullptr)
        control.SubclassWindow(window);
}

namespace {

// No selection is -1 both ways: CB_ERR and LB_ERR are -1 when read, and setting -1 clears the
// selection.
void exchange_index(CDataExchange* dx, int id, int& index, UINT getMessage, UINT setMessage)
{
    HWND control = control_for(dx, id);
    if (control == nullptr)
        return;
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(control, getMessage, 0, 0));
    else
        ::SendMessageW(control, setMessage, static_cast<WPARAM>(index), 0);
}

} // namespace

void DDX_CBIndex(CDataExchange* dx, int id, int& index) { exchange_index(dx, id, index, CB_GETCURSEL, CB_SETCURSEL); }
void DDX_LBIndex(CDataExchange* dx, int id, int& index) { exchange_index(dx, id, index, LB_GETCURSEL, LB_SETCURSEL); }

void DDV_MaxChars(CDataExchange* dx, const CString&, int count)
{
    if (dx->m_bFailed || dx->m_bSaveAndValidate)
        return;
    // Uses the control recorded by the call before it, so it must directly follow the DDX_Text for
    // the same field.
    HWND control = ::GetDlgItem(dx->m_pDlgWnd->m_hWnd, dx->m_idLastControl);
    if (control != nullptr)
        ::SendMessageW(control, EM_LIMITTEXT, static_cast<WPARAM>(count), 0);
}
