// The shell's menu bars: SHCreateMenuBar and its refusals, the toolbar
// messages, drop-down buttons and their popups, button images, the bar of
// the active window in place of the frame's command bar, and the
// density and platform-type switches of the tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/framework.h"
#include "platform/framework/shell_menu_bar.h"
#include "platform/testing/device_kind.h"
#include "platform/testing/framework_driver.h"
#include "platform/tests/framework_test_support.h"
#include "platform/tests/user_test_support.h"
#include "platform/user/menu_bars.h"
#include "platform/user/screen_layout.h"
#include "platform/user/system_parameters.h"
#include "platform/user/windowing_reset.h"

using platform::framework::MenuBarButton;
using platform::framework::menu_bar_buttons;
using platform::testing::MenuDriver;
using platform::testing::MenuScript;
using platform::user::kMenuBarTop;
using user_test::Recorder;

namespace {

// Ids of the two toolbars that resources_with_menu_bars adds to the sample script: 1121 starts
// with two buttons, 121 with one, and both name bitmap 141 for their pictures.
constexpr UINT kSoftKeyBar = 1121;
constexpr UINT kToolBar = 121;
constexpr UINT kImages = 141; // four 16 x 16 images: red, green, blue, yellow

// Parses the shared sample script with two toolbars appended. Whatever file the script names, the
// callback answers with the same bitmap bytes. A parse error fails the test with the parser's
// text, but the table is returned all the same, since EXPECT does not stop the run.
std::shared_ptr<const platform::framework::ResourceTable> resources_with_menu_bars()
{
    const std::string script = std::string(framework_test::sample_script()) + R"(
toolbar 121 bitmap 141 size 16 16
  button 40010
end
toolbar 1121 bitmap 141 size 16 16
  button 40000
  button 40001
end
)";
    auto table = std::make_shared<platform::framework::ResourceTable>();
    std::string error;
    EXPECT_TRUE(platform::framework::parse_resource_script(
        script,
        [](const std::string&) -> std::optional<std::vector<std::uint8_t>> {
            return framework_test::tool_images_bmp();
        },
        *table, error))
        << error;
    return table;
}

// The record is zeroed first, so hwndMB is null until SHCreateMenuBar writes it. The size is a
// literal because sizeof would grow with 64-bit handles, while nine fields of four bytes make 36.
SHMENUBARINFO bar_info(HWND parent, UINT toolbar)
{
    SHMENUBARINFO info{};
    info.cbSize = 36; // as the library sizes it
    info.hwndParent = parent;
    info.nToolBarId = toolbar;
    info.hInstRes = AfxGetResourceHandle();
    return info;
}

// The popup travels in dwData and the text as a pointer in iString. Buttons are enabled and
// without an image unless the caller says otherwise; a state of 0 makes a disabled one.
TBBUTTON button(int command, BYTE style, const char16_t* text = nullptr, BYTE state = TBSTATE_ENABLED,
                HMENU popup = nullptr, int image = I_IMAGENONE)
{
    TBBUTTON record{};
    record.iBitmap = image;
    record.idCommand = command;
    record.fsState = state;
    record.fsStyle = style;
    record.dwData = reinterpret_cast<DWORD_PTR>(popup);
    record.iString = reinterpret_cast<INT_PTR>(text);
    return record;
}

// Only the horizontal extent comes from the button; the height is fixed at 13 pixels below the top
// of the bar. A button from 10 to 40 is tapped at x = 25.
POINT on_screen(const MenuBarButton& b) { return POINT{(b.rect.left + b.rect.right) / 2, kMenuBarTop + 13}; }

// Members are built in order of declaration, so the session exists before the resources are
// swapped and the form is made, and it is the last to go.
class ShellMenuBarTest : public ::testing::Test {
protected:
    ShellMenuBarTest() : previous_(platform::framework::install_resources(resources_with_menu_bars()))
    {
        // The recorder is attached before the window exists, so that messages sent during its
        // creation already have a log to go to.
        user_test::current_recorder() = &recorder;
        user_test::register_recording_class(u"Form");
        form = user_test::make_window(u"Form", WS_POPUP | WS_VISIBLE, RECT{0, 26, 240, 294}, nullptr, u"Form");
        platform::testing::pump_messages();
    }
    ~ShellMenuBarTest() override
    {
        // Detach before the members are destroyed: the recorder is one of them, and the global
        // pointer would outlive it.
        user_test::current_recorder() = nullptr;
        platform::framework::install_resources(previous_);
    }

