// The planetarium's one top-level window: a 240 x 268 view of the sky under
// the command bar. It owns every settings dialog, the sky model objects and
// the drawing layers, so that one object holds the whole state of the view.
//
// Its jobs are split by file: creation (main_frame_create.cpp), settings
// (main_frame_settings.cpp), the command table (main_frame_commands.cpp) and
// the view loop with navigation (main_frame_view.cpp).
//
// Layers and dialogs that the program does not have yet are marked "Seam:"
// where the frame will call them.
#pragma once

#include "app/bitmap_slider.h"
#include "app/compass_wnd.h"
#include "app/constellation_layer.h"
#include "app/direction_dlg.h"
#include "app/find_host.h"
#include "app/find_planet_dlg.h"
#include "app/find_star_dlg.h"
#include "app/draw_tools.h"
#include "app/gps_setup_dlg.h"
#include "app/gps_wizard_dlg.h"
#include "app/grid_dlg.h"
#include "app/grid_painter.h"
#include "app/identify.h"
#include "app/info_popup.h"
#include "app/misc_options_dlg.h"
#include "app/modal_guard.h"
#include "app/planet_options_dlg.h"
#include "app/point_dlg.h"
#include "app/satellite_overlay.h"
#include "app/show_dlg.h"
#include "app/sky_objects.h"
#include "app/sky_view_state.h"
#include "app/stars_dlg.h"
#include "app/target_marker.h"
#include "app/tick_gate.h"
#include "app/time_dlg.h"
#include "app/zoom_dlg.h"

#include "platform/framework/command_bar.h"
#include "platform/framework/frame_wnd.h"
#include "sky/sky_projection.h"

class CGpsPosition;

// Command ids of menu bar 139 and toolbar 140.
namespace frame_command {
inline constexpr UINT kFindStar = 32805;
inline constexpr UINT kFindPlanet = 32820;
inline constexpr UINT kFindConstellation = 32828;
inline constexpr UINT kGpsOn = 32833;
inline constexpr UINT kGpsOff = 32834;
inline constexpr UINT kAbout = 32806;
inline constexpr UINT kExit = 32807;
inline constexpr UINT kDirection = 32774;
inline constexpr UINT kZoom = 32810;
inline constexpr UINT kGrid = 32775;
inline constexpr UINT kStars = 32811;
inline constexpr UINT kPlanets = 32812;
inline constexpr UINT kConstellations = 32826;
inline constexpr UINT kMore = 32832;
inline constexpr UINT kGridOptions = 32813;
inline constexpr UINT kStarsOptions = 32815;
inline constexpr UINT kPlanetsOptions = 32814;
inline constexpr UINT kConstellationOptions = 32827;
inline constexpr UINT kGpsSetup = 32789;
inline constexpr UINT kPoint = 32780;
inline constexpr UINT kTime = 32818;
inline constexpr UINT kMisc = 32819;
inline constexpr UINT kZoomOut = 32823;
inline constexpr UINT kZoomIn = 32822;
inline constexpr UINT kIdentifyTool = 32824;
inline constexpr UINT kPanTool = 32825;
} // namespace frame_command

