// Windows with message maps, the frame and its command bar, update
// handlers, popup menus, the list controls and the up-down control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/framework.h"
#include "platform/testing/framework_driver.h"
#include "platform/tests/framework_test_support.h"
#include "platform/user/screen_layout.h"

using framework_test::FrameworkTest;
using platform::testing::framework_tap;
using platform::testing::MenuDriver;
using platform::testing::MenuScript;

namespace {

// Frames, menus, lists and a spin control are driven with taps, keys and sent messages, and the
// tests check what the handlers saw and in which order. The test frame writes to a log that its
// fixture owns and reaches through a global pointer, so log entries show the path from the window
// procedure to the message map. Menus run their own loop until they close, so scripts for them are
// queued beforehand and used up in the order the menus open.
constexpr UINT kGrid = 32775;
constexpr UINT kStars = 32811;
constexpr UINT kMore = 32832;
constexpr UINT kZoomOut = 32823;
constexpr UINT kZoomIn = 32822;
constexpr UINT kIdentify = 32824;
constexpr UINT kPing = WM_USER + 40;

// Set only while a WindowTest is alive. The test frame writes through it without a check, so that
// frame cannot be used under the plain fixture.
std::vector<std::string>* g_log = nullptr;
// Zero until a test registers the message; this must happen before the message is sent, as the id
// is chosen at run time.
UINT g_registered = 0;

class CTestFrame : public CFrameWnd {
public:
    explicit CTestFrame(bool* deleted = nullptr) : deleted_(deleted) {}
    ~CTestFrame() override
    {
        // The flag belongs to the caller and must outlive the frame. It is how a test learns that
        // the frame object is gone without touching it.
        if (deleted_ != nullptr)
            *deleted_ = true;
    }

    int m_grid = 0;
    CCeCommandBar m_bar;

    // The log entry is made before the base class looks in the message map, so "proc command"
    // comes ahead of whatever the handler logs. For WM_COMMAND the low word of wParam is the
    // command id.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            g_log->push_back("proc command " + std::to_string(LOWORD(wParam)));
        if (message == WM_INITMENUPOPUP)
            g_log->push_back("proc initmenupopup");
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }

    int OnCreate(LPCREATESTRUCT create)
    {
        if (CFrameWnd::OnCreate(create) == -1)
            return -1;
        g_log->push_back("create");
        // The order of these calls fixes the button indexes the tests use: 0 and 1 are the popups,
        // 2 is the 6-pixel gap, 3 and 4 are tools, 5 is the toolbar's separator and 6 is the last
        // tool.
        if (!m_bar.CreateEx(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_SIZE_FIXED, AFX_IDW_TOOLBAR) ||
            !m_bar.InsertMenuBar(framework_test::kMenuBar) || !m_bar.InsertSeparator(6) ||
            !m_bar.LoadToolBar(framework_test::kToolbar))
            return -1;
        return 0;
    }
    void OnGrid()
    {
        m_grid = !m_grid;
        g_log->push_back("grid");
    }
    // Runs each time the menu is about to open, so the check mark follows m_grid without OnGrid
    // having to touch the menu.
    void OnUpdateGrid(CCmdUI* state) { state->SetCheck(m_grid); }
    void OnUpdateStars(CCmdUI* state) { state->Enable(FALSE); }
    // One handler serves a range of commands, so it receives the id to tell them apart.
    void OnTool(UINT id) { g_log->push_back("tool " + std::to_string(id)); }
    // Adding 1 lets the test see that both the parameter and the result get through: 41 comes back
    // as 42.
    LRESULT OnPing(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam) + 1; }
    LRESULT OnRegistered(WPARAM, LPARAM) { return 77; }

private:
    bool* deleted_;

    DECLARE_MESSAGE_MAP()
};

// The range entry needs its lower id first: it runs from 32822 to 32824 and so takes in kZoomOut,
// 32823, which lies between the two names given.
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
ON_WM_CREATE()
ON_COMMAND(kGrid, &CTestFrame::OnGrid)
ON_UPDATE_COMMAND_UI(kGrid, &CTestFrame::OnUpdateGrid)
ON_UPDATE_COMMAND_UI(kStars, &CTestFrame::OnUpdateStars)
ON_COMMAND_RANGE(kZoomIn, kIdentify, &CTestFrame::OnTool)
ON_MESSAGE(kPing, &CTestFrame::OnPing)
ON_REGISTERED_MESSAGE(g_registered, &CTestFrame::OnRegistered)
END_MESSAGE_MAP()

