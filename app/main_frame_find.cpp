// What identify and the find commands ask of the main frame: the find
// dialogs, the info popup, and the constellation layer switched on.
#include "app/main_frame.h"

#include "app/find_constellation_dlg.h"

#include "platform/framework/gdi_wrappers.h"

bool CMainFrame::RunFindStarDialog(int* hr)
{
    if (m_findStarDlg.DoModal() != IDOK)
        return false;
    *hr = m_findStarDlg.GetResult();
    return true;
}

bool CMainFrame::RunFindPlanetDialog(int* slot)
{
    if (m_findPlanetDlg.DoModal() != IDOK)
        return false;
    *slot = m_findPlanetDlg.GetSelection();
    return true;
}

bool CMainFrame::RunFindConstellationDialog(int* figure)
{
    CFindConstellationDlg dialog(&m_constellations);
    if (dialog.DoModal() != IDOK)
        return false;
    *figure = dialog.GetSelection();
    return true;
}

void CMainFrame::ShowConstellationsWithNames()
{
    m_constellationsOn = 1;
    m_constellationOptionsDlg.m_showNames = 1;
}

void CMainFrame::ShowInfo(const CObjectInfo& info, int x, int y)
{
    if (m_infoPopup.m_hWnd == nullptr)
        return;
    CClientDC measure(this);
    m_infoPopup.ShowInfo(info, x, y, &measure);
}
