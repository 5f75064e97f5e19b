// Long lists on the small screen: a list box's scroll bar shows where the
// view is with a thumb that can be dragged, and a combo box's list opens in
// the work area beside its box, scrolling when it is longer than the room.
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/controls/control_messages.h"
#include "platform/framework/cstring.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/framework_driver.h"
#include "platform/testing/ui_driver.h"
#include "platform/tests/framework_test_support.h"
#include "platform/user/input_delivery.h"
#include "platform/user/menu.h"
#include "platform/user/plain_style.h"
#include "platform/user/screen_layout.h"

using framework_test::FrameworkTest;
using platform::testing::screen_pixel;

namespace {

constexpr RECT kListOnScreen{20, 60, 120, 220}; // 10 rows of 16 pixels
constexpr int kBarX = kListOnScreen.right - 6;  // the middle of the scroll bar

class ListsTest : public FrameworkTest {
protected:
    ListsTest()
    {
        platform::framework::register_standard_controls();
        WNDCLASSW info{};
        info.lpfnWndProc = DefWindowProcW;
        info.lpszClassName = u"ListsTestParent";
        info.hbrBackground = CreateSolidBrush(RGB(255, 255, 255));
        RegisterClassW(&info);
        parent_ = CreateWindowExW(0, u"ListsTestParent", u"", WS_POPUP | WS_VISIBLE, 0, 26, 240, 268, nullptr, nullptr,
                                  nullptr, nullptr);
    }
    ~ListsTest() override { DestroyWindow(parent_); }

    HWND make_list(int items)
    {
        HWND list = CreateWindowExW(0, WC_LISTBOX, u"", WS_CHILD | WS_VISIBLE | LBS_NOTIFY, kListOnScreen.left,
                                    kListOnScreen.top - 26, kListOnScreen.right - kListOnScreen.left,
                                    kListOnScreen.bottom - kListOnScreen.top, parent_, nullptr, nullptr, nullptr);
        for (int i = 0; i < items; ++i) {
            const std::u16string text = u"Star " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        return list;
    }

    // The thumb's rows on the screen, from its grey fill down the bar's
    // middle: [top, bottom).
    std::pair<int, int> thumb_rows()
    {
        int top = -1;
        int bottom = -1;
        for (int y = kListOnScreen.top; y < kListOnScreen.bottom; ++y) {
            if (screen_pixel(kBarX, y) == platform::user::plain::kShadow) {
                if (top < 0)
                    top = y;
                bottom = y + 1;
            }
        }
        return {top - 1, bottom + 1}; // with its frame
    }

    HWND parent_ = nullptr;
};

TEST_F(ListsTest, TheThumbShowsWhereTheViewIsAndDraggingItScrolls)
{
    HWND list = make_list(300);
    // The track runs between the 12-pixel arrow boxes; 10 of 300 items
    // would give a 4-pixel thumb, so it is the smallest, 8.
    const int trackTop = kListOnScreen.top + 12;
    const int trackBottom = kListOnScreen.bottom - 12;
    auto [top, bottom] = thumb_rows();
    EXPECT_EQ(top, trackTop);
    EXPECT_EQ(bottom - top, 8);

    SendMessageW(list, LB_SETTOPINDEX, 145, 0); // half way
    std::tie(top, bottom) = thumb_rows();
    EXPECT_EQ(top, trackTop + (trackBottom - trackTop - 8) / 2);

    // Dragged to the track's end: the last page is in view.
    platform::testing::drag(POINT{kBarX, top + 4}, POINT{kBarX, kListOnScreen.bottom + 40});
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 290);
    std::tie(top, bottom) = thumb_rows();
    EXPECT_EQ(bottom, trackBottom);
    // Dragged back up, to a quarter of the way.
    platform::testing::drag(POINT{kBarX, top + 4}, POINT{kBarX, trackTop + (trackBottom - trackTop - 8) / 4 + 4});
    EXPECT_NEAR(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 72, 3);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR); // scrolling selects nothing

    // A tap on the track pages; the arrows step.
    const int first = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
    std::tie(top, bottom) = thumb_rows();
    platform::testing::tap(POINT{kBarX, bottom + 2});
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), first + 10);
    platform::testing::tap(POINT{kBarX, kListOnScreen.top + 4});
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), first + 9);
}

TEST_F(ListsTest, AShortListHasNoScrollBar)
{
    make_list(5);
    EXPECT_EQ(thumb_rows(), std::make_pair(-2, 0));
    EXPECT_EQ(screen_pixel(kBarX, kListOnScreen.top + 4), RGB(255, 255, 255));
}

