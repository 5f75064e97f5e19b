// The main frame's construction, creation, window procedure and paint.
#include "app/main_frame.h"

#include "app/app_data.h"
#include "app/dialog_settings.h"

#include "platform/framework/gdi_wrappers.h"
#include "sky/projection_constants.h"
#include "platform/framework/win_app.h"

// WM_TIMER has no entry because OnCreate gives SetTimer a callback. The two tool commands have no
// update handler either; UpdateToolButtons sets their pressed look.
BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_ACTIVATE()
ON_WM_MOVE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_CLOSE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_CANCELMODE()
ON_WM_WINDOWPOSCHANGED()
ON_COMMAND(frame_command::kFindStar, &CMainFrame::OnFindStar)
ON_COMMAND(frame_command::kFindPlanet, &CMainFrame::OnFindPlanet)
ON_COMMAND(frame_command::kFindConstellation, &CMainFrame::OnFindConstellation)
ON_COMMAND(frame_command::kGpsOn, &CMainFrame::OnGpsOn)
ON_COMMAND(frame_command::kGpsOff, &CMainFrame::OnGpsOff)
ON_COMMAND(frame_command::kAbout, &CMainFrame::OnAbout)
ON_COMMAND(frame_command::kExit, &CMainFrame::OnExit)
ON_COMMAND(frame_command::kDirection, &CMainFrame::OnDirection)
ON_COMMAND(frame_command::kZoom, &CMainFrame::OnZoomDialog)
ON_COMMAND(frame_command::kGrid, &CMainFrame::OnGrid)
ON_COMMAND(frame_command::kStars, &CMainFrame::OnStars)
ON_COMMAND(frame_command::kPlanets, &CMainFrame::OnPlanets)
ON_COMMAND(frame_command::kConstellations, &CMainFrame::OnConstellations)
ON_COMMAND(frame_command::kMore, &CMainFrame::OnMore)
ON_COMMAND(frame_command::kGridOptions, &CMainFrame::OnGridOptions)
ON_COMMAND(frame_command::kStarsOptions, &CMainFrame::OnStarsOptions)
ON_COMMAND(frame_command::kPlanetsOptions, &CMainFrame::OnPlanetsOptions)
ON_COMMAND(frame_command::kConstellationOptions, &CMainFrame::OnConstellationOptions)
ON_COMMAND(frame_command::kGpsSetup, &CMainFrame::OnGpsSetup)
ON_COMMAND(frame_command::kPoint, &CMainFrame::OnPoint)
ON_COMMAND(frame_command::kTime, &CMainFrame::OnTime)
ON_COMMAND(frame_command::kMisc, &CMainFrame::OnMisc)
ON_COMMAND(frame_command::kZoomOut, &CMainFrame::OnZoomOut)
ON_COMMAND(frame_command::kZoomIn, &CMainFrame::OnZoomIn)
ON_COMMAND(frame_command::kIdentifyTool, &CMainFrame::OnIdentifyTool)
ON_COMMAND(frame_command::kPanTool, &CMainFrame::OnPanTool)
ON_UPDATE_COMMAND_UI(frame_command::kGpsOn, &CMainFrame::OnUpdateGpsOn)
ON_UPDATE_COMMAND_UI(frame_command::kGpsOff, &CMainFrame::OnUpdateGpsOff)
ON_UPDATE_COMMAND_UI(frame_command::kGrid, &CMainFrame::OnUpdateGrid)
ON_UPDATE_COMMAND_UI(frame_command::kStars, &CMainFrame::OnUpdateStars)
ON_UPDATE_COMMAND_UI(frame_command::kPlanets, &CMainFrame::OnUpdatePlanets)
ON_UPDATE_COMMAND_UI(frame_command::kConstellations, &CMainFrame::OnUpdateConstellations)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
{
    // Only addresses of members are handed over here. The window does not exist yet, and the
    // drawing tools are not created until OnCreate.
    m_tickGate.Reset();
    GetAppData()->SetModalHost(this);
    GetAppData()->SetSkyView(&m_projection, &m_drawTools, &m_skyObjects);
}