class WindowTest : public FrameworkTest {
protected:
    // The log member is built before this body runs, and the destructor clears the pointer before
    // the log is destroyed. Frames must therefore be destroyed within the test body.
    WindowTest() { g_log = &log_; }
    ~WindowTest() override { g_log = nullptr; }

    // The frame deletes itself with its window, so callers end it with DestroyWindow or WM_CLOSE
    // and must not delete it. A failed creation is recorded but the pointer is still returned.
    CTestFrame* make_frame(bool* deleted = nullptr)
    {
        auto* frame = new CTestFrame(deleted);
        EXPECT_TRUE(
            frame->CreateEx(0, AfxRegisterWndClass(0), u"Frame", WS_VISIBLE, 0, 26, 240, 268, nullptr, nullptr));
        return frame;
    }
    // The middle of a command bar button on the screen.
    static POINT button_on_screen(const CCeCommandBar& bar, int index)
    {
        const RECT& r = bar.Buttons()[static_cast<std::size_t>(index)].rect;
        return POINT{(r.left + r.right) / 2, platform::user::kMenuBarTop + (r.top + r.bottom) / 2};
    }

    std::vector<std::string> log_;
};

TEST_F(WindowTest, WindowProcRunsBeforeTheMessageMapAndUnmappedMessagesGetTheDefault)
{
    // Registered before the frame is made, so that the map entry for g_registered has a real
    // message id to match.
    g_registered = RegisterWindowMessageW(u"FrameworkTestMessage");
    CTestFrame* frame = make_frame();
    EXPECT_EQ(log_, std::vector<std::string>{"create"});
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(kGrid, 0), 0);
    EXPECT_EQ(log_, (std::vector<std::string>{"create", "proc command 32775", "grid"}));
    EXPECT_EQ(frame->SendMessage(kPing, 41, 0), 42);
    EXPECT_EQ(frame->SendMessage(g_registered, 0, 0), 77);
    frame->SetWindowText(u"Renamed");
    CString text;
    frame->GetWindowText(text);
    EXPECT_EQ(text, u"Renamed"); // WM_SETTEXT had the default processing
    // The handle leads back to the very object that created the window, not to a temporary
    // wrapper.
    EXPECT_EQ(CWnd::FromHandle(frame->m_hWnd), frame);
    frame->DestroyWindow();
}

