// The start-up: the data folder, the first-run wizard decision, the
// splash, the memory probe and the main frame.
#include "app/main_frame.h"
#include "app/sky_app.h"
#include "app/splash_wnd.h"

#include "gps/gps_receiver.h"

#include "frame_test_support.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using frame_test::FrameTest;

// Wizard and set-up dialogs that answer from a script, one entry per run
// of the wizard: its result and the choice it was left with; a manual
// set-up answers from its own list.
class ScriptedWizard final : public CGpsFirstRunDialogs {
public:
    // One scripted run of the wizard: the result RunWizard returns, and the mode GetStartMode
    // reports afterwards.
    struct Answer {
        INT_PTR result;
        CGpsStartMode mode;
    };
    // With no arguments both lists are empty, so a wizard or manual set-up that does run answers
    // IDCANCEL.
    explicit ScriptedWizard(std::vector<Answer> answers = {}, std::vector<INT_PTR> manualAnswers = {})
        : wizard(std::move(answers)), manual(std::move(manualAnswers))
    {}

    std::vector<Answer> wizard;
    std::vector<INT_PTR> manual;
    // The calls in the order they came. Each word but "save" ends in a space, so a sequence that
    // ends with the save reads "load wizard save" with nothing trailing.
    std::string log;
    // The receiver's port and speed as the wizard first shows.
    int portAtWizard = -1;
    int speedAtWizard = -1;

    void LoadWizard() override { log += "load "; }
    // Takes the next answer from the script. Once the script is used up it returns IDCANCEL and
    // leaves the mode as the last answer set it, so an unexpected extra run ends instead of
    // looping.
    INT_PTR RunWizard() override
    {
        log += "wizard ";
        // The port and speed are taken while no answer has been used yet, so a later run can't
        // overwrite what the first one saw. Without a receiver both stay at -1.
        if (const CGpsReceiver* receiver = GetAppData()->m_gpsReceiver.get(); receiver && next_ == 0) {
            int dataBits = 0, stopBits = 0, parity = 0;
            portAtWizard = receiver->GetPort();
            receiver->GetSerialParams(speedAtWizard, dataBits, stopBits, parity);
        }
        if (next_ >= wizard.size())
            return IDCANCEL;
        // The mode is set before the index moves on, so mode and result come from the same answer.
        mode_ = wizard[next_].mode;
        return wizard[next_++].result;
    }
    CGpsStartMode GetStartMode() const override { return mode_; }
    void RunPortScan() override { log += "scan "; }
    INT_PTR RunManualSetup() override
    {
        log += "manual ";
        // The manual set-up has an index of its own, so its answers needn't line up with the
        // wizard runs.
        return manualNext_ < manual.size() ? manual[manualNext_++] : IDCANCEL;
    }
    void SaveWizard() override { log += "save"; }

private:
    std::size_t next_ = 0;
    std::size_t manualNext_ = 0;
    CGpsStartMode mode_ = CGpsStartMode::Autodetect;
};

// The application with its memory probe replaced by a flag, so a test can make the probe fail at
// will.
class TestApp final : public CSkyApp {
public:
    bool memory = true;

protected:
    bool ProbeMemory() override { return memory; }
};

class StartupTest : public FrameTest {
protected:
    // Also runs when an ASSERT leaves a test early. The frame goes here, before the app_ member
    // and the base fixture are torn down.
    ~StartupTest() override { app_.DestroyMainFrame(); }

    // Hands over the dialogs before InitInstance, which may run them. Tests pass null where the
    // stored settings call for no wizard.
    BOOL Start(ScriptedWizard* wizard)
    {
        app_.SetFirstRunDialogs(wizard);
        return app_.InitInstance();
    }

    TestApp app_;
};

