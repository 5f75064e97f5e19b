/*
 * Runs a pick-one list: opening resets the result and has the derived class fill the rows, and OK
 * turns the selected row into its object's index.
 */
#include "app/find_list_dlg.h"

CFindListDlg::CFindListDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

void CFindListDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kList, m_list);
}

BOOL CFindListDlg::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    m_result = -1;
    FillList();
    return result;
}

void CFindListDlg::AddItem(const WCHAR* name, int index)
{
    const int item = m_list.AddString(name);
    if (item >= 0)
        m_list.SetItemData(item, static_cast<DWORD_PTR>(index));
}

void CFindListDlg::OnOK()
{
    const int item = m_list.GetCurSel();
    CDialog::OnOK();
    if (item < 0) {
        // Replaces the OK result that the base handler has just set.
        EndDialog(IDCANCEL);
        return;
    }
    m_result = static_cast<int>(m_list.GetItemData(item));
}