class CMainFrame : public CFrameWnd,
                   public CModalHost,
                   public CSkyViewState,
                   public CCompassHost,
                   public CSliderOwner,
                   public CFigureFrame,
                   public CFindHost {
public:
    static constexpr UINT kMenuBar = 139;
    static constexpr UINT kToolBar = 140;
    static constexpr UINT kIcon = 10;
    static constexpr UINT kTimerId = 102;
    static constexpr UINT kTimerPeriodMs = 30;
    static constexpr UINT kElevationTrackBitmap = 144;
    static constexpr UINT kAzimuthTrackBitmap = 1101;
    static constexpr UINT kSliderThumbBitmap = 143;
    static constexpr int kAzimuthSliderRest = 100;
    static constexpr int kViewWidth = 240;
    static constexpr int kViewHeight = 268;
    static constexpr int kToolIdentify = 2;
    static constexpr int kToolPan = 1;
    static constexpr int kZoomStepCount = 8;
    static constexpr double kZoomSteps[kZoomStepCount] = {0, 1, 2, 5, 10, 20, 30, 50};
    // A pan stroke longer than this (about 2 s) is dropped.
    static constexpr DWORD kPanStrokeCounts = 65;
    static constexpr double kPanElevationLimit = 80.0;
    static constexpr int kSourceEmulation = 3;

    CMainFrame();
    ~CMainFrame() override;

    // CModalHost: the busy flag that keeps the timer from redrawing.
    void BeginModal() override { m_busy = 1; }
    void EndModal() override { m_busy = 0; }
    int IsBusy() const { return m_busy; }

    int IsFollowingCourse() const override { return m_followCourse; }
    void SetFollowCourse(int on) override { m_followCourse = on; }
    void ToggleFollowCourse() { m_followCourse = m_followCourse ? 0 : 1; }
    void ClearTarget() override;
    void SetTarget(double ra, double dec, int kind, int index) override;
    void GetClientArea(RECT& rect) const;

    // Settings, in their orders.
    void LoadSettings();
    void SaveSettings();
    // Saves the settings and takes down the child windows (Exit).
    void CloseWindows();
    void CreateCommandBar();
    void UpdateToolButtons();

    // The view loop.
    void OnTick();
    void Redraw() override;
    // The scale from the zoom (the width with grid captions, else the
    // height), the view, the observer and the moment into the projection.
    void UpdateProjection() override;
    void SetViewDirection(double azimuth, double elevation, double limit) override;
    void ApplyViewDirection();
    void CentreOnTarget();
    void SetZoom(double zoom) override;
    double GetZoom() const override { return m_zoomDlg.m_zoom; }
    double GetPickTolerance() const override { return GetZoom() * 0.1 * 0.01; }
    void OnZoomIn();
    void OnZoomOut();
    // The sliders' and the compass's notifications.
    void OnSliderMoved(int position, CBitmapSlider* slider) override;
    void OnCompassSet(double azimuthRadians) override;
    const CTickGate& GetTickGate() const override { return m_tickGate; }
    HDC GetOverlayDC() const override { return m_drawTools.overlayDC; }
    void AddMinutes(double minutes);
    void DrawSpeedBox(HDC dc);

    // What the sky layers read (CSkyViewState).
    bool IsGridLayerOn() const override { return m_gridOn != 0; }
    bool IsStarLayerOn() const override { return m_starsOn != 0; }
    bool IsPlanetLayerOn() const override { return m_planetsOn != 0; }
    double GetViewElevation() const override { return m_directionDlg.m_elevation; }
    CGridOptions GetGridOptions() const override;
    CStarOptions GetStarOptions() const override;
    int GetPlanetNames() const override { return m_planetOptionsDlg.m_showNames; }

    // What identify and the find commands ask of the frame (CFindHost).
    void SetStarLayerOn() override { m_starsOn = 1; }
    void SetPlanetLayerOn() override { m_planetsOn = 1; }
    double GetStarLimit() const override { return m_starsDlg.m_magnitude; }
    double GetLatitude() const override { return m_pointDlg.GetLatitude(); }
    void SetLatitude(double degrees) override { m_pointDlg.SetLatitude(degrees); }
    CTime GetTime() const override { return m_timeDlg.GetTime(); }
    void SetTime(const CTime& time) override { m_timeDlg.SetTime(time); }
    void ShowInfo(const CObjectInfo& info, int x, int y) override;
    bool RunFindStarDialog(int* hr) override;
    bool RunFindPlanetDialog(int* slot) override;
    bool RunFindConstellationDialog(int* figure) override;
    void ShowConstellationsWithNames() override;
    void SetProjectionDirty() override { m_projection.SetDirty(1); }

    // What the constellation figures ask of the frame (CFigureFrame).
    bool ShowsConstellationNames() const override { return m_constellationOptionsDlg.m_showNames != 0; }
    void ClearTargetMarker() override { m_targetMarker.Clear(); }
    CSkyTime GetSkyTime() const override;

    // Members, in the order they are constructed.
    int m_gridOn = 0;
    int m_starsOn = 1;
    int m_planetsOn = 1;
    int m_constellationsOn = 0;
    CDirectionDlg m_directionDlg;
    CZoomDlg m_zoomDlg;
    CPointDlg m_pointDlg;
    CTimeDlg m_timeDlg;
    CGridDlg m_gridDlg;
    CStarsDlg m_starsDlg;
    CPlanetOptionsDlg m_planetOptionsDlg;
    // The constellation options command runs a second planet options
    // dialog; both keep "planets_nm".
    CPlanetOptionsDlg m_constellationOptionsDlg;
    CFindStarDlg m_findStarDlg;
    CShowDlg m_showDlg;
    CGpsWizardDlg m_gpsWizardDlg;
    CMiscOptionsDlg m_miscOptionsDlg;
    CGpsSetupDlg m_gpsSetupDlg;
    CFindPlanetDlg m_findPlanetDlg;
    CTargetMarker m_targetMarker;
    CDrawTools m_drawTools;
    CTickGate m_tickGate;
    CSkyProjection m_projection;
    CSkyObjects m_skyObjects;
    CSatelliteOverlay m_satelliteOverlay;
    CGridPainter m_gridPainter;
    CConstellationLayer m_constellations;
    // Identify and the find commands, over the layers above.
    CSkyFinder m_finder{&m_skyObjects, &m_projection, &m_constellations, this};
    int m_tool = kToolIdentify;
    int m_followCourse = 0;
    struct PanStart {
        POINT point{};
        double azimuth = 0.0;   // degrees
        double elevation = 0.0; // degrees
        DWORD count = 0;
    } m_panStart;
    int m_sourceMode = 0;
    DWORD m_updateTick = 0;
    int m_updateStarted = 0;
    int m_busy = 0;
    int m_tickMask = 0;
    CGpsPosition* m_gpsPosition = nullptr;
    CDrawTools* m_pDrawTools = nullptr;
    CSkyProjection* m_pProjection = nullptr;
    HDC m_skyDC = nullptr;
    CBitmapSlider m_elevationSlider;
    CBitmapSlider m_azimuthSlider;
    CCompassWnd* m_compass = nullptr; // owned
    CInfoPopup m_infoPopup;
    CCeCommandBar m_commandBar;

    // Message handlers.
    int OnCreate(LPCREATESTRUCT create);
    void OnPaint();
    void OnClose();
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void OnMove(int x, int y);
    void OnSize(UINT type, int cx, int cy);
    void OnCancelMode();
    void OnWindowPosChanged(WINDOWPOS* position);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);

    // Commands.
    void OnFindStar();
    void OnFindPlanet();
    void OnFindConstellation();
    void OnGpsOn();
    void OnGpsOff();
    void OnAbout();
    void OnExit();
    void OnDirection();
    void OnZoomDialog();
    void OnGrid();
    void OnStars();
    void OnPlanets();
    void OnConstellations();
    void OnMore();
    void OnGridOptions();
    void OnStarsOptions();
    void OnPlanetsOptions();
    void OnConstellationOptions();
    void OnGpsSetup();
    void OnPoint();
    void OnTime();
    void OnMisc();
    void OnIdentifyTool();
    void OnPanTool();
    void OnUpdateGpsOn(CCmdUI* ui);
    void OnUpdateGpsOff(CCmdUI* ui);
    void OnUpdateGrid(CCmdUI* ui);
    void OnUpdateStars(CCmdUI* ui);
    void OnUpdatePlanets(CCmdUI* ui);
    void OnUpdateConstellations(CCmdUI* ui);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Whether Exit has run: the children are gone and the view no longer
    // draws or ticks.
    bool IsClosing() const { return m_closing; }

    DECLARE_MESSAGE_MAP()

private:
    bool StartGps();
    // The elevation slider's position for an elevation in degrees.
    static unsigned ElevationSliderPosition(double elevation);
    void HideInfoPopup();
    // A layer switch toggled, and the sky buffer rebuilt.
    void ToggleLayer(int& layerOn);
    // A layer's options dialog: on OK the layer is switched on and rebuilt.
    void RunLayerOptions(CDialog& dialog, int& layerOn, bool redrawWhenCancelled);
    // "My Documents\" followed by the wizard's track name.
    CString EmulationPath() const;
    bool m_closing = false;
};

// The TIMERPROC of timer 102: the data object's main frame's tick.
void MainTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