TEST_F(StartupTest, DataFolderLosesOneTrailingBackslashAndIsWrittenBack)
{
    // Only one backslash goes: a folder ending in two keeps one, one without any stays as it is,
    // and an empty value stays empty.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"\\Data\\\\", u"\\Data\\"}, {u"\\Data\\", u"\\Data"}, {u"\\Data", u"\\Data"}, {u"", u""}};
    for (const auto& [stored, expected] : cases) {
        StoreText(u"files", stored);
        GetAppData()->Init();
        EXPECT_EQ(std::u16string(GetAppData()->m_dataFolder.GetString()), expected);
        // Reads the stored value back, since correcting only the copy in memory would leave the
        // old text in the registry.
        CString written;
        CRegSettings().QueryString(u"files", written);
        EXPECT_EQ(std::u16string(written.GetString()), expected);
    }
}

TEST_F(StartupTest, MissingDataFolderTakesTheDefaultAndWritesIt)
{
    GetAppData()->Init();
    CString written;
    ASSERT_TRUE(CRegSettings().QueryString(u"files", written));
    EXPECT_EQ(std::u16string(written.GetString()), u"\\Program Files\\Tarq Tech.\\Pelmora\\Data");
}

// One row of the decision table: the stored settings, the scripted answers, and what the start
// must return, call and leave stored.
struct DecisionCase {
    const char* name;
    int portSetUp;
    int emulation;
    std::vector<ScriptedWizard::Answer> wizard;
    std::vector<INT_PTR> manual;
    BOOL started;
    const char* log;
    std::optional<int> storedPortSetUp;
    std::optional<int> storedGpsOn;
};

TEST_F(StartupTest, FirstRunDecisionTable)
{
    using M = CGpsStartMode;
    // The save comes last even when the wizard is cancelled and the start returns FALSE. A
    // cancelled manual set-up leads back to the wizard: Manual, IDCANCEL, then Skip logs "load
    // wizard manual wizard save" and leaves aport_init at 1. Autodetect and a confirmed manual
    // set-up leave it at 0.
    const DecisionCase cases[] = {
        {"set up, no emulation: no wizard", 1, 0, {}, {}, TRUE, "", 1, 0},
        {"first run cancelled", 0, 0, {{IDCANCEL, M::Autodetect}}, {}, FALSE, "load wizard save", 0, 0},
        {"autodetect", 0, 0, {{IDOK, M::Autodetect}}, {}, TRUE, "load wizard scan save", 0, 0},
        {"manual, cancelled, then skip",
         0,
         0,
         {{IDOK, M::Manual}, {IDOK, M::Skip}},
         {IDCANCEL},
         TRUE,
         "load wizard manual wizard save",
         1,
         0},
        {"manual confirmed", 0, 0, {{IDOK, M::Manual}}, {IDOK}, TRUE, "load wizard manual save", 0, 0},
        {"skip", 0, 0, {{IDOK, M::Skip}}, {}, TRUE, "load wizard save", 1, 0},
        {"emulation offered: wizard on every start", 1, 1, {{IDOK, M::Emulation}}, {}, TRUE, "load wizard save", 1, 0},
    };
    for (const DecisionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row has its own registry, so values written back by one start can't steer the next.
        platform::testing::MemoryRegistry registry;
        Store(u"aport_init", c.portSetUp);
        Store(u"Emu", c.emulation);
        Store(u"port_on", 0);
        ScriptedWizard wizard(c.wizard, c.manual);
        EXPECT_EQ(Start(&wizard), c.started);
        EXPECT_EQ(wizard.log, c.log);
        EXPECT_EQ(StoredInt(u"aport_init"), c.storedPortSetUp);
        EXPECT_EQ(StoredInt(u"port_on"), c.storedGpsOn);
        EXPECT_EQ(GetAppData()->GetMainFrame() != nullptr, c.started != FALSE);
        // The rows share one app_, so the frame must be gone before the next start.
        app_.DestroyMainFrame();
        EXPECT_EQ(GetAppData()->GetMainFrame(), nullptr);
    }
}

