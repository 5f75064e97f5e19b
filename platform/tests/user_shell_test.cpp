// The shell's stand-ins: input panel, Done button, tap-and-hold, the
// browser's safe start, cursors, the clipboard and local memory.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/errors.h"
#include "platform/testing/ui_driver.h"
#include "platform/tests/user_test_support.h"
#include "platform/user/clipboard.h"
#include "platform/user/cursors.h"
#include "platform/user/local_memory.h"
#include "platform/user/message_box.h"
#include "platform/user/screen_layout.h"
#include "platform/user/shell.h"
#include "platform/gdi/gdi.h"
#include "platform/user/painting.h"
#include "platform/user/input.h"

using namespace user_test;

namespace {

// The window covers the work area between the title bar, which ends at 26, and the menu bar, which
// starts at 294. Creation and first painting are pumped through and dropped from the log before a
// test starts.
class UserShell : public ::testing::Test {
protected:
    void SetUp() override
    {
        current_recorder() = &recorder;
        register_recording_class(u"Recorded");
        window = make_window(u"Recorded", WS_POPUP | WS_VISIBLE, RECT{0, 26, 240, 294}, nullptr, u"Pelmora");
        platform::testing::pump_messages();
        recorder.log.clear();
    }
    void TearDown() override { current_recorder() = nullptr; }

    platform::testing::UiSession session;
    Recorder recorder;
    HWND window = nullptr;
};

TEST_F(UserShell, InputPanelChangesTheVisibleDesktopAndTellsTheWindows)
{
    SIPINFO info{};
    info.cbSize = 48; // as the library sizes it
    ASSERT_TRUE(SHSipInfo(SPI_GETSIPINFO, 0, &info, 0));
    EXPECT_FALSE(info.fdwFlags & SIPF_ON);
    EXPECT_EQ(info.rcVisibleDesktop.bottom, 294);

    // Raising the panel takes 80 rows from the visible desktop, so its bottom goes from 294 to 214
    // while the top stays at 26.
    SHSipPreference(window, SIP_UP);
    platform::testing::pump_messages();
    ASSERT_EQ(recorder.count(window, WM_SETTINGCHANGE), 1);
    EXPECT_EQ(recorder.log.back().wParam, static_cast<WPARAM>(SPI_SETSIPINFO));
    ASSERT_TRUE(SHSipInfo(SPI_GETSIPINFO, 0, &info, 0));
    EXPECT_TRUE(info.fdwFlags & SIPF_ON);
    EXPECT_EQ(info.rcVisibleDesktop.top, 26);
    EXPECT_EQ(info.rcVisibleDesktop.bottom, 214);

    SHSipPreference(window, SIP_UP); // no change, no broadcast
    SHSipPreference(window, SIP_FORCEDOWN);
    platform::testing::pump_messages();
    // Two in all: one for raising the panel and one for lowering it. The repeated SIP_UP added
    // none.
    EXPECT_EQ(recorder.count(window, WM_SETTINGCHANGE), 2);
    // A structure size that is too small is refused.
    info.cbSize = 20;
    EXPECT_FALSE(SHSipInfo(SPI_GETSIPINFO, 0, &info, 0));
}

TEST_F(UserShell, InputMethodResultIsTheFocusWindowsCompositionString)
{
    std::vector<std::u16string> read;
    std::vector<LONG> partial;
    // Reads the result in two steps: a null buffer asks for the length, then a buffer of that
    // length takes the text.
    recorder.handlers[WM_IME_COMPOSITION] = [&](HWND w, WPARAM, LPARAM lParam) -> LRESULT {
        EXPECT_EQ(lParam, GCS_RESULTSTR);
        HIMC context = ImmGetContext(w);
        const LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
        // The length is in bytes and a unit takes two, so the three letters sent first report 6
        // bytes and need 3 units.
        std::u16string text(static_cast<std::size_t>(bytes) / 2, u'?');
        EXPECT_EQ(ImmGetCompositionStringW(context, GCS_RESULTSTR, text.data(), bytes), bytes);
        read.push_back(text);
        char16_t small[2]{};
        // Three bytes hold one whole unit, so 2 bytes are copied and half a unit is never written.
        // The empty text gives 0.
        partial.push_back(ImmGetCompositionStringW(context, GCS_RESULTSTR, small, 3)); // one whole unit fits
        EXPECT_EQ(ImmGetCompositionStringW(context, 0x8 /* GCS_COMPSTR */, nullptr, 0), 0);
        ImmReleaseContext(w, context);
        return 0;
    };
    // The text goes to the window with the focus, so this must come before it is sent.
    SetFocus(window);
    platform::testing::input_method_text(u"\u00e9t\u00e9");
    platform::testing::input_method_text(u"");
    EXPECT_EQ(read, (std::vector<std::u16string>{u"\u00e9t\u00e9", u""}));
    EXPECT_EQ(partial, (std::vector<LONG>{2, 0}));

    // Another window's context has no result; a null context is an error.
    HWND other = make_window(u"Recorded", WS_POPUP, RECT{0, 26, 10, 36});
    HIMC otherContext = ImmGetContext(other);
    // This goes to the focused window, whose handler runs once more; the lists were compared
    // before it, so the extra entries do not matter.
    platform::testing::input_method_text(u"ab");
    EXPECT_EQ(ImmGetCompositionStringW(otherContext, GCS_RESULTSTR, nullptr, 0), 0);
    EXPECT_EQ(ImmGetCompositionStringW(nullptr, GCS_RESULTSTR, nullptr, 0), IMM_ERROR_GENERAL);
}

// A plain TEST instead of the fixture, because the fixture would create its window before the
// screen size is changed.
TEST(UserShellScreen, AWideScreenMovesTheBarsTheInputPanelAndTheWorkArea)
{
    platform::testing::UiSession session;
    session.set_screen_size(480, 640);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 480);
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 640);
    ReleaseDC(nullptr, screen);

    SIPINFO info{};
    info.cbSize = 48;
    ASSERT_TRUE(SHSipInfo(SPI_GETSIPINFO, 0, &info, 0));
    // The bars and the panel are twice as high as on the 240 by 320 screen: the title bar is 52,
    // the menu bar starts at 640 - 52 = 588 and the panel at 588 - 160 = 428.
    EXPECT_EQ(info.rcVisibleDesktop.top, 52);
    EXPECT_EQ(info.rcVisibleDesktop.bottom, 588);
    EXPECT_EQ(info.rcVisibleDesktop.right, 480);
    EXPECT_EQ(info.rcSipRect.top, 428);
    SHSipPreference(nullptr, SIP_UP);
    ASSERT_TRUE(SHSipInfo(SPI_GETSIPINFO, 0, &info, 0));
    EXPECT_EQ(info.rcVisibleDesktop.bottom, 428);
    // Lowered again so that the window below is sized to the full work area.
    SHSipPreference(nullptr, SIP_DOWN);

    // A top-level window of default size fills the work area; the bars are
    // drawn across the whole width.
    register_recording_class(u"Wide");
    // No recorder is current in this test, so recording_procedure passes everything to
    // DefWindowProcW.
    HWND wide = CreateWindowExW(0, u"Wide", u"Wide", WS_VISIBLE, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr, nullptr,
                                nullptr, nullptr);
    RECT rect{};
    GetWindowRect(wide, &rect);
    EXPECT_EQ(rect.top, 52);
    EXPECT_EQ(rect.bottom, 588);
    EXPECT_EQ(rect.right, 480);
    // Column 470 lies beyond the 240 columns of the smaller screen, so these two pixels show that
    // the title bar and the menu bar reach across the wide one.
    EXPECT_EQ(platform::testing::screen_pixel(470, 40), RGB(0, 0, 132));
    EXPECT_EQ(platform::testing::screen_pixel(470, 630), RGB(214, 211, 206));
}

