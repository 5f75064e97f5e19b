// The main frame driven as a user drives it: its menu and toolbar
// commands, the update handlers, Exit and close requests, and the view
// loop's navigation.
#include "app/main_frame.h"
#include "app/sky_app.h"
#include "app/settings_table.h"

#include "frame_test_support.h"

#include "platform/framework/cmd_ui.h"
#include "platform/framework/dialog.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/framework_driver.h"

#include <cmath>
#include <vector>

namespace {

using frame_test::FrameTest;
namespace cmd = frame_command;

// Records the dialogs shown and cancels each.
class CancelEveryDialog final : public platform::framework::DialogObserver {
public:
    // Registers itself while being constructed and puts the earlier observer back when destroyed,
    // so these objects must end in the reverse order of their creation.
    explicit CancelEveryDialog(const CMainFrame& frame)
        : frame_(frame), previous_(platform::framework::set_dialog_observer(this))
    {}
    ~CancelEveryDialog() override { platform::framework::set_dialog_observer(previous_); }
    void dialog_shown(CDialog& dialog, UINT templateId) override
    {
        shown.push_back(templateId);
        // Latches: one dialog shown outside the modal guard leaves the flag false for the rest of
        // the object's life, so a test can check it once after many dialogs.
        busyWhileShown = busyWhileShown && frame_.IsBusy() != 0;
        // Ends the dialog from inside the notification, so the command that opened it returns with
        // IDCANCEL and no input is needed. Without this the SendMessage in Command would stay
        // inside the modal loop.
        dialog.EndDialog(IDCANCEL);
    }
    std::vector<UINT> shown;
    bool busyWhileShown = true;

private:
    const CMainFrame& frame_;
    // Declared last, so the registration in the constructor runs after the other members have
    // their values and a callback finds them ready.
    platform::framework::DialogObserver* previous_;
};

// The state an update handler sets.
struct UpdateProbe final : CCmdUI {
    // -1 means that the handler did not touch the value. Comparing with 0 or 1 then also fails
    // when no handler ran.
    int checked = -1;
    int enabled = -1;
    void SetCheck(int check) override { checked = check; }
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
};

// Creates a real frame for each test at a fixed size and destroys it afterwards. The stylus points
// and the scale values expected below depend on that size.
class MainFrameTest : public FrameTest {
protected:
    MainFrameTest()
    {
        // The data object is initialised before the frame is created, and the frame is then
        // fetched back through it.
        GetAppData()->Init();
        EXPECT_TRUE(app_.CreateMainFrame());
        frame_ = GetAppData()->GetMainFrame();
        // Gives a client area of 240 by 268, with its centre at (120, 134). The scale test divides
        // by these same two numbers.
        frame_->MoveWindow(0, 26, 240, 268, TRUE);
        // Handles the messages queued by the creation and the move before the test body starts.
        platform::testing::pump_messages();
    }
    ~MainFrameTest() override
    {
        app_.DestroyMainFrame();
        // The result is dropped on purpose: a quit message left in the queue would otherwise be
        // found by the next test.
        TakeQuitMessage();
    }

    // Sent rather than posted, so the handler, with any modal dialog it opens, has finished when
    // this returns. A zero lParam and high word mark the command as coming from a menu.
    void Command(UINT id) { frame_->SendMessage(WM_COMMAND, id, 0); }
    UpdateProbe Update(UINT id)
    {
        UpdateProbe probe;
        probe.m_nID = id;
        // FALSE asks for no automatic disabling when a command has no update handler. The probe
        // then keeps its -1 values instead of showing a disabled item.
        probe.DoUpdate(frame_, FALSE);
        return probe;
    }
    void Stylus(UINT message, int x, int y) { frame_->SendMessage(message, 0, MAKELPARAM(x, y)); }