TEST_F(StartupTest, GpsSetupValuesReachTheReceiverBeforeTheWizard)
{
    Store(u"port", 6);
    Store(u"portspeed", 19200);
    ScriptedWizard wizard({{IDOK, CGpsStartMode::Emulation}});
    ASSERT_TRUE(Start(&wizard));
    EXPECT_EQ(wizard.portAtWizard, 6);
    EXPECT_EQ(wizard.speedAtWizard, 19200);
}

TEST_F(StartupTest, SkipSetupStoresEveryGpsSetupValue)
{
    Store(u"port", 4);
    Store(u"portspeed", 9600);
    ScriptedWizard wizard({{IDOK, CGpsStartMode::Skip}});
    ASSERT_TRUE(Start(&wizard));
    EXPECT_EQ(StoredInt(u"aport_init"), 1);
    EXPECT_EQ(StoredInt(u"port_on"), 0);
    EXPECT_EQ(StoredInt(u"port"), 4);
    EXPECT_EQ(StoredInt(u"portspeed"), 9600);
    // The test stores nothing under this name, so the value found was written by the start-up
    // itself. The comparison is exact.
    EXPECT_EQ(StoredDouble(u"spd_stop1"), 0.2777777777777778);
}

TEST_F(StartupTest, SkippedSetupShowsNoWizardAtTheNextStart)
{
    ScriptedWizard first({{IDOK, CGpsStartMode::Skip}});
    ASSERT_TRUE(Start(&first));
    app_.DestroyMainFrame();
    // The script is empty: a wizard shown by mistake would be cancelled and would leave its words
    // in the log.
    ScriptedWizard second;
    ASSERT_TRUE(Start(&second));
    EXPECT_EQ(second.log, "");
}

TEST_F(StartupTest, DamagedViewSettingsStartTheViewAtTheDefaults)
{
    Store(u"aport_init", 1);
    // Values that no view can use: 1e999 is beyond the range of a double, 1e308 is finite but far
    // from any angle, and the month is the largest int.
    StoreText(u"dir_az", u"1e999");
    StoreText(u"dir_el", u"1e308");
    Store(u"p_month", 0x7fffffff);
    StoreText(u"p_tzone1", u"-1e999");
    ASSERT_TRUE(Start(nullptr));
    CMainFrame* frame = GetAppData()->GetMainFrame();
    EXPECT_EQ(frame->m_directionDlg.m_azimuth, 0.0);
    EXPECT_EQ(frame->m_directionDlg.m_elevation, 30.0);
    EXPECT_EQ(frame->m_elevationSlider.GetPos(), 30u);
    EXPECT_EQ(frame->m_timeDlg.m_month, 11);
    EXPECT_EQ(frame->m_timeDlg.m_timeZone, 6.0);
    // Drawing comes before the compass check, so a bad value that does harm only while the view
    // runs would show up too.
    platform::testing::run_for(2000); // the view draws and turns on its ticks
    EXPECT_EQ(frame->m_compass->GetTurn().GetDuration(), 0u);
}

TEST_F(StartupTest, StartsTheMainFramePlacedUnderTheTitleBar)
{
    Store(u"aport_init", 1);
    ASSERT_TRUE(Start(nullptr));
    CMainFrame* frame = GetAppData()->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(app_.m_pMainWnd, frame);
    RECT rect{};
    frame->GetWindowRect(&rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 26);
    // The same 240 by 268 as the client area the sky scene lays its view out in.
    EXPECT_EQ(rect.right - rect.left, 240);
    EXPECT_EQ(rect.bottom - rect.top, 268);
    EXPECT_TRUE(frame->IsWindowVisible());
}