class ComboListTest : public ListsTest {
protected:
    // A drop-down list of the 26 zones, its box at a height on the screen.
    HWND make_zones(int screenTop, int zones = 26)
    {
        HWND combo = CreateWindowExW(0, WC_COMBOBOX, u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 60, screenTop - 26,
                                     120, 18, parent_, nullptr, nullptr, nullptr);
        for (int hour = -12; hour < -12 + zones; ++hour) {
            CString text;
            text.Format(u"UTC%+d", hour);
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text)));
        }
        SendMessageW(combo, CB_SETCURSEL, 12, 0);
        platform::testing::pump_framework_messages();
        return combo;
    }
    static POINT centre(HWND window)
    {
        RECT r;
        GetWindowRect(window, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

TEST_F(ComboListTest, AListOpensInTheWorkAreaBesideItsBoxAndScrollsWhenLong)
{
    struct Case {
        int boxTop;
        int zones;
        bool below;   // else above
        bool scrolls; // longer than the room
    };
    const Case cases[] = {
        {40, 26, true, true},   // the Time dialog's zone list: below, too long for the room
        {250, 26, false, true}, // near the menu bar: above
        {250, 3, false, false}, // short, no room below: above, whole
        {60, 3, true, false},   // short: below, whole
    };
    for (const Case& c : cases) {
        HWND combo = make_zones(c.boxTop, c.zones);
        const int last = c.zones; // the last item's command
        platform::testing::MenuScript lists;
        lists.expect([&](platform::testing::MenuDriver& list) {
            const platform::user::ShownMenu& shown = *platform::user::shown_menu();
            const RECT& r = shown.screenRect;
            EXPECT_GE(r.top, platform::user::kTitleBarBottom) << c.boxTop;
            EXPECT_LE(r.bottom, platform::user::kMenuBarTop) << c.boxTop;
            if (c.below)
                EXPECT_EQ(r.top, c.boxTop + 18) << c.boxTop;
            else
                EXPECT_EQ(r.bottom, c.boxTop) << c.boxTop;
            EXPECT_EQ(!IsRectEmpty(&shown.lineDown), c.scrolls) << c.boxTop;
            EXPECT_GE(r.right - r.left, 120); // as wide as its box at least
            EXPECT_EQ((r.bottom - r.top - 2) % 20, 0) << "whole rows only";
            // The shell's bars stay in sight.
            EXPECT_EQ(screen_pixel(120, 5), RGB(0, 0, 132));
            EXPECT_EQ(screen_pixel(120, platform::user::kMenuBarTop + 5), RGB(214, 211, 206));
            list.choose(static_cast<UINT>(last)); // scrolled into view when it must be
        });
        platform::testing::framework_tap(centre(combo));
        EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), c.zones - 1) << c.boxTop;
        DestroyWindow(combo);
    }
}

TEST_F(ComboListTest, ABlindTapOnTheMenuBarOnlyClosesTheList)
{
    HWND combo = make_zones(40);
    platform::testing::MenuScript lists;
    lists.expect([](platform::testing::MenuDriver&) {
        platform::testing::framework_tap(POINT{200, platform::user::kMenuBarTop + 10});
    });
    platform::testing::framework_tap(centre(combo));
    EXPECT_EQ(platform::user::shown_menu(), nullptr);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 12); // still UTC+0
}

TEST_F(ComboListTest, TheListsThumbDragsLikeAListBoxs)
{
    HWND combo = make_zones(40);
    platform::testing::MenuScript lists;
    lists.expect([](platform::testing::MenuDriver& list) {
        const platform::user::ShownMenu& shown = *platform::user::shown_menu();
        const RECT up = shown.lineUp;
        const RECT down = shown.lineDown;
        const int x = (up.left + up.right) / 2;
        // The thumb starts at the track's top; dragged to its end, the
        // last zone comes into view.
        ASSERT_EQ(screen_pixel(x, up.bottom + 2), platform::user::plain::kShadow);
        platform::user::stylus_down(POINT{x, up.bottom + 2});
        platform::testing::pump_framework_messages();
        platform::user::stylus_move(POINT{x, down.bottom + 30});
        platform::testing::pump_framework_messages();
        platform::user::stylus_up(POINT{x, down.bottom + 30});
        platform::testing::pump_framework_messages();
        EXPECT_FALSE(IsRectEmpty(&shown.itemRects.back()));
        EXPECT_TRUE(IsRectEmpty(&shown.itemRects.front()));
        EXPECT_EQ(screen_pixel(x, down.top - 3), platform::user::plain::kShadow);
        list.choose(26);
    });
    platform::testing::framework_tap(centre(combo));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 25);
}

} // namespace