    // Returns the handle that SHCreateMenuBar wrote into the record. A refusal is recorded as a
    // failure without stopping the test, and the handle is then null.
    HWND make_bar(HWND parent, UINT toolbar = kToolBar)
    {
        SHMENUBARINFO info = bar_info(parent, toolbar);
        EXPECT_TRUE(SHCreateMenuBar(&info));
        return info.hwndMB;
    }
    // Deletes index 0 as often as there were buttons at the start. The rest move down after each
    // deletion, so the index stays valid until the bar is empty.
    static void clear(HWND bar)
    {
        for (LRESULT n = SendMessageW(bar, TB_BUTTONCOUNT, 0, 0); n > 0; --n)
            EXPECT_TRUE(SendMessageW(bar, TB_DELETEBUTTON, 0, 0));
    }
    // The record is taken by value, which gives the message an address that stays valid until
    // SendMessageW returns.
    static void insert(HWND bar, int at, TBBUTTON record)
    {
        EXPECT_TRUE(SendMessageW(bar, TB_INSERTBUTTON, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&record)));
    }
    // Lists what the form received of one message, in order of arrival. WM_COMMAND has its id in
    // the low word of wParam; for WM_INITMENUPOPUP wParam is the popup, and the button's command
    // is in the low word of lParam.
    std::vector<int> commands_received(UINT message = WM_COMMAND) const
    {
        std::vector<int> result;
        for (const user_test::Received& r : recorder.log)
            if (r.window == form && r.message == message)
                result.push_back(message == WM_COMMAND ? LOWORD(r.wParam) : LOWORD(r.lParam));
        return result;
    }

    platform::testing::UiSession session;
    Recorder recorder;
    HWND form = nullptr;

private:
    // The table that was installed before the fixture's own; the destructor puts it back for the
    // tests that follow.
    std::shared_ptr<const platform::framework::ResourceTable> previous_;
};

// Each case spoils one thing in an otherwise good record, so the error code tells which check
// refused it.
TEST_F(ShellMenuBarTest, RefusesAMissingToolbarResourceASmallRecordAndADeadParent)
{
    HWND dead = user_test::make_window(u"Form", WS_POPUP, RECT{0, 26, 10, 36});
    DestroyWindow(dead);
    struct Case {
        const char* what;
        SHMENUBARINFO info;
        DWORD error;
    } cases[] = {
        {"toolbar 117 is not in the module", bar_info(form, 117), ERROR_RESOURCE_NAME_NOT_FOUND},
        {"record too small",
         [&] {
             auto i = bar_info(form, kToolBar);
             i.cbSize = 20;
             return i;
         }(),
         ERROR_INVALID_PARAMETER},
        {"dead parent", bar_info(dead, kToolBar), ERROR_INVALID_WINDOW_HANDLE},
    };
    for (Case& c : cases) {
        c.info.hwndMB = form; // stale: cleared on failure
        // Zeroed so that the code read below can only come from this call.
        SetLastError(0);
        EXPECT_FALSE(SHCreateMenuBar(&c.info)) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
        // With a size of 20 the record ends before hwndMB, so the call has no business writing
        // there and the stale value is not checked.
        if (c.error != ERROR_INVALID_PARAMETER) {
            EXPECT_EQ(c.info.hwndMB, nullptr) << c.what;
        }
    }
    // The form was the parent in two of the refused calls, and still no bar is shown for it.
    EXPECT_EQ(platform::user::shown_menu_bar_window(), nullptr);
    EXPECT_FALSE(SHCreateMenuBar(nullptr));
}