TEST_F(StartupTest, SplashWaitsHalfASecondOnlyWithoutEmulation)
{
    for (int emulation : {0, 1}) {
        SCOPED_TRACE(emulation);
        Store(u"aport_init", 1);
        Store(u"Emu", emulation);
        // Used only in the pass with emulation on, where an unanswered wizard would cancel the
        // start.
        ScriptedWizard wizard({{IDOK, CGpsStartMode::Emulation}});
        const DWORD before = GetTickCount();
        ASSERT_TRUE(Start(&wizard));
        // Unsigned subtraction gives the right span even if the tick counter wraps in between.
        const DWORD waited = GetTickCount() - before;
        if (emulation == 0)
            EXPECT_GE(waited, CSkyApp::kSplashWaitMs);
        else
            EXPECT_LT(waited, CSkyApp::kSplashWaitMs);
        app_.DestroyMainFrame();
    }
}

TEST_F(StartupTest, FailingMemoryProbeEndsTheStartUpWithItsMessage)
{
    Store(u"aport_init", 1);
    app_.memory = false;
    // The message box is announced before the start, because it comes up inside InitInstance.
    session_.message_boxes().expect({u"Insufficient of memory."});
    EXPECT_FALSE(Start(nullptr));
    EXPECT_EQ(GetAppData()->GetMainFrame(), nullptr);
    EXPECT_EQ(app_.m_pMainWnd, nullptr);
}

TEST_F(StartupTest, StartUpGoesOnWithoutASplashWhenItsBitmapIsMissing)
{
    // Works on a copy, so erasing the bitmap leaves the shared resource table whole for other
    // tests.
    auto table = std::make_shared<platform::framework::ResourceTable>(*frame_test::ProgramScripts());
    table->bitmaps.erase(CSkyApp::kSplashBitmap);
    const auto previous = platform::framework::install_resources(table);
    Store(u"aport_init", 1);
    // EXPECT rather than ASSERT, so a failure still reaches the line that puts the previous
    // resources back.
    EXPECT_TRUE(Start(nullptr));
    EXPECT_NE(GetAppData()->GetMainFrame(), nullptr);
    app_.DestroyMainFrame();
    platform::framework::install_resources(previous);
}

TEST(SplashWndTest, CentredOnTheScreen)
{
    struct Case {
        int width, height;
        RECT expected;
    };
    // The screen is 240 by 320. A width of 180 leaves 60, so left is 30 and right 210. A picture
    // larger than the screen gets negative edges: (240 - 300) / 2 = -30. An odd remainder is cut:
    // 240 - 181 = 59 gives left 29, and right is 29 + 181 = 210.
    const Case cases[] = {
        {180, 240, {30, 40, 210, 280}},
        {240, 320, {0, 0, 240, 320}},
        {300, 400, {-30, -40, 270, 360}},
        {181, 241, {29, 39, 210, 280}},
    };
    for (const Case& c : cases) {
        const RECT rect = CSplashWnd::CentredRect(c.width, c.height);
        EXPECT_EQ(rect.left, c.expected.left);
        EXPECT_EQ(rect.top, c.expected.top);
        EXPECT_EQ(rect.right, c.expected.right);
        EXPECT_EQ(rect.bottom, c.expected.bottom);
    }
}

TEST_F(StartupTest, SplashWithoutItsBitmapMakesNoWindow)
{
    CSplashWnd splash;
    // No bitmap has this number in the resources, so Create must fail and leave the window handle
    // null.
    EXPECT_FALSE(splash.Create(4321, u"Pelmora"));
    EXPECT_EQ(splash.m_hWnd, nullptr);
}

TEST_F(StartupTest, SplashShowsTheProductPicture)
{
    CSplashWnd splash;
    ASSERT_TRUE(splash.Create(CSkyApp::kSplashBitmap, u"Pelmora"));
    RECT rect{};
    splash.GetWindowRect(&rect);
    // The picture is 180 by 240, placed as in the first row of the centring cases.
    EXPECT_EQ(rect.left, 30);
    EXPECT_EQ(rect.top, 40);
    EXPECT_EQ(rect.right, 210);
    EXPECT_EQ(rect.bottom, 280);
    splash.DestroyWindow();
}

} // namespace
