// The command table of menu bar 139 and toolbar 140, with the update
// handlers, the GPS switches and Exit.
#include "app/main_frame.h"

#include "app/about_box.h"
#include "app/app_data.h"

#include "platform/framework/afx_message_box.h"
#include "platform/framework/cmd_ui.h"

void CMainFrame::ClearTarget()
{
    m_targetMarker.Clear();
    m_constellations.ClearHighlight();
}

void CMainFrame::SetTarget(double ra, double dec, int kind, int index)
{
    m_constellations.ClearHighlight();
    m_targetMarker.Set(ra, dec, kind, index);
}

// Action -----------------------------------------------------------------

void CMainFrame::OnFindStar()
{
    CModalGuard guard;
    m_finder.FindStar();
}

void CMainFrame::OnFindPlanet()
{
    CModalGuard guard;
    m_finder.FindPlanet();
}

void CMainFrame::OnFindConstellation()
{
    CModalGuard guard;
    m_finder.FindConstellation(m_constellations);
}

CString CMainFrame::EmulationPath() const { return CString(u"My Documents\\") + m_gpsWizardDlg.m_emulationFile; }

bool CMainFrame::StartGps()
{
    if (m_gpsPosition == nullptr)
        return false;
    if (m_sourceMode == kSourceEmulation) {
        // A track that cannot be opened is not reported here.
        m_gpsPosition->OpenEmulation(EmulationPath());
        return true;
    }
    return m_gpsPosition->Start();
}

void CMainFrame::OnGpsOn()
{
    CModalGuard guard;
    m_gpsSetupDlg.SwitchPort(1);
    if (!StartGps())
        AfxMessageBox(u"GPS is not started!");
}

void CMainFrame::OnGpsOff()
{
    CModalGuard guard;
    m_gpsSetupDlg.SwitchPort(0);
    if (m_gpsPosition != nullptr)
        m_gpsPosition->Stop();
}

void CMainFrame::OnUpdateGpsOn(CCmdUI* ui) { ui->Enable(m_gpsPosition != nullptr && !m_gpsPosition->IsRunning()); }
void CMainFrame::OnUpdateGpsOff(CCmdUI* ui) { ui->Enable(m_gpsPosition != nullptr && m_gpsPosition->IsRunning()); }

void CMainFrame::OnAbout()
{
    // A second About while the box is open does nothing: a guard of its own
    // would end the open box's busy state when it went.
    if (!IsSkinFormClosed())
        return;
    CModalGuard guard;
    ShowAboutBox();
}

void CMainFrame::OnExit()
{
    // Refused while the About box or a modal dialog of the frame is open
    // (a close request from outside can come then), and done only once.
    if (m_closing || m_busy != 0 || !IsSkinFormClosed())
        return;
    m_busy = 1; // stays set: the timer redraws no more
    CloseWindows();
    PostQuitMessage(0);
}

void CMainFrame::CloseWindows()
{
    // The timer goes first, so that no tick or redraw reaches a child
    // window that is being taken down.
    KillTimer(kTimerId);
    m_closing = true;
    SaveSettings();
    if (m_infoPopup.m_hWnd != nullptr)
        m_infoPopup.DestroyWindow();
    if (m_compass != nullptr) {
        m_compass->DestroyWindow();
        delete m_compass;
        m_compass = nullptr;
    }
    for (CWnd* child : {static_cast<CWnd*>(&m_elevationSlider), static_cast<CWnd*>(&m_azimuthSlider),
                        static_cast<CWnd*>(&m_commandBar)})
        if (child->m_hWnd != nullptr)
            child->DestroyWindow();
}

// View -------------------------------------------------------------------

void CMainFrame::OnDirection()
{
    CModalGuard guard;
    if (m_directionDlg.DoModal() == IDOK) {
        m_followCourse = 0;
        ApplyViewDirection();
    }
    Redraw();
}

void CMainFrame::OnZoomDialog()
{
    CModalGuard guard;
    if (m_zoomDlg.DoModal() == IDOK)
        SetZoom(m_zoomDlg.m_editZoom);
}

void CMainFrame::ToggleLayer(int& layerOn)
{
    layerOn = layerOn != 0 ? 0 : 1;
    m_projection.SetDirty(1);
    Redraw();
}

void CMainFrame::OnGrid() { ToggleLayer(m_gridOn); }
void CMainFrame::OnStars() { ToggleLayer(m_starsOn); }
void CMainFrame::OnPlanets() { ToggleLayer(m_planetsOn); }
void CMainFrame::OnConstellations() { ToggleLayer(m_constellationsOn); }

void CMainFrame::OnUpdateGrid(CCmdUI* ui) { ui->SetCheck(m_gridOn != 0); }
void CMainFrame::OnUpdateStars(CCmdUI* ui) { ui->SetCheck(m_starsOn != 0); }
void CMainFrame::OnUpdatePlanets(CCmdUI* ui) { ui->SetCheck(m_planetsOn != 0); }
void CMainFrame::OnUpdateConstellations(CCmdUI* ui) { ui->SetCheck(m_constellationsOn != 0); }

void CMainFrame::OnMore()
{
    CModalGuard guard;
    if (m_showDlg.DoModal() == IDOK)
        Redraw();
}

void CMainFrame::RunLayerOptions(CDialog& dialog, int& layerOn, bool redrawWhenCancelled)
{
    CModalGuard guard;
    const bool confirmed = dialog.DoModal() == IDOK;
    if (confirmed) {
        layerOn = 1;
        m_projection.SetDirty(1);
    }
    if (confirmed || redrawWhenCancelled)
        Redraw();
}

void CMainFrame::OnGridOptions() { RunLayerOptions(m_gridDlg, m_gridOn, true); }
void CMainFrame::OnStarsOptions() { RunLayerOptions(m_starsDlg, m_starsOn, false); }
void CMainFrame::OnPlanetsOptions() { RunLayerOptions(m_planetOptionsDlg, m_planetsOn, false); }
void CMainFrame::OnConstellationOptions() { RunLayerOptions(m_constellationOptionsDlg, m_constellationsOn, false); }

// Set --------------------------------------------------------------------

void CMainFrame::OnGpsSetup()
{
    CModalGuard guard;
    m_gpsSetupDlg.DoModal();
}

void CMainFrame::OnPoint()
{
    CModalGuard guard;
    m_pointDlg.DoModal();
    Redraw();
}

void CMainFrame::OnTime()
{
    CModalGuard guard;
    m_timeDlg.DoModal();
    Redraw();
}

void CMainFrame::OnMisc()
{
    CModalGuard guard;
    if (m_miscOptionsDlg.DoModal() == IDOK)
        Redraw();
}

// Toolbar ----------------------------------------------------------------

void CMainFrame::OnIdentifyTool()
{
    m_tool = kToolIdentify;
    UpdateToolButtons();
}

void CMainFrame::OnPanTool()
{
    m_tool = kToolPan;
    UpdateToolButtons();
}
