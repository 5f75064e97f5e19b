/*
 * Turns a star picked by typed number or by name into one HR number. Opening reloads the settings
 * and refills the list, focus in the edit or the list moves the radio choice to match, and OK
 * reads the side the mode names before storing mode and number.
 */
#include "app/find_star_dlg.h"

#include "app/app_data.h"
#include "app/dialog_settings.h"
#include "platform/base/format.h"
#include "platform/base/wide_string.h"

BEGIN_MESSAGE_MAP(CFindStarDlg, CDialog)
ON_EN_SETFOCUS(kHrEdit, &CFindStarDlg::OnHrEditFocus)
ON_LBN_SETFOCUS(kNameList, &CFindStarDlg::OnNameListFocus)
END_MESSAGE_MAP()

CFindStarDlg::CFindStarDlg(const CStarNames* names, CWnd* parent) : CDialog(IDD, parent), names_(names) {}

CFindStarDlg::~CFindStarDlg() = default;

void CFindStarDlg::LoadSettings()
{
    m_mode = LoadIndexSetting(settings::FindStarMode, 2);
    GetAppData()->m_settings.GetString(settings::FindStarLastHr.name, m_lastHr, settings::FindStarLastHr.default_value);
}

void CFindStarDlg::SaveSettings() const
{
    SaveSetting(settings::FindStarMode, m_mode);
    GetAppData()->m_settings.SetString(settings::FindStarLastHr.name, m_lastHr);
}

void CFindStarDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kNameList, m_list);
    DDX_Control(dx, kHrEdit, m_edit);
    DDX_Radio(dx, kByHrRadio, m_mode);
}

BOOL CFindStarDlg::OnInitDialog()
{
    LoadSettings();
    m_result = -1;
    // The base call runs the data exchange, which needs the loaded mode and attaches the edit and
    // list used below.
    const BOOL result = CDialog::OnInitDialog();
    m_edit.SetWindowText(m_lastHr);
    if (names_ != nullptr) {
        for (int i = 0; i < names_->GetCount(); ++i) {
            // The list sorts, so a name's row can differ from i; the HR number is tied to the row
            // AddString returned.
            const int item = m_list.AddString(names_->GetName(i));
            if (item >= 0)
                m_list.SetItemData(item, static_cast<DWORD_PTR>(names_->GetHR(i)));
        }
    }
    return result;
}

void CFindStarDlg::SelectMode(int mode)
{
    CheckDlgButton(kByHrRadio, mode == kModeByHr ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kByNameRadio, mode == kModeByName ? BST_CHECKED : BST_UNCHECKED);
}

void CFindStarDlg::OnHrEditFocus() { SelectMode(kModeByHr); }

void CFindStarDlg::OnNameListFocus() { SelectMode(kModeByName); }

void CFindStarDlg::OnOK()
{
    // The exchange in the base call brings m_mode up to date from the radio buttons, so the mode
    // is tested only afterwards.
    CDialog::OnOK();
    if (m_mode == kModeByName) {
        const int item = m_list.GetCurSel();
        if (item >= 0) {
            m_result = static_cast<int>(m_list.GetItemData(item));
            m_lastHr.Format(u"%d", m_result);
        }
    } else {
        m_edit.GetWindowText(m_lastHr);
        m_result = static_cast<int>(_wtol(m_lastHr));
    }
    SaveSettings();
}
