#include "app/grid_dlg.h"

#include "app/dialog_settings.h"

CGridDlg::CGridDlg(CWnd* parent) : CSipDialog(IDD, parent) {}

CGridDlg::~CGridDlg() = default;

void CGridDlg::LoadSettings()
{
    m_stepLat = LoadSetting(settings::GridStepY);
    m_stepLon = LoadSetting(settings::GridStepX);
    m_captions = LoadIndexSetting(settings::GridCaptions, kCaptionKinds);
    m_type = LoadIndexSetting(settings::GridType, kGridTypes);
}

void CGridDlg::SaveSettings() const
{
    SaveSetting(settings::GridStepY, m_stepLat);
    SaveSetting(settings::GridStepX, m_stepLon);
    SaveSetting(settings::GridCaptions, m_captions);
    SaveSetting(settings::GridType, m_type);
}

void CGridDlg::DoDataExchange(CDataExchange* dx)
{
    CSipDialog::DoDataExchange(dx);
    DDX_Text(dx, kStepLonEdit, m_stepLon);
    DDX_Text(dx, kStepLatEdit, m_stepLat);
    DDX_Radio(dx, kNoCaptionsRadio, m_captions);
    DDX_Radio(dx, kEquatorialRadio, m_type);
}

BOOL CGridDlg::OnInitDialog()
{
    LoadSettings();
    return CSipDialog::OnInitDialog();
}

void CGridDlg::OnOK()
{
    // A refused exchange may already have taken the values typed before the
    // bad one: they are put back, so that the view, which is redrawn after
    // the dialog whatever its end, shows only confirmed values.
    const double stepLon = m_stepLon;
    const double stepLat = m_stepLat;
    const int captions = m_captions;
    const int type = m_type;
    CSipDialog::OnOK();
    if (!HasEnded()) {
        m_stepLon = stepLon;
        m_stepLat = stepLat;
        m_captions = captions;
        m_type = type;
        return;
    }
    SaveSettings();
}