TEST_F(ShellMenuBarTest, StartsFromTheResourceAndTakesTheToolbarMessages)
{
    HWND bar = make_bar(form, kSoftKeyBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetParent(bar), form);
    EXPECT_EQ(platform::user::shown_menu_bar_window(), form);
    ASSERT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 2);
    EXPECT_EQ(menu_bar_buttons(bar)[1].command, 40001);

    // The soft keys' reset: text, state and command.
    WCHAR empty[] = u"";
    // The mask picks the fields that count, so the zeros for image, style and width are not
    // applied. The size is again the one of four-byte pointers, 32.
    TBBUTTONINFOW info{32, TBIF_TEXT | TBIF_STATE | TBIF_COMMAND, 40000, 0, 0x10, 0, 0, 0, empty, 0};
    EXPECT_TRUE(SendMessageW(bar, TB_SETBUTTONINFO, 40000, reinterpret_cast<LPARAM>(&info)));
    // Exactly the new value: the message replaces the state and mixes in nothing of the old one.
    EXPECT_EQ(menu_bar_buttons(bar)[0].state, 0x10);
    // A command that no button has is refused, and so is a known command with a record that is too
    // small.
    EXPECT_FALSE(SendMessageW(bar, TB_SETBUTTONINFO, 999, reinterpret_cast<LPARAM>(&info)));
    info.cbSize = 20;
    EXPECT_FALSE(SendMessageW(bar, TB_SETBUTTONINFO, 40001, reinterpret_cast<LPARAM>(&info)));

    clear(bar);
    EXPECT_FALSE(SendMessageW(bar, TB_DELETEBUTTON, 0, 0));
    // The order of insertion differs from the final order. After three calls the bar holds 100,
    // separator, 101; the last insertion at 1 pushes the separator and 101 along, which gives 100,
    // 102, separator, 101.
    insert(bar, 0, button(100, TBSTYLE_AUTOSIZE, u"Go"));
    insert(bar, 1, button(0, TBSTYLE_SEP));
    insert(bar, 99, button(101, TBSTYLE_AUTOSIZE, u"Off", 0)); // beyond the end: appended
    insert(bar, 1, button(102, TBSTYLE_BUTTON, u"Hidden text"));
    // A null record is refused and adds nothing, as the count of four below confirms.
    EXPECT_FALSE(SendMessageW(bar, TB_INSERTBUTTON, 0, 0));
    const std::vector<MenuBarButton> buttons = menu_bar_buttons(bar);
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(buttons[0].text, u"Go");
    EXPECT_EQ(buttons[1].command, 102);
    EXPECT_EQ(buttons[2].style, TBSTYLE_SEP);
    EXPECT_EQ(buttons[3].command, 101);
    // Buttons lie edge to edge, with no gap in which a tap would be lost.
    for (std::size_t i = 1; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i].rect.left, buttons[i - 1].rect.right);
    EXPECT_EQ(buttons[2].rect.right - buttons[2].rect.left, 6);

    // Emptied so that front() below is the first message caused by the taps.
    recorder.log.clear();
    for (const MenuBarButton& b : buttons)
        platform::testing::tap(on_screen(b));
    // The disabled button and the separator send nothing.
    EXPECT_EQ(commands_received(), (std::vector<int>{100, 102}));
    // The command names the bar as its sender.
    EXPECT_EQ(recorder.log.front().lParam, reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(recorder.count(form, WM_LBUTTONDOWN), 0); // the bar is the shell's
}

// The tap first sends WM_INITMENUPOPUP to the owner, whose handler runs before the popup is shown;
// only then do the script's steps see the menu, and a chosen item arrives as WM_COMMAND.
TEST_F(ShellMenuBarTest, ADropDownButtonTellsItsOwnerItsCommandThenOpensItsPopupUpward)
{
    HWND bar = make_bar(form);
    clear(bar);
    HMENU popup = CreatePopupMenu();
    insert(bar, 0, button(100, TBSTYLE_AUTOSIZE, u"Plain"));
    insert(
        bar, 1,
        button(101, TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE | TBSTYLE_NO_DROPDOWN_ARROW, u"Menu", TBSTATE_ENABLED, popup));
    // The owner fills the popup as it opens.
    recorder.handlers[WM_INITMENUPOPUP] = [](HWND, WPARAM wParam, LPARAM) -> LRESULT {
        HMENU menu = reinterpret_cast<HMENU>(wParam);
        // Deletes the first item until there is none. Without this the second tap would append the
        // two items again and the menu would hold four.
        while (DeleteMenu(menu, 0, MF_BYPOSITION)) {
        }
        AppendMenuW(menu, MF_STRING, 102, u"Chosen");
        AppendMenuW(menu, MF_STRING | MF_GRAYED | MF_CHECKED, 103, u"Grayed\tHint");
        return 0;
    };
    // A copy of the button, so its place can still be tapped and compared whatever happens to the
    // bar later.
    const MenuBarButton dropDown = menu_bar_buttons(bar)[1];
    MenuScript menus;
    // Steps are queued here and used up one per shown menu: the first tap meets the step that
    // chooses 102, the second tap the one that dismisses.
    menus.expect([&](MenuDriver& menu) {
        EXPECT_EQ(menu.items().size(), 2u);
        EXPECT_FALSE(menu.item(103).enabled);
        EXPECT_TRUE(menu.item(103).checked);
        const platform::user::ShownMenu* shown = platform::user::shown_menu();
        // The popup's lower edge sits on the top of the bar and its left edge on the button's, so
        // it opens upward from the button.
        EXPECT_EQ(shown->screenRect.bottom, kMenuBarTop);
        EXPECT_EQ(shown->screenRect.left, dropDown.rect.left);
        menu.choose(102);
    });
    menus.expect([&](MenuDriver& menu) { menu.dismiss(); });
    recorder.log.clear();
    platform::testing::tap(on_screen(dropDown));
    EXPECT_EQ(commands_received(WM_INITMENUPOPUP), std::vector<int>{101}); // once, with the button's command
    // The first message in the log is the one about the popup, so the owner hears of it before any
    // command.
    EXPECT_EQ(recorder.log.front().wParam, reinterpret_cast<WPARAM>(popup));
    EXPECT_EQ(commands_received(), std::vector<int>{102});
    platform::testing::tap(on_screen(dropDown)); // dismissed: no command
    // The log was not cleared in between, so this is still the single command of the first tap.
    EXPECT_EQ(commands_received(), std::vector<int>{102});
    EXPECT_EQ(menus.pending(), 0u);

    // An owner that rebuilds its bar while the popup is about to open
    // (destroying the popup) gets no menu, and the bar stays usable.
    recorder.handlers[WM_INITMENUPOPUP] = [&](HWND, WPARAM wParam, LPARAM) -> LRESULT {
        // Removes the very button that is being opened, then its popup. The one plain button
        // inserted afterwards is what the count below finds.
        clear(bar);
        DestroyMenu(reinterpret_cast<HMENU>(wParam));
        insert(bar, 0, button(100, TBSTYLE_AUTOSIZE, u"Plain"));
        return 0;
    };
    platform::testing::tap(on_screen(dropDown));
    EXPECT_EQ(platform::user::shown_menu(), nullptr);
    EXPECT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 1);
}