CMainFrame::~CMainFrame()
{
    // Nothing is saved here; the data object forgets this frame.
    CAppData& data = *GetAppData();
    // Each registration is cleared only while it still points to this frame, so a frame that dies
    // late cannot unhook another that has registered since. The sky objects stand for all three
    // pointers given to SetSkyView.
    if (data.GetModalHost() == this)
        data.SetModalHost(nullptr);
    if (data.GetMainFrame() == this)
        data.SetMainFrame(nullptr);
    if (data.GetSkyObjects() == &m_skyObjects)
        data.SetSkyView(nullptr, nullptr, nullptr);
    // Null after CloseWindows, which deletes the compass itself; this covers a frame that goes
    // without Exit.
    delete m_compass;
}

// The order follows what each step needs: settings before the controls that show them, drawing
// tools before the popup and sliders that use them, sky objects before the dialogs and layers that
// refer to them. Returning -1 makes the window creation fail.
int CMainFrame::OnCreate(LPCREATESTRUCT create)
{
    if (CFrameWnd::OnCreate(create) == -1)
        return -1;
    m_pProjection = &m_projection;
    CreateCommandBar();

    const HICON icon = AfxGetApp() != nullptr ? AfxGetApp()->LoadIcon(kIcon) : nullptr;
    // TRUE and FALSE stand for the big and the small icon; both get the same one, or null when
    // there is no application object.
    SendMessage(WM_SETICON, TRUE, reinterpret_cast<LPARAM>(icon));
    SendMessage(WM_SETICON, FALSE, reinterpret_cast<LPARAM>(icon));

    CAppData& data = *GetAppData();
    // Borrowed: the data object keeps ownership. It can be null, so the GPS code in the frame
    // tests it before each use.
    m_gpsPosition = data.m_gpsPosition.get();
    LoadSettings();
    UpdateToolButtons();

    m_drawTools.Create(m_hWnd);
    m_skyDC = m_drawTools.skyDC;
    m_pDrawTools = &m_drawTools;

    m_infoPopup.Create(this, 200, 100, &m_drawTools);

    m_elevationSlider.Create(this, this, m_skyDC, CSliderAxis::kMinimumBottom, WS_CHILD | WS_VISIBLE,
                             RECT{225, 8, 241, 214}, kElevationTrackBitmap, kSliderThumbBitmap);
    m_elevationSlider.SetRange(0, 90);
    // Uses the elevation just loaded, which is why LoadSettings has to come earlier.
    m_elevationSlider.SetPos(ElevationSliderPosition(m_directionDlg.m_elevation), true);
    m_azimuthSlider.Create(this, this, m_skyDC, CSliderAxis::kMinimumLeft, WS_CHILD | WS_VISIBLE,
                           RECT{5, 250, 185, 266}, kAzimuthTrackBitmap, kSliderThumbBitmap);
    m_azimuthSlider.SetRange(0, 200);
    // The rest position 100 is the middle of 0 to 200, and the slider starts there whatever
    // azimuth was loaded. The compass below receives the azimuth itself.
    m_azimuthSlider.SetPos(kAzimuthSliderRest, true);

    m_compass = new CCompassWnd;
    m_compass->Create(this, this, m_gpsPosition, 182, 210);
    // The dialog keeps degrees and the compass takes radians: 90 becomes about 1.571.
    m_compass->SetAzimuth(m_directionDlg.m_azimuth * kProjectionDegToRad);

    // StartGps reads this mode when GPS is switched on later. Emulation is chosen here only if the
    // port was saved as on and the wizard's start mode is 3. The results of opening or starting
    // are not examined, so a failure at start-up brings no message, unlike in OnGpsOn.
    m_sourceMode = 0;
    if (m_gpsSetupDlg.m_portOn != 0) {
        if (m_gpsWizardDlg.m_startMode == kSourceEmulation) {
            m_sourceMode = kSourceEmulation;
            if (m_gpsPosition != nullptr)
                m_gpsPosition->OpenEmulation(EmulationPath());
        } else if (m_gpsPosition != nullptr) {
            m_gpsPosition->Start();
        }
    }

    m_skyObjects.Init(&m_projection, &m_drawTools, this);
    // Runs before the find dialogs and the constellations are given the sky objects, so they are
    // linked to them after loading.
    m_skyObjects.Load(data.m_dataFolder);
    m_findStarDlg.SetStarNames(&m_skyObjects.GetStarNames());
    m_findPlanetDlg.SetSkyObjects(&m_skyObjects);
    m_gridPainter.Init(&m_projection, &m_drawTools, this);
    m_constellations.Init(&m_skyObjects, &m_drawTools, &m_projection, this, data.m_dataFolder);
    m_satelliteOverlay.Load(&m_projection, &m_drawTools, m_gpsPosition);
    m_targetMarker.Link(&m_projection, &m_skyObjects);
    m_targetMarker.Load(m_skyDC, CTargetMarker::kPicture);

    // Started once the layers are linked, so that no tick reaches a layer before its set-up.
    // CloseWindows stops the same id before it takes the children down.
    SetTimer(kTimerId, kTimerPeriodMs, &MainTimerProc);

    int mask = settings::TickMask.default_value;
    data.m_settings.GetInt(settings::TickMask.name, mask, settings::TickMask.default_value);
    data.m_settings.SetInt(settings::TickMask.name, mask);
    m_tickMask = 7;
    return 0;
}