TEST_F(WindowTest, ClosingTheMainFrameDestroysItDeletesItAndEndsTheLoop)
{
    CWinApp app(u"Framework test");
    bool deleted = false;
    CTestFrame* frame = make_frame(&deleted);
    app.m_pMainWnd = frame;
    // The handle is copied because the frame object no longer exists when Run returns.
    HWND window = frame->m_hWnd;
    // Posting only queues the message, so the close is handled inside Run and has to end that loop
    // itself; if it did not, Run would not return.
    frame->PostMessage(WM_CLOSE);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST_F(WindowTest, UpdateHandlersSetTheMenuStateBeforeAMenuOpensFromTheCommandBar)
{
    CTestFrame* frame = make_frame();
    MenuScript menus;
    menus.expect([&](MenuDriver& menu) {
        EXPECT_FALSE(menu.item(kGrid).checked);
        EXPECT_TRUE(menu.item(kGrid).enabled);
        EXPECT_FALSE(menu.item(kStars).enabled); // its handler disabled it
        EXPECT_TRUE(menu.item(kStars).checked);  // as the template made it
        EXPECT_FALSE(menu.item(kMore).enabled);  // no handler: as the template made it
        EXPECT_EQ(menu.items().size(), 3u);
        // The menu opens upward from its button.
        const platform::user::ShownMenu* shown = platform::user::shown_menu();
        EXPECT_EQ(shown->screenRect.bottom, platform::user::kMenuBarTop);
        EXPECT_EQ(shown->screenRect.left, frame->m_bar.Buttons()[1].rect.left);
        menu.choose(kGrid);
    });
    // The second opening finds the item checked because the first choice set m_grid to 1 and the
    // update handler ran again.
    menus.expect([&](MenuDriver& menu) {
        EXPECT_TRUE(menu.item(kGrid).checked);
        menu.dismiss();
    });
    framework_tap(button_on_screen(frame->m_bar, 1)); // "View"
    EXPECT_EQ(frame->m_grid, 1);
    // The popup message comes before the command, which is the moment when the update handlers can
    // still change the items. The log is compared before the second tap adds to it.
    EXPECT_EQ(log_, (std::vector<std::string>{"create", "proc initmenupopup", "proc command 32775", "grid"}));
    framework_tap(button_on_screen(frame->m_bar, 1));
    EXPECT_EQ(frame->m_grid, 1); // dismissed: no command
    frame->DestroyWindow();
}

TEST_F(WindowTest, ToolButtonsSendTheirCommandsAndKeepThePressedState)
{
    CTestFrame* frame = make_frame();
    CCeCommandBar& bar = frame->m_bar;
    // "Action", "View", the 6-pixel gap, then 32823, 32822, a gap, 32824.
    ASSERT_EQ(bar.SendMessage(TB_BUTTONCOUNT), 7);
    EXPECT_EQ(bar.Buttons()[2].rect.right - bar.Buttons()[2].rect.left, 6);
    EXPECT_FALSE(bar.SendMessage(TB_ISBUTTONPRESSED, kIdentify));
    // The low word of lParam carries the new state, 1 for pressed. The message itself changes the
    // look only and sends no command.
    EXPECT_TRUE(bar.SendMessage(TB_PRESSBUTTON, kIdentify, MAKELONG(TRUE, 0)));
    EXPECT_TRUE(bar.SendMessage(TB_ISBUTTONPRESSED, kIdentify));
    EXPECT_FALSE(bar.SendMessage(TB_PRESSBUTTON, 999, MAKELONG(TRUE, 0))); // no such button

    framework_tap(button_on_screen(bar, 4));
    EXPECT_EQ(log_.back(), "tool 32822");
    framework_tap(button_on_screen(bar, 3)); // within the handler's range
    EXPECT_EQ(log_.back(), "tool 32823");

    // The pressed button is drawn sunken, the others flat on the bar.
    const POINT pressed = button_on_screen(bar, 6);
    const POINT flat = button_on_screen(bar, 4);
    // The point is 10 left of and 9 above the centre, outside a centred 16-pixel image, which
    // reaches 8 pixels each way. It shows the button's edge or the bar, not the picture.
    EXPECT_EQ(platform::testing::screen_pixel(pressed.x - 10, pressed.y - 9), RGB(128, 128, 128));
    EXPECT_EQ(platform::testing::screen_pixel(flat.x - 10, flat.y - 9), RGB(255, 255, 255));
    // Button 32822 is the second one of the toolbar, so it takes the second 16-pixel image, the
    // green one.
    EXPECT_EQ(platform::testing::screen_pixel(flat.x, flat.y), RGB(0, 255, 0)); // its image
    frame->DestroyWindow();
}

TEST_F(WindowTest, PopupMenusReturnTheChosenCommandOrNothing)
{
    CTestFrame* frame = make_frame();
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, 1, u"First");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING | MF_GRAYED, 2, u"Grayed");
    popup.AppendMenu(MF_STRING | MF_CHECKED, 3, u"Checked");
    // Three scripts are queued for the first three calls below. The fourth call passes no menu, so
    // nothing opens and it needs no script.
    MenuScript menus;
    menus.expect([](MenuDriver& menu) {
        const auto items = menu.items();
        ASSERT_EQ(items.size(), 4u);
        EXPECT_TRUE(items[1].separator);
        EXPECT_FALSE(items[2].enabled);
        EXPECT_TRUE(items[3].checked);
        menu.choose(3);
    });
    menus.expect([](MenuDriver& menu) {
        menu.choose(2); // grayed: the tap chooses nothing
        // A tap on a grayed item leaves the menu open, so the script has to dismiss it for the
        // call to return.
        EXPECT_NE(platform::user::shown_menu(), nullptr);
        menu.dismiss();
    });
    menus.expect([](MenuDriver&) { platform::testing::framework_press_key(VK_ESCAPE); });
    // With TPM_RETURNCMD the chosen id is the return value, and 0 means that nothing was chosen.
    EXPECT_EQ(TrackPopupMenuEx(popup, TPM_RETURNCMD, 100, 100, frame->m_hWnd, nullptr), 3);
    EXPECT_EQ(TrackPopupMenuEx(popup, TPM_RETURNCMD, 100, 100, frame->m_hWnd, nullptr), 0);
    EXPECT_EQ(TrackPopupMenuEx(popup, TPM_RETURNCMD, 100, 100, frame->m_hWnd, nullptr), 0);
    EXPECT_EQ(TrackPopupMenuEx(nullptr, TPM_RETURNCMD, 100, 100, frame->m_hWnd, nullptr), 0);
    frame->DestroyWindow();
}