TEST_F(ShellMenuBarTest, APopupDestroyedWhileItShowsIsDismissed)
{
    // As an owner rebuilding its bar from a timer while a popup is open.
    HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING, 1, u"First");
    MenuScript menus;
    // The step runs while TrackPopupMenuEx is still waiting for a choice, so the menu loses its
    // handle in the middle of the call.
    menus.expect([&](MenuDriver&) {
        EXPECT_TRUE(DestroyMenu(popup));
        EXPECT_FALSE(IsMenu(popup));
        EXPECT_FALSE(DestroyMenu(popup));
        platform::testing::pump_messages(); // the shown menu paints on
    });
    // With TPM_RETURNCMD the result is the chosen command, and 0 means that none was chosen.
    EXPECT_EQ(TrackPopupMenuEx(popup, TPM_RETURNCMD, 100, 100, form, nullptr), 0);
    EXPECT_EQ(platform::user::shown_menu(), nullptr);
    EXPECT_EQ(menus.pending(), 0u);
}

TEST_F(ShellMenuBarTest, ButtonImagesComeFromTheBitmapsAddedToTheBar)
{
    HWND bar = make_bar(form);
    clear(bar);
    // The result is the index of the first image added: the first four become 0 to 3, the next
    // four 4 to 7, even though the bitmap is the same.
    EXPECT_EQ(CommandBar_AddBitmap(bar, AfxGetResourceHandle(), kImages, 4, 16, 16), 0);
    EXPECT_EQ(CommandBar_AddBitmap(bar, AfxGetResourceHandle(), kImages, 4, 16, 16), 4);
    EXPECT_EQ(CommandBar_AddBitmap(bar, AfxGetResourceHandle(), 115, 4, 16, 16), -1);      // no such bitmap
    EXPECT_EQ(CommandBar_AddBitmap(form, AfxGetResourceHandle(), kImages, 4, 16, 16), -1); // no bar
    insert(bar, 0, button(100, TBSTYLE_BUTTON, nullptr, TBSTATE_ENABLED, nullptr, 1));
    // Image 6 is the third of the second batch (6 - 4 = 2), hence blue; image 1 is the second of
    // the first batch, hence green.
    insert(bar, 1, button(101, TBSTYLE_BUTTON, nullptr, TBSTATE_ENABLED, nullptr, 6));
    insert(bar, 2, button(102, TBSTYLE_BUTTON, nullptr, TBSTATE_ENABLED, nullptr, 8)); // beyond: none
    const std::vector<MenuBarButton> buttons = menu_bar_buttons(bar);
    EXPECT_EQ(platform::testing::screen_pixel(on_screen(buttons[0]).x, on_screen(buttons[0]).y), RGB(0, 255, 0));
    EXPECT_EQ(platform::testing::screen_pixel(on_screen(buttons[1]).x, on_screen(buttons[1]).y), RGB(0, 0, 255));
    // Index 8 is one past the last image, so the middle of the button shows plain white.
    EXPECT_EQ(platform::testing::screen_pixel(on_screen(buttons[2]).x, on_screen(buttons[2]).y), RGB(255, 255, 255));
}

