// Dialog data exchange: moving values between a dialog's members and its
// controls (UpdateData) and validating what was typed. A text that does
// not read as the member's type shows a message box, puts the focus on
// the control and fails the exchange, so the dialog stays open.
#pragma once

#include "platform/framework/cstring.h"
#include "platform/framework/wnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate; // TRUE: controls to members
    CWnd* m_pDlgWnd;
    int m_idLastControl = 0;
    bool m_bFailed = false;

    // The control, remembered for the focus on failure; null when the
    // dialog has no such control (the exchange fails).
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id) { return PrepareCtrl(id); }
    // Ends the exchange as failed, the focus on the last control.
    void Fail();
};

// The messages of failed validation.
#define AFX_TEXT_NOT_A_NUMBER u"The value must be a number."
#define AFX_TEXT_NOT_AN_INTEGER u"The value must be a whole number."

void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
// The radio group that starts at the first id: the index of the checked
// button, -1 for none.
void DDX_Radio(CDataExchange* dx, int firstId, int& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
// Binds the control object to the dialog's control (once).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
void DDV_MaxChars(CDataExchange* dx, const CString& value, int count);