    CSkyApp app_;
    CMainFrame* frame_ = nullptr;
};

TEST_F(MainFrameTest, DialogCommandsOpenTheirDialogsInsideTheModalGuard)
{
    // Pairs each command with the dialog template it must open. The planet and constellation
    // options share template 147, so for those two the template alone does not tell which command
    // ran.
    const std::pair<UINT, UINT> commands[] = {
        {cmd::kDirection, 131},      {cmd::kZoom, 141},
        {cmd::kGridOptions, 132},    {cmd::kStarsOptions, 134},
        {cmd::kPlanetsOptions, 147}, {cmd::kConstellationOptions, 147},
        {cmd::kMore, 3005},          {cmd::kPoint, 133},
        {cmd::kTime, 148},           {cmd::kMisc, 3006},
        {cmd::kGpsSetup, 135},       {cmd::kFindStar, CFindStarDlg::IDD},
        {cmd::kFindPlanet, 146},     {cmd::kFindConstellation, 149},
    };
    CancelEveryDialog dialogs(*frame_);
    for (const auto& [command, dialog] : commands) {
        SCOPED_TRACE(command);
        dialogs.shown.clear();
        Command(command);
        // Comparing the whole list catches a second dialog as well as a wrong one.
        EXPECT_EQ(dialogs.shown, std::vector<UINT>{dialog});
        EXPECT_EQ(frame_->IsBusy(), 0);
    }
    EXPECT_TRUE(dialogs.busyWhileShown);
}

TEST_F(MainFrameTest, LayerCommandsToggleTheirSwitchesAndCheckMarks)
{
    struct Layer {
        UINT command;
        // A pointer to member lets one loop read four different switches of the same frame.
        int CMainFrame::*on;
    };
    const Layer layers[] = {{cmd::kGrid, &CMainFrame::m_gridOn},
                            {cmd::kStars, &CMainFrame::m_starsOn},
                            {cmd::kPlanets, &CMainFrame::m_planetsOn},
                            {cmd::kConstellations, &CMainFrame::m_constellationsOn}};
    for (const Layer& layer : layers) {
        SCOPED_TRACE(layer.command);
        // The starting state is read, not assumed, because the switches do not start alike. For
        // the stars it is 1: the check mark shows 1, the first command makes both 0, and the
        // second brings the switch back to 1.
        const int before = frame_->*layer.on;
        EXPECT_EQ(Update(layer.command).checked, before);
        Command(layer.command);
        EXPECT_EQ(frame_->*layer.on, 1 - before);
        EXPECT_EQ(Update(layer.command).checked, 1 - before);
        Command(layer.command);
        EXPECT_EQ(frame_->*layer.on, before);
    }
}

// These defaults also feed the Exit test, where switching the grid on must store exactly the grid,
// stars and planets bits.
TEST_F(MainFrameTest, NoStoredViewOptionsGiveStarsAndPlanetsOnly)
{
    EXPECT_EQ(frame_->m_gridOn, 0);
    EXPECT_EQ(frame_->m_starsOn, 1);
    EXPECT_EQ(frame_->m_planetsOn, 1);
    EXPECT_EQ(frame_->m_followCourse, 0);
    EXPECT_EQ(frame_->m_constellationsOn, 0);
}

TEST_F(MainFrameTest, GpsSwitchesAreEnabledByTheSourceState)
{
    EXPECT_EQ(Update(cmd::kGpsOn).enabled, 1);
    EXPECT_EQ(Update(cmd::kGpsOff).enabled, 0);
}

TEST_F(MainFrameTest, GpsOffHoldsThroughTheGpsSetupDialogUntilTurnedOn)
{
    // Both the stored value and the dialog's own copy start at 1, so the zeros checked below must
    // come from the Off command. Opening and cancelling the setup dialog must not bring the old 1
    // back.
    Store(u"port_on", 1);
    frame_->m_gpsSetupDlg.m_portOn = 1;
    Command(cmd::kGpsOff);
    CancelEveryDialog dialogs(*frame_);
    Command(cmd::kGpsSetup);
    EXPECT_EQ(dialogs.shown, std::vector<UINT>{CGpsSetupDlg::IDD});
    EXPECT_EQ(frame_->m_gpsSetupDlg.m_portOn, 0) << "the tick would reopen the port";
    EXPECT_EQ(StoredInt(u"port_on"), 0);

    // The same observer still cancels the setup dialog here, so the 1 expected afterwards comes
    // from the On command and not from an OK.
    Command(cmd::kGpsOn);
    Command(cmd::kGpsSetup);
    EXPECT_EQ(frame_->m_gpsSetupDlg.m_portOn, 1);
    EXPECT_EQ(StoredInt(u"port_on"), 1);
}

TEST_F(MainFrameTest, ToolButtonsShowTheStylusTool)
{
    // Asks the toolbar by command id, not by button position, and turns the state into a plain
    // bool.
    const auto pressed = [&](UINT id) { return frame_->m_commandBar.SendMessage(TB_ISBUTTONPRESSED, id) != 0; };
    EXPECT_EQ(frame_->m_tool, CMainFrame::kToolIdentify);
    EXPECT_TRUE(pressed(cmd::kIdentifyTool));
    EXPECT_FALSE(pressed(cmd::kPanTool));
    Command(cmd::kPanTool);
    EXPECT_EQ(frame_->m_tool, CMainFrame::kToolPan);
    EXPECT_TRUE(pressed(cmd::kPanTool));
    EXPECT_FALSE(pressed(cmd::kIdentifyTool));
    Command(cmd::kIdentifyTool);
    EXPECT_TRUE(pressed(cmd::kIdentifyTool));
}

TEST_F(MainFrameTest, ExitSavesEverySettingAndEndsTheLoop)
{
    frame_->SetZoom(5.0); // set but never saved by its dialog
    Command(cmd::kGrid);
    Command(cmd::kPanTool);
    Command(cmd::kExit);
    EXPECT_EQ(StoredDouble(u"zoom_1"), 5.0);
    // The grid bit comes from the command above. The other two bits are the defaults that nothing
    // here has changed.
    EXPECT_EQ(StoredInt(u"mw_opt"), kViewOptionGrid | kViewOptionStars | kViewOptionPlanets);
    EXPECT_EQ(StoredInt(u"mw_tool"), CMainFrame::kToolPan);
    EXPECT_TRUE(StoredDouble(u"p_lat1").has_value());
    EXPECT_TRUE(StoredInt(u"misc_tup").has_value());
    EXPECT_TRUE(TakeQuitMessage());
    // The frame stays marked busy after Exit. The object itself still exists, which is why its
    // members can be read below although the child windows are gone.
    EXPECT_EQ(frame_->IsBusy(), 1);
    EXPECT_EQ(frame_->m_commandBar.m_hWnd, nullptr);
    EXPECT_EQ(frame_->m_compass, nullptr);
    EXPECT_EQ(frame_->m_infoPopup.m_hWnd, nullptr);
    EXPECT_EQ(frame_->m_elevationSlider.m_hWnd, nullptr);
    EXPECT_EQ(frame_->m_azimuthSlider.m_hWnd, nullptr);

    // No tick and no redraw after Exit, whatever the timer would do.
    const DWORD count = frame_->m_tickGate.count;
    platform::testing::run_for(2000);
    // Called directly as well, because waiting proves nothing about OnTick if the timer has
    // stopped. The count must stay the same even when a tick does arrive.
    frame_->OnTick();
    EXPECT_EQ(frame_->m_tickGate.count, count);
}

TEST_F(MainFrameTest, CloseRequestFromOutsideSavesAsExitDoes)
{
    frame_->SetZoom(7.0);
    frame_->SendMessage(WM_CLOSE);
    EXPECT_EQ(StoredDouble(u"zoom_1"), 7.0);
    EXPECT_TRUE(TakeQuitMessage());
}

TEST_F(MainFrameTest, CloseAndExitAreRefusedWhileAModalDialogIsOpen)
{
    frame_->SetZoom(7.0);
    // Stands for an open dialog without showing one. A close request in this state must neither
    // save, nor post a quit, nor destroy the window.
    frame_->BeginModal();
    frame_->SendMessage(WM_CLOSE);
    Command(cmd::kExit);
    EXPECT_FALSE(StoredDouble(u"zoom_1").has_value());
    EXPECT_FALSE(TakeQuitMessage());
    EXPECT_FALSE(frame_->IsClosing());
    EXPECT_NE(frame_->m_hWnd, nullptr);
    // Balances BeginModal, so the frame is no longer busy when the fixture takes it down.
    frame_->EndModal();
}

TEST_F(MainFrameTest, ZoomStepsOutAndIn)
{
    struct Case {
        double from;
        double out;
        double in;
    };
    // Zoom is an angle, so zooming out raises it, here to the next of 1, 2, 5, 10, 20, 30 and 50.
    // Zooming in stops at the next lower step if the value is at least a tenth above it: 22.0 goes
    // to 20, but 21.99 goes to 10. From 1.0 and 1.5 zooming in changes nothing, and 50 is the
    // widest.
    const Case cases[] = {
        {1.0, 2.0, 1.0},    {1.5, 2.0, 1.5},    {2.1, 5.0, 1.0},    {3.0, 5.0, 2.0},     {5.0, 10.0, 2.0},
        {5.4, 10.0, 2.0},   {5.6, 10.0, 5.0},   {20.0, 30.0, 10.0}, {21.99, 30.0, 10.0}, {22.0, 30.0, 20.0},
        {29.9, 30.0, 20.0}, {30.0, 50.0, 20.0}, {33.0, 50.0, 30.0}, {40.0, 50.0, 30.0},  {50.0, 50.0, 30.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        frame_->SetZoom(c.from);
        Command(cmd::kZoomOut);
        EXPECT_EQ(frame_->GetZoom(), c.out);
        // Set again because the zoom-out above has already moved the value.
        frame_->SetZoom(c.from);
        Command(cmd::kZoomIn);
        EXPECT_EQ(frame_->GetZoom(), c.in);
    }
}

TEST_F(MainFrameTest, ViewDirectionWrapsOnceAndClampsTheElevation)
{
    struct Case {
        double azimuth, elevation, limit;
        double expectedAzimuth, expectedElevation;
    };
    // At most one turn is added or taken off: 361 becomes 1 and -5 becomes 355, but 800 becomes
    // 440, and exactly 360 stays. The elevation is held between 0 and the given limit.
    const Case cases[] = {
        {361.0, 10.0, 80.0, 1.0, 10.0},   {360.0, 10.0, 80.0, 360.0, 10.0}, {-5.0, 10.0, 80.0, 355.0, 10.0},
        {800.0, 10.0, 80.0, 440.0, 10.0}, {10.0, 95.0, 80.0, 10.0, 80.0},   {10.0, -5.0, 80.0, 10.0, 0.0},
    };
    for (const Case& c : cases) {
        // Switched on for every case, so the check at the end of the loop shows that setting a
        // direction by hand stops following the course.
        frame_->SetFollowCourse(1);
        frame_->SetViewDirection(c.azimuth, c.elevation, c.limit);
        EXPECT_EQ(frame_->m_directionDlg.m_azimuth, c.expectedAzimuth);
        EXPECT_EQ(frame_->m_directionDlg.m_elevation, c.expectedElevation);
        EXPECT_EQ(frame_->IsFollowingCourse(), 0);
    }
}

TEST_F(MainFrameTest, TypedDirectionOfAnySizeReachesTheSliderAndCompassWhole)
{
    // The texts 1e999 and -1e999 lie beyond the range of a double. The slider holds whole degrees
    // from 0 to 90, so 1e308 ends at 90, -5 at 0, and 45.9 loses its fraction.
    const struct {
        const char16_t* azimuth;
        const char16_t* elevation;
        unsigned slider;
    } cases[] = {{u"1e999", u"1e308", 90}, {u"-1e999", u"-1e308", 0}, {u"10", u"-5", 0}, {u"10", u"45.9", 45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        platform::testing::DialogScript script;
        // The script must be in place before the command is sent, because the command does not
        // return until the dialog has closed.
        script.expect(CDirectionDlg::IDD, [&](platform::testing::DialogDriver& d) {
            d.set_text(CDirectionDlg::kAzimuthEdit, c.azimuth);
            d.set_text(CDirectionDlg::kElevationEdit, c.elevation);
            d.press_ok();
        });
        Command(cmd::kDirection);
        EXPECT_EQ(script.pending(), 0u);
        EXPECT_EQ(frame_->m_elevationSlider.GetPos(), c.slider);
        // Lets the timer run on the new direction, so the compass has to cope with it too and not
        // just the slider.
        platform::testing::run_for(500);
    }
}

TEST_F(MainFrameTest, SlidersAndCompassTurnTheView)
{
    ASSERT_NE(frame_->m_compass, nullptr);
    frame_->OnSliderMoved(45, &frame_->m_elevationSlider);
    EXPECT_EQ(frame_->m_directionDlg.m_elevation, 45.0);

    struct Case {
        double azimuth;
        int position;
        double expected;
    };
    // Zoom 20: each slider step off the rest turns the view by 0.1 degree.
    const Case cases[] = {{10.0, 150, 5.0}, {2.0, 150, 357.0}, {359.0, 80, 1.0}, {360.0, 100, 0.0}};
    // The azimuth slider rests at 100, and moving it right lowers the azimuth. Position 150 is 50
    // steps, or 5 degrees: 10 becomes 5, and 2 becomes -3, which is folded to 357. With the slider
    // at rest, 360 becomes 0.
    frame_->SetZoom(20.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.azimuth);
        // Written straight into the field, so the starting azimuth skips the wrapping done by
        // SetViewDirection.
        frame_->m_directionDlg.m_azimuth = c.azimuth;
        frame_->SetFollowCourse(1);
        frame_->OnSliderMoved(c.position, &frame_->m_azimuthSlider);
        EXPECT_NEAR(frame_->m_directionDlg.m_azimuth, c.expected, 1e-9);
        // The slider springs back to its rest after a move, which makes each move relative to the
        // current view.
        EXPECT_EQ(frame_->m_azimuthSlider.GetPos(), 100u);
        EXPECT_EQ(frame_->IsFollowingCourse(), 0);
    }

    // The compass reports radians. A negative angle gets one full turn added before it becomes
    // degrees, so -0.5 gives about 331.35.
    frame_->OnCompassSet(-0.5);
    EXPECT_DOUBLE_EQ(frame_->m_directionDlg.m_azimuth, (-0.5 + 6.2831853071794) * 57.29577951308402);
    frame_->SetViewDirection(90.0, 33.7, 80.0);
    EXPECT_EQ(frame_->m_elevationSlider.GetPos(), 33u);
}

TEST_F(MainFrameTest, ZoomTurnsBackToATargetUntilTheViewDirectionIsSet)
{
    frame_->Redraw();
    frame_->SetTarget(1.2, 0.4, CTargetMarker::kStar, 0);
    double azimuth = 0.0;
    double elevation = 0.0;
    // The expected direction is read from the marker, in radians, instead of being worked out
    // again here.
    frame_->m_targetMarker.GetAzEl(&azimuth, &elevation);

    frame_->OnCompassSet(0.3); // turning with the compass keeps the target
    frame_->SetZoom(10.0);
    EXPECT_DOUBLE_EQ(frame_->m_directionDlg.m_azimuth, azimuth * 57.29577951308402);
    EXPECT_DOUBLE_EQ(frame_->m_directionDlg.m_elevation, elevation * 57.29577951308402);
    // The compass marker turns toward the target and the slider follows.
    EXPECT_NEAR(frame_->m_compass->GetTurn().GetTarget(), compass_angle::Normalise(compass_angle::FromAzimuth(azimuth)),
                1e-9);
    EXPECT_EQ(frame_->m_elevationSlider.GetPos(), static_cast<unsigned>(elevation * 57.29577951308402));

    // Setting a direction explicitly releases the target, so the next zoom change must leave the
    // view at 12 and 20 degrees. The compass turn above did not release it.
    frame_->SetViewDirection(12.0, 20.0, 80.0); // the view has moved off it
    frame_->SetZoom(20.0);
    EXPECT_EQ(frame_->m_directionDlg.m_azimuth, 12.0);
    EXPECT_EQ(frame_->m_directionDlg.m_elevation, 20.0);
}

TEST_F(MainFrameTest, IdentifyTapShowsTheInfoPopupAndACommandHidesIt)
{
    frame_->Redraw();
    // Down and up at one point make a tap, and the identify tool is the one selected in a new
    // frame.
    Stylus(WM_LBUTTONDOWN, 120, 130);
    Stylus(WM_LBUTTONUP, 120, 130);
    EXPECT_TRUE(frame_->m_infoPopup.IsWindowVisible());
    Command(cmd::kGrid);
    EXPECT_FALSE(frame_->m_infoPopup.IsWindowVisible());
}

TEST_F(MainFrameTest, ScaleFollowsTheWidthWithCaptionsAndTheHeightWithout)
{
    frame_->SetZoom(30.0);
    // Measures one pixel as the view coordinate just right of the client centre, where that
    // coordinate is zero. The view's y axis is the one that runs across the screen.
    const auto pixelSize = [&] {
        RECT client{};
        frame_->GetClientRect(&client);
        const POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
        return frame_->m_projection.ScreenToView(POINT{centre.x + 1, centre.y}).y;
    };
    // At zoom 30 the sine is 0.5, so the expected pixel sizes are 1/240 with captions and 1/268
    // without.
    const double s = std::sin(30.0 * 0.01745329251994278);
    frame_->m_gridDlg.m_captions = 1;
    frame_->Redraw();
    EXPECT_DOUBLE_EQ(pixelSize(), 2.0 * s / 240.0);
    frame_->m_gridDlg.m_captions = 0;
    frame_->Redraw();
    EXPECT_DOUBLE_EQ(pixelSize(), 2.0 * s / 268.0);
}

TEST_F(MainFrameTest, PanStrokeTurnsTheViewOnlyWithin65Counts)
{
    Command(cmd::kPanTool);
    frame_->SetViewDirection(180.0, 30.0, 80.0);
    frame_->Redraw();
    // A stroke of 60 pixels to the right along the middle row. The elevation may still drift a
    // little, hence the tolerance of 2 degrees below.
    Stylus(WM_LBUTTONDOWN, 100, 134);
    Stylus(WM_LBUTTONUP, 160, 134);
    const double turned = frame_->m_directionDlg.m_azimuth;
    EXPECT_LT(turned, 180.0); // dragging the sky right looks further left
    EXPECT_NEAR(frame_->m_directionDlg.m_elevation, 30.0, 2.0);

    Stylus(WM_LBUTTONDOWN, 100, 134);
    // Moves the tick counter past the limit instead of waiting, so the same stroke now counts as
    // too slow and the azimuth must stay exactly as it was.
    frame_->m_tickGate.count += CMainFrame::kPanStrokeCounts + 1;
    Stylus(WM_LBUTTONUP, 160, 134);
    EXPECT_EQ(frame_->m_directionDlg.m_azimuth, turned);
}

TEST_F(MainFrameTest, TickMaskZeroStopsTheTickEntirely)
{
    frame_->m_tickMask = 0;
    const DWORD count = frame_->m_tickGate.count;
    platform::testing::run_for(1000);
    EXPECT_EQ(frame_->m_tickGate.count, count);
    // Writing the mask is enough to make counting resume, which shows that the zero mask holds the
    // ticks back without ending them for good.
    frame_->m_tickMask = 7;
    platform::testing::run_for(1000);
    EXPECT_GE(frame_->m_tickGate.count, count + 30);
}

TEST_F(MainFrameTest, FollowingTheCourseTurnsToWholeDegreesAndADamagedCourseKeepsTheLastOne)
{
    // Course 1 radian (57.3 degrees), then a course beyond every double,
    // then -1 radian, folded to 302.7 degrees; the altitude tells the line.
    std::string track;
    // The third number is the altitude. It is 1, 2 or 3 to mark the line, because the first two
    // lines expect the same azimuth and could not be told apart by it.
    for (const char* numbers : {"52.5,5.25,1,5.0,1.0", "52.5,5.25,2,5.0,1e999", "52.5,5.25,3,5.0,-1.0"}) {
        track += numbers;
        for (int n = 1; n <= 12; ++n)
            track += "*40,0.5,1.0";
        track += "\n";
    }
    root_.write_file("My Documents/course.txt", track);
    CGpsPosition& gps = *GetAppData()->m_gpsPosition;
    gps.OpenEmulation(u"My Documents\\course.txt");
    ASSERT_TRUE(gps.IsRunning());
    frame_->SetFollowCourse(1);
    const double azimuths[] = {57.0, 57.0, 303.0};
    for (int line = 1; line <= 3; ++line) {
        SCOPED_TRACE(line);
        // Polls in steps of 100 ms until the line's altitude appears. After 100 steps it gives up,
        // so a track that stalls leads to a failed check and not to an endless loop.
        for (int step = 0; step < 100 && gps.GetAltitude() != line; ++step)
            platform::testing::run_for(100);
        EXPECT_EQ(frame_->m_directionDlg.m_azimuth, azimuths[line - 1]);
    }
    gps.Stop();
}

TEST_F(MainFrameTest, SkyLayersAreRedrawnOnlyWhenTheProjectionIsDirty)
{
    frame_->Redraw();
    EXPECT_EQ(frame_->m_projection.IsDirty(), 0);
    // A mark on the sky buffer survives redraws that change nothing...
    const HDC sky = frame_->m_drawTools.skyDC;
    // A colour chosen to stand out from the sky marks the buffer itself, so a rebuild shows up as
    // the loss of the mark.
    SetPixel(sky, 3, 3, RGB(255, 0, 255));
    frame_->Redraw();
    EXPECT_EQ(GetPixel(sky, 3, 3), RGB(255, 0, 255));
    // The overlay is made from the sky buffer, so the mark must have been carried into it by the
    // redraw.
    EXPECT_EQ(GetPixel(frame_->m_drawTools.overlayDC, 3, 3), RGB(255, 0, 255));
    // ...and goes when a layer switch rebuilds the buffer.
    Command(cmd::kStars);
    // No Redraw call stands between the command and this check: the layer command has to rebuild
    // the buffer by itself.
    EXPECT_NE(GetPixel(sky, 3, 3), RGB(255, 0, 255));
}

} // namespace