TEST_F(ShellMenuBarTest, TheActiveWindowsBarShowsAndTheFramesCommandBarComesBack)
{
    // No delete follows, because an MFC frame deletes itself once its window is destroyed, which
    // happens in the last line of the test.
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->CreateEx(0, AfxRegisterWndClass(0), u"Frame", WS_VISIBLE, 0, 26, 240, 268, nullptr, nullptr));
    CCeCommandBar commandBar;
    ASSERT_TRUE(commandBar.CreateEx(frame));
    ASSERT_TRUE(commandBar.InsertMenuBar(framework_test::kMenuBar));
    // One point for both bars: it lies on the first button of the owned window's bar and on the
    // first menu of the frame's command bar, so the result of a tap tells which one is showing.
    const POINT firstPlace{10, kMenuBarTop + 13};

    HWND owned = user_test::make_window(u"Form", WS_POPUP | WS_VISIBLE, RECT{0, 26, 240, 294}, frame->m_hWnd);
    platform::testing::pump_messages();
    EXPECT_EQ(GetActiveWindow(), owned);
    EXPECT_EQ(platform::user::shown_menu_bar_window(), frame->m_hWnd); // a window without a bar: its owner's

    HWND bar = make_bar(owned);
    clear(bar);
    insert(bar, 0, button(100, TBSTYLE_AUTOSIZE, u"Owned"));
    EXPECT_EQ(platform::user::shown_menu_bar_window(), owned);
    recorder.log.clear();
    platform::testing::tap(firstPlace);
    ASSERT_EQ(recorder.count(owned, WM_COMMAND), 1); // the owned window's button, not the frame's menu

    // Hidden, the bar takes no taps.
    ShowWindow(bar, SW_HIDE);
    platform::testing::tap(firstPlace);
    // Still the one command from before the bar was hidden.
    EXPECT_EQ(recorder.count(owned, WM_COMMAND), 1);
    ShowWindow(bar, SW_SHOW);

    // Gone with its window: the frame's bar is back, and its menus open.
    DestroyWindow(owned);
    platform::testing::pump_messages();
    EXPECT_EQ(platform::user::shown_menu_bar_window(), frame->m_hWnd);
    MenuScript menus;
    menus.expect([](MenuDriver& menu) {
        EXPECT_EQ(menu.items().size(), 3u); // "Action"
        menu.dismiss();
    });
    // The same point now opens the frame's first menu, and the queued step checks its items.
    platform::testing::framework_tap(firstPlace);
    EXPECT_EQ(menus.pending(), 0u);
    frame->DestroyWindow();
}

TEST_F(ShellMenuBarTest, TestsMayMakeTheScreenDenserAndThePlatformASmartphone)
{
    // Asks for the platform name afresh at each call. The size passed is in bytes, 32 for 16
    // characters, and the zeroed buffer keeps the string terminated.
    auto platform_type = [] {
        WCHAR name[16] = {};
        EXPECT_TRUE(SystemParametersInfoW(SPI_GETPLATFORMTYPE, sizeof(name), name, 0));
        return std::u16string(name);
    };
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    EXPECT_EQ(platform_type(), u"PocketPC");
    platform::testing::set_screen_dpi(192);
    platform::testing::set_smartphone(true);
    // The screen context was obtained before the switch, so the new density also shows through
    // contexts already held.
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 192);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 192);
    EXPECT_EQ(platform_type(), u"SmartPhone");
    // Four characters are 8 bytes, while "SmartPhone" with its terminator needs 22.
    WCHAR small[4];
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETPLATFORMTYPE, sizeof(small), small, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    ReleaseDC(nullptr, screen);

    // Both switches fall back to their defaults here, so a test that sets them does not affect the
    // next one.
    platform::user::reset_windowing(); // as every test's session does
    screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    EXPECT_EQ(platform_type(), u"PocketPC");
    ReleaseDC(nullptr, screen);
}

} // namespace