TEST_F(FrameworkTest, ALongMenuStillFitsOnTheScreen)
{
    CMenu zones;
    ASSERT_TRUE(zones.CreatePopupMenu());
    for (int hour = -12; hour <= 13; ++hour) {
        CString text;
        text.Format(u"UTC%+02d", hour);
        // Ids run from -12 + 13 = 1 to 13 + 13 = 26. Starting at 1 keeps 0 free for the answer
        // that nothing was chosen.
        zones.AppendMenu(MF_STRING, static_cast<UINT_PTR>(hour + 13), text);
    }
    MenuScript menus;
    menus.expect([](MenuDriver& menu) {
        const platform::user::ShownMenu* shown = platform::user::shown_menu();
        ASSERT_EQ(shown->itemRects.size(), 26u);
        EXPECT_GE(shown->screenRect.top, 0);
        EXPECT_LE(shown->screenRect.bottom, platform::user::kScreenHeight);
        EXPECT_GE(shown->itemRects[0].bottom - shown->itemRects[0].top, 12);
        menu.choose(26); // the last one, UTC+13, is reachable
    });
    // In one column, 26 rows of 12 pixels take 312, so a menu hung from y = 100 would reach 412.
    // It has to be moved or laid out differently to stay within the screen.
    EXPECT_EQ(TrackPopupMenuEx(zones, TPM_RETURNCMD | TPM_TOPALIGN, 60, 100, nullptr, nullptr), 26);
}

