// Long lists on the small screen: a list box's scroll bar shows where the
// view is with a thumb that can be dragged, and a combo box's list opens in
// the work area beside its box, scrolling when it is longer than the room.
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/controls/control_messages.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/framework_driver.h"
#include "platform/testing/ui_driver.h"
#include "platform/tests/framework_test_support.h"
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

} // namespace
