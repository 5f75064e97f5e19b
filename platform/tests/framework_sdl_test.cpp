// The sample dialog and a command bar menu in the SDL2 window on an X
// server of the test's own: the stylus is the mouse in the window, and the
// window shows the menu and the dialog.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/backend/backend.h"
#include "platform/framework/framework.h"
#include "platform/testing/framework_driver.h"
#include "platform/testing/private_display.h"
#include "platform/tests/framework_test_support.h"
#include "platform/user/screen.h"
#include "platform/user/screen_layout.h"

using framework_test::FrameworkTest;

namespace {

// One test sends mouse events through SDL and follows them to a menu command and a modal dialog,
// reading pixels back from the window on the way. Each tap is pushed as an SDL event and then
// pumped, which lets the installed backend pass it on to the frame. Menus and dialogs hold up the
// code that opened them, so what to do inside them is queued as a script before the tap that opens
// them. The frame keeps the outcome in its fields, which the test reads after the tap returns.
constexpr int kScale = 2;
constexpr UINT kFindStar = 32805;
constexpr UINT kGrid = 32775;

// SDL numbers windows from 1, so 0 can stand for no window. The lowest live id below 64 is taken,
// which relies on the test having a single window.
Uint32 sdl_window_id()
{
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_GetWindowFromID(id) != nullptr)
            return id;
    return 0;
}

// A tap of the mouse on the SDL window at a screen point.
void sdl_tap(POINT screen)
{
    const Uint32 window = sdl_window_id();
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_NE(window, 0u);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = window;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        // Each screen pixel covers a kScale by kScale block of the window. Adding 1 stays inside
        // the block: screen x 10 covers window pixels 20 and 21, and the tap goes to 21.
        event.button.x = screen.x * kScale + 1;
        event.button.y = screen.y * kScale + 1;
        SDL_PushEvent(&event);
        platform::testing::pump_framework_messages();
    }
}

POINT centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class CLabelsDlg : public CDialog {
public:
    CLabelsDlg() : CDialog(framework_test::kSampleDialog) {}
    int m_labels = 1;
    // The exchange runs both ways: the initial 1 checks the box when the dialog opens, and OK
    // copies the box's state back into m_labels.
    void DoDataExchange(CDataExchange* dx) override { DDX_Check(dx, 1012, m_labels); }
};

class CSdlFrame : public CFrameWnd {
public:
    CCeCommandBar m_bar;
    CLabelsDlg m_dialog;
    int m_grid = 0;
    INT_PTR m_result = 0;

    int OnCreate(LPCREATESTRUCT create)
    {
        // The bar must exist before anything is inserted, and the menu bar goes in before the
        // tools, so its two popups are buttons 0 and 1. Returning -1 makes the creation of the
        // frame fail.
        if (CFrameWnd::OnCreate(create) == -1 || !m_bar.CreateEx(this) ||
            !m_bar.InsertMenuBar(framework_test::kMenuBar) || !m_bar.LoadToolBar(framework_test::kToolbar))
            return -1;
        return 0;
    }
    void OnGrid() { m_grid = !m_grid; }
    // DoModal returns only when the dialog has closed, so m_result is set after the dialog script
    // has run.
    void OnFindStar() { m_result = m_dialog.DoModal(); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSdlFrame, CFrameWnd)
ON_WM_CREATE()
ON_COMMAND(kGrid, &CSdlFrame::OnGrid)
ON_COMMAND(kFindStar, &CSdlFrame::OnFindStar)
END_MESSAGE_MAP()

TEST_F(FrameworkTest, SampleDialogAndMenuWorkInTheSdlWindow)
{
    // Declared before the backend, the display is destroyed after it. Without a usable X server
    // the test is skipped, not failed.
    platform::testing::PrivateDisplay display;
    if (!display.ok())
        GTEST_SKIP() << display.reason();
    std::string reason;
    auto backend = platform::backend::make_sdl_backend(kScale, &reason);
    ASSERT_NE(backend, nullptr) << reason;
    backend->install();

    // The frame is allocated with new and not deleted here, since a frame window deletes itself
    // when its window is destroyed.
    auto* frame = new CSdlFrame;
    ASSERT_TRUE(frame->CreateEx(0, AfxRegisterWndClass(0), u"Sky", WS_VISIBLE, 0, 26, 240, 268, nullptr, nullptr));
    platform::testing::pump_framework_messages();
    // Button rectangles are relative to the bar, so they are moved down by the bar's top edge to
    // become screen points.
    const auto bar_button = [&](int index) {
        RECT r = frame->m_bar.Buttons()[static_cast<std::size_t>(index)].rect;
        OffsetRect(&r, 0, platform::user::kMenuBarTop);
        return centre(r);
    };

    platform::testing::MenuScript menus;
    menus.expect([&](platform::testing::MenuDriver& menu) {
        const RECT grid = menu.item_rect(kGrid);
        platform::user::refresh_screen(); // as when the UI waits for the stylus
        const RECT& box = platform::user::shown_menu()->screenRect;
        EXPECT_EQ(backend->shown_pixel(box.left, grid.top + 5), RGB(0, 0, 0)); // the menu's border shows
        EXPECT_EQ(backend->shown_pixel(grid.right - 3, grid.top + 2), RGB(255, 255, 255));
        sdl_tap(centre(grid));
    });
    sdl_tap(bar_button(1)); // "View"
    EXPECT_EQ(frame->m_grid, 1);

    platform::testing::DialogScript dialogs;
    dialogs.expect(framework_test::kSampleDialog, [&](platform::testing::DialogDriver& d) {
        EXPECT_TRUE(d.checked(1012));
        // GetWindowRect gives screen coordinates, the kind that both shown_pixel and sdl_tap
        // expect.
        RECT ok{};
        GetWindowRect(d.control(IDOK), &ok);
        platform::user::refresh_screen();
        EXPECT_EQ(backend->shown_pixel(ok.left, ok.top + 5), RGB(0, 0, 0)); // the OK button's frame
        RECT labels{};
        GetWindowRect(d.control(1012), &labels);
        sdl_tap(POINT{labels.left + 6, (labels.top + labels.bottom) / 2});
        EXPECT_FALSE(d.checked(1012));
        sdl_tap(centre(ok));
    });
    menus.expect([&](platform::testing::MenuDriver& menu) { sdl_tap(centre(menu.item_rect(kFindStar))); });
    sdl_tap(bar_button(0)); // "Action", then "Find star" opens the dialog
    EXPECT_EQ(frame->m_result, IDOK);
    // The field started at 1, so 0 shows that the unchecked box was copied back on OK.
    EXPECT_EQ(frame->m_dialog.m_labels, 0);

    // The frame goes first, while the backend that shows it is still installed.
    frame->DestroyWindow();
    backend->uninstall();
}

} // namespace