TEST_F(FrameworkTest, ListAndComboItemsKeepTheirDataInSortedAndUnsortedOrder)
{
    // List and combo boxes do the same jobs under different message numbers, so each row carries
    // its own set and one loop body checks them all.
    struct Case {
        const char16_t* className;
        DWORD style;
        bool sorted;
        UINT add, count, text, getData, setData, setSel, getSel;
    };
    const Case cases[] = {
        {WC_LISTBOX, LBS_SORT, true, LB_ADDSTRING, LB_GETCOUNT, LB_GETTEXT, LB_GETITEMDATA, LB_SETITEMDATA,
         LB_SETCURSEL, LB_GETCURSEL},
        {WC_LISTBOX, 0, false, LB_ADDSTRING, LB_GETCOUNT, LB_GETTEXT, LB_GETITEMDATA, LB_SETITEMDATA, LB_SETCURSEL,
         LB_GETCURSEL},
        {WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_SORT, true, CB_ADDSTRING, CB_GETCOUNT, CB_GETLBTEXT, CB_GETITEMDATA,
         CB_SETITEMDATA, CB_SETCURSEL, CB_GETCURSEL},
        {WC_COMBOBOX, CBS_DROPDOWNLIST, false, CB_ADDSTRING, CB_GETCOUNT, CB_GETLBTEXT, CB_GETITEMDATA, CB_SETITEMDATA,
         CB_SETCURSEL, CB_GETCURSEL},
    };
    // The window classes must be registered before CreateWindowExW can find them by name.
    platform::framework::register_standard_controls();
    for (const Case& c : cases) {
        const bool sorted = c.sorted;
        HWND control = CreateWindowExW(0, c.className, u"", WS_POPUP | WS_VISIBLE | c.style, 0, 30, 100, 60, nullptr,
                                       nullptr, nullptr, nullptr);
        ASSERT_NE(control, nullptr);
        const char16_t* names[] = {u"vega", u"Altair", u"Deneb", u"altair"};
        for (int i = 0; i < 4; ++i) {
            const LRESULT at = SendMessageW(control, c.add, 0, reinterpret_cast<LPARAM>(names[i]));
            // The data is set at once, through the index the add returned, because later sorted
            // inserts move items. In the sorted case "vega" goes in at 0 with 100, then "Altair"
            // at 0 with 101 pushes it to 1, and its data has to move along.
            SendMessageW(control, c.setData, static_cast<WPARAM>(at), 100 + i);
        }
        EXPECT_EQ(SendMessageW(control, c.count, 0, 0), 4);
        // Sorted without regard to case, equal texts in the order added.
        const std::vector<std::u16string> expected =
            sorted ? std::vector<std::u16string>{u"Altair", u"altair", u"Deneb", u"vega"}
                   : std::vector<std::u16string>{u"vega", u"Altair", u"Deneb", u"altair"};
        const std::vector<LRESULT> data =
            sorted ? std::vector<LRESULT>{101, 103, 102, 100} : std::vector<LRESULT>{100, 101, 102, 103};
        for (int i = 0; i < 4; ++i) {
            WCHAR text[32] = {};
            SendMessageW(control, c.text, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            EXPECT_EQ(std::u16string(text), expected[static_cast<std::size_t>(i)]);
            EXPECT_EQ(SendMessageW(control, c.getData, static_cast<WPARAM>(i), 0), data[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(SendMessageW(control, c.getSel, 0, 0), -1);
        EXPECT_EQ(SendMessageW(control, c.setSel, 2, 0), 2);
        EXPECT_EQ(SendMessageW(control, c.getSel, 0, 0), 2);
        // An index out of range reports an error and also clears the selection, as the next line
        // checks. LB_ERR and CB_ERR are both -1, so one constant serves both controls.
        EXPECT_EQ(SendMessageW(control, c.setSel, 9, 0), LB_ERR);
        EXPECT_EQ(SendMessageW(control, c.getSel, 0, 0), -1);
        EXPECT_EQ(SendMessageW(control, c.getData, 9, 0), LB_ERR);
        DestroyWindow(control);
    }
}

class CSpinParent : public CWnd {
public:
    // A value other than 0 is passed back as the notification's result and refuses the step.
    int m_refuse = 0;
    std::vector<std::pair<int, int>> m_steps;
    void OnDelta(NMHDR* header, LRESULT* result)
    {
        // NMUPDOWN begins with an NMHDR, so the header pointer can be cast to the full structure.
        // At this time iPos is still the position before the step.
        const auto* change = reinterpret_cast<NMUPDOWN*>(header);
        m_steps.emplace_back(change->iPos, change->iDelta);
        *result = m_refuse;
    }
    DECLARE_MESSAGE_MAP()
};

// The 7 must equal the child id given to the spin control, or its notifications do not reach
// OnDelta.
BEGIN_MESSAGE_MAP(CSpinParent, CWnd)
ON_NOTIFY(UDN_DELTAPOS, 7, &CSpinParent::OnDelta)
END_MESSAGE_MAP()

TEST_F(FrameworkTest, UpDownAsksItsParentBeforeEachStepAndStaysInItsRange)
{
    CSpinParent parent;
    ASSERT_TRUE(
        parent.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 26, 240, 268, nullptr, nullptr));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.CreateEx(0, UPDOWN_CLASS, u"", WS_CHILD | WS_VISIBLE, RECT{100, 100, 116, 124}, &parent, 7));
    spin.SetRange(0, 2);
    spin.SetPos(1);
    // The control is 24 pixels high from y = 100, so its halves meet at 112: 104 falls in the
    // upper one and 120 in the lower. The parent's top, 26, is added to get screen points.
    const POINT up{108, 26 + 104};
    const POINT down{108, 26 + 120};
    framework_tap(up);
    framework_tap(up); // at the top already: the step is asked, the position stays
    EXPECT_EQ(spin.GetPos(), 2);
    parent.m_refuse = 1;
    framework_tap(down);
    EXPECT_EQ(spin.GetPos(), 2); // refused
    parent.m_refuse = 0;
    framework_tap(down);
    EXPECT_EQ(spin.GetPos(), 1);
    // Every request is recorded with its starting position, even those without effect: up from 1,
    // up at the limit 2, down from 2 refused, down from 2 accepted.
    EXPECT_EQ(parent.m_steps, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {2, -1}, {2, -1}}));
    // SetPos returns the position it replaces, here 1, not the new one.
    EXPECT_EQ(spin.SetPos(9), 1);
    EXPECT_EQ(spin.GetPos(), 2); // clamped to the range
}

} // namespace
