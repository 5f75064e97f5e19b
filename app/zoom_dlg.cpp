#include "app/zoom_dlg.h"

#include "app/dialog_settings.h"

double CZoomDlg::ClampZoom(double zoom)
{
    return ClampToRange(zoom, kMinimumZoom, kMaximumZoom);
}

void CZoomDlg::LoadSettings()
{
    m_zoom = ClampZoom(LoadSetting(settings::Zoom));
}

void CZoomDlg::SaveSettings() const
{
    SaveSetting(settings::Zoom, m_zoom);
}
