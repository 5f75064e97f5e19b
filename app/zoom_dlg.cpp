/*
 * Edits the zoom through a copy: opening fills m_editZoom from m_zoom, and OK clamps the copy but
 * leaves m_zoom alone.
 */
#include "app/zoom_dlg.h"

#include "app/dialog_settings.h"

CZoomDlg::CZoomDlg(CWnd* parent) : CSipDialog(IDD, parent) {}

CZoomDlg::~CZoomDlg() = default;

double CZoomDlg::ClampZoom(double zoom) { return ClampToRange(zoom, kMinimumZoom, kMaximumZoom); }

void CZoomDlg::LoadSettings() { m_zoom = ClampZoom(LoadSetting(settings::Zoom)); }

void CZoomDlg::SaveSettings() const { SaveSetting(settings::Zoom, m_zoom); }

void CZoomDlg::DoDataExchange(CDataExchange* dx)
{
    CSipDialog::DoDataExchange(dx);
    DDX_Text(dx, kZoomEdit, m_editZoom);
}

BOOL CZoomDlg::OnInitDialog()
{
    // Must come before the base call, so that an exchange there shows the current zoom.
    m_editZoom = m_zoom;
    return CSipDialog::OnInitDialog();
}

void CZoomDlg::OnOK()
{
    CSipDialog::OnOK();
    m_editZoom = ClampZoom(m_editZoom);
}