// A new session starts at 240 by 320 again, whatever size an earlier session chose; the menu bar
// then starts at 320 - 26 = 294.
TEST(UserShellScreen, TheHandheldScreenComesBackAfterAWideOne)
{
    platform::testing::UiSession session;
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 240);
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 320);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(platform::user::screen_layout().menuBar.top, 294);
}

TEST_F(UserShell, DoneButtonInTheTitleBarSendsOk)
{
    const COLORREF before = platform::testing::screen_pixel(204, 12);
    ASSERT_TRUE(SHDoneButton(window, SHDB_SHOW));
    EXPECT_NE(platform::testing::screen_pixel(204, 12), before); // the button's frame shows
    // Row 12 is above the window's top at 26, so the tap belongs to the title bar and reaches the
    // window only as a command.
    platform::testing::tap(POINT{220, 12});
    ASSERT_EQ(recorder.count(window, WM_COMMAND), 1);
    EXPECT_EQ(LOWORD(recorder.log.back().wParam), IDOK);
    SHDoneButton(window, SHDB_HIDE);
    // With the button hidden the same tap sends nothing, and the count stays at 1.
    platform::testing::tap(POINT{220, 12});
    EXPECT_EQ(recorder.count(window, WM_COMMAND), 1);
    EXPECT_EQ(recorder.count(window, WM_LBUTTONDOWN), 0); // the bar is the shell's
}

TEST_F(UserShell, TapAndHoldIsRecognisedOnlyForAStillHeldStylus)
{
    std::vector<DWORD> gestures;
    // The gesture is judged inside the button-down handler, so SHRecognizeGesture has to see what
    // the stylus does next before it can return. SHRG_RETURNCMD makes the outcome its return
    // value.
    recorder.handlers[WM_LBUTTONDOWN] = [&](HWND w, WPARAM, LPARAM lParam) -> LRESULT {
        SHRGINFO info{sizeof(SHRGINFO), w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, SHRG_RETURNCMD};
        gestures.push_back(SHRecognizeGesture(&info));
        return 0;
    };
    const DWORD start = GetTickCount();
    platform::testing::hold(POINT{100, 100}, 800);
    // Recognising the gesture uses up part of the 800 milliseconds of the hold and adds none to
    // them.
    EXPECT_EQ(GetTickCount() - start, 800u);
    platform::testing::tap(POINT{100, 100});
    // The class has CS_DBLCLKS, so a press soon after the tap at the same point would arrive as
    // WM_LBUTTONDBLCLK. The handler would then miss it and the list would have two entries instead
    // of three.
    session.clock().advance(1000); // not a double tap
    platform::testing::drag(POINT{100, 100}, POINT{150, 100});
    EXPECT_EQ(gestures, (std::vector<DWORD>{GN_CONTEXTMENU, 0, 0}));
    EXPECT_EQ(recorder.count(window, WM_LBUTTONUP), 3); // every release still arrives
}