// The menu goes in first, then the separator and the tool buttons. The buttons have to exist
// before UpdateToolButtons can press one.
void CMainFrame::CreateCommandBar()
{
    m_commandBar.CreateEx(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_SIZE_FIXED, AFX_IDW_TOOLBAR);
    m_commandBar.InsertMenuBar(kMenuBar, 0);
    m_commandBar.InsertSeparator(6);
    m_commandBar.LoadToolBar(kToolBar);
}

void CMainFrame::UpdateToolButtons()
{
    if (m_commandBar.m_hWnd == nullptr)
        return;
    // Any tool other than pan counts as identify, so exactly one of the two buttons is pressed.
    const bool pan = m_tool == kToolPan;
    m_commandBar.SendMessage(TB_PRESSBUTTON, frame_command::kPanTool, pan ? TRUE : FALSE);
    m_commandBar.SendMessage(TB_PRESSBUTTON, frame_command::kIdentifyTool, pan ? FALSE : TRUE);
}

void CMainFrame::GetClientArea(RECT& rect) const { GetClientRect(&rect); }

void CMainFrame::HideInfoPopup()
{
    // Messages can arrive before the popup is created or after CloseWindows has destroyed it,
    // hence the test.
    if (m_infoPopup.m_hWnd != nullptr)
        m_infoPopup.ShowWindow(SW_HIDE);
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Hidden before the message is dispatched: a find command shows its result in this same popup,
    // and hiding afterwards would remove it at once. Control notifications also come as WM_COMMAND
    // and hide it too.
    if (message == WM_COMMAND || message == WM_INITMENUPOPUP)
        HideInfoPopup();
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

void CMainFrame::OnPaint()
{
    CPaintDC paint(this);
    // Copies the finished picture and draws no sky itself. Until the drawing tools exist, the
    // paint DC alone validates the window.
    if (m_drawTools.overlayDC != nullptr)
        ::BitBlt(paint, 0, 0, kViewWidth, kViewHeight, m_drawTools.overlayDC, 0, 0, SRCCOPY);
}

// The base class is not called, so the window is not destroyed here. OnExit posts the quit
// message, and main calls DestroyMainFrame after the message loop has ended.
void CMainFrame::OnClose()
{
    // A close request from outside (the window closed, the session ending)
    // ends the program as Exit does: settings saved, and refused while a
    // modal dialog or the About box is open.
    OnExit();
}

void CMainFrame::OnActivate(UINT state, CWnd* other, BOOL minimized) { CFrameWnd::OnActivate(state, other, minimized); }
void CMainFrame::OnMove(int x, int y) { CWnd::OnMove(x, y); }
void CMainFrame::OnSize(UINT type, int cx, int cy) { CFrameWnd::OnSize(type, cx, cy); }
void CMainFrame::OnCancelMode() { CWnd::OnCancelMode(); }

void CMainFrame::OnWindowPosChanged(WINDOWPOS* position)
{
    // The default handling of this message is what sends WM_MOVE and WM_SIZE; without this call
    // OnMove and OnSize would not run.
    CWnd::OnWindowPosChanged(position);
    Redraw();
}