TEST_F(UserShell, BrowserStartsOnlyForWebAddressesHandedOverAsOneArgument)
{
    std::vector<std::string> opened;
    // Takes the place of the real opener, so the test starts no browser and sees exactly which
    // addresses are passed on.
    platform::user::set_url_opener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char16_t* verb;
        const char16_t* file;
        const char16_t* parameters;
        bool opens;
    };
    // To open, the verb must be open, the file must be the browser's, and the parameters must
    // begin with http or https and contain no space or line break. The file name and the scheme
    // may be in either case.
    const Case cases[] = {
        {u"open", u"iexplore.exe", u"http://www.example.com/a?b=c", true},
        {u"open", u"IEXPLORE.EXE", u"HTTPS://example.com", true},
        {u"open", u"iexplore.exe", u"file:///etc/passwd", false},
        {u"open", u"iexplore.exe", u"http://x.com/ --new-window evil", false},
        {u"open", u"iexplore.exe", u"http://x.com/;$(rm)`x`", true}, // one argument, no shell: harmless
        {u"open", u"iexplore.exe", u"http://x.com/\nsecond", false},
        {u"open", u"iexplore.exe", u"-http://x.com", false},
        {u"open", u"cmd.exe", u"http://x.com", false},
        {u"print", u"iexplore.exe", u"http://x.com", false},
    };
    for (const Case& c : cases) {
        SHELLEXECUTEINFOW info{};
        info.cbSize = 60;
        info.fMask = SEE_MASK_NOCLOSEPROCESS;
        info.lpVerb = c.verb;
        info.lpFile = c.file;
        info.lpParameters = c.parameters;
        info.nShow = SW_SHOWNORMAL;
        // The index of the case is printed when the check fails.
        EXPECT_EQ(ShellExecuteExW(&info) != FALSE, c.opens) << static_cast<int>(&c - cases);
        // No process handle comes back even though the mask asks for one, so callers must cope
        // with null after a success.
        EXPECT_EQ(info.hProcess, nullptr);
    }
    // Accepted addresses arrive in order and unchanged, capitals included.
    EXPECT_EQ(opened, (std::vector<std::string>{"http://www.example.com/a?b=c", "HTTPS://example.com",
                                                "http://x.com/;$(rm)`x`"}));
    // The opener refers to the local list, so it must be removed before the test ends.
    platform::user::set_url_opener(nullptr);
}

TEST_F(UserShell, SystemCursorsLoadByIdAndTheCursorInUseIsRecorded)
{
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(wait, nullptr);
    EXPECT_NE(arrow, wait);
    // Loading the same id again gives the same handle, so cursors can be compared by handle.
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), arrow);
    EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(1)), nullptr);
    SetCursor(wait);
    // SetCursor returns the cursor it replaces, and null is accepted as no cursor.
    EXPECT_EQ(SetCursor(nullptr), wait);
    EXPECT_EQ(GetCursor(), nullptr);
}

TEST_F(UserShell, ClipboardKeepsEachFormatAsSetWithoutConversion)
{
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr); // not open
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr)); // one user at a time
    EXPECT_TRUE(EmptyClipboard());
    // The block is used directly as a pointer, without locking, although it is asked for as
    // moveable. The 4 bytes hold abc and its terminator.
    HLOCAL text = LocalAlloc(LMEM_MOVEABLE, 4);
    std::memcpy(text, "abc", 4);
    // Success returns the handle that was passed in. The clipboard owns the block from here on, so
    // the test must not free it.
    EXPECT_EQ(SetClipboardData(CF_TEXT, text), text);
    EXPECT_TRUE(CloseClipboard());

    ASSERT_TRUE(OpenClipboard(nullptr));
    // The data outlives the closing of the clipboard, and the very same block comes back, not a
    // copy.
    HANDLE got = GetClipboardData(CF_TEXT);
    ASSERT_EQ(got, text);
    EXPECT_EQ(LocalSize(got), 4u);
    EXPECT_STREQ(static_cast<const char*>(got), "abc");
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr); // no conversion
    // Custom formats follow the rule of registered messages: ids from 0xC000, and names matched
    // without regard to case.
    const UINT custom = RegisterClipboardFormatW(u"Pelmora Grid");
    EXPECT_GE(custom, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormatW(u"pelmora grid"), custom);
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_EQ(LocalSize(text), 0u); // the clipboard freed it
    CloseClipboard();
    // LocalFree reports failure by returning the handle it was given, here one that was never
    // allocated.
    EXPECT_EQ(LocalFree(reinterpret_cast<HLOCAL>(0x10)), reinterpret_cast<HLOCAL>(0x10));
}

} // namespace
