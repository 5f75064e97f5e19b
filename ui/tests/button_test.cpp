// Skinned buttons and frames on a form, driven with the stylus and keys:
// their looks, clicks, latching, transparent pixels, the frame's text and
// size, and the window parts that buttons stand for.
#include "ui/control_button.h"
#include "ui/control_button_impl.h"
#include "ui/control_frame.h"
#include "ui/control_menu_main.h"
#include "ui/form_window.h"
#include "ui/menu_manager_pocket.h"
#include "ui/menu_provider.h"
#include "ui/menu_provider_list.h"
#include "ui/private_messages.h"
#include "ui/tests/ui_test_support.h"

#include "skin/properties.h"
#include "skin/tests/skin_test_files.h"
#include "skin/tests/test_bmp.h"

#include "runtime/tests/log_test_support.h"

#include "platform/framework/resources.h"
#include "platform/framework/shell_menu_bar.h"
#include "platform/testing/device_kind.h"
#include "platform/testing/ui_driver.h"
#include "platform/tests/framework_test_support.h"
#include "platform/user/input.h"
#include "platform/user/screen_layout.h"
#include "platform/user/shell.h"
#include "platform/user/windows.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// This is a raw string, so backslashes reach the skin compiler as written. Grown has one before
// its n and Bottom has two, and the tests expect two lines from both. Bottom and Flush differ only
// in position and in Bottom's inset of 7, which makes their lowest text rows comparable.
const char* const skin_text = R"(skin Buttons
resolution 240 320

form Buttons
    point Size 240 268
    integer StartPosition 3
    control Plain Auto.Button
        point Position 10 10
        point Size 40 20
        string Text Go
        picture Normal 0 0 0 0 40 20 40 20 stretch up
        picture Pressed 0 0 0 0 40 20 40 20 stretch down
        picture Disabled 0 0 0 0 40 20 40 20 stretch off
    end
    control Masked Auto.Button
        point Position 60 10
        point Size 40 20
        picture Normal 0 0 0 0 40 20 40 20 stretch half
    end
    control Other Auto.Button
        point Position 110 10
        point Size 40 20
    end
    control Title Auto.Frame
        point Position 10 40
        point Size 60 40
        point BorderMin 2 3
        point BorderMax 4 5
        string Text "one two three"
        string HAlignment left
        integer Wrap 1
    end
    control Grown Auto.Frame
        point Position 10 90
        point Size 10 10
        string Text "a\nbb"
        integer Wrap 1
        integer AutoSize 1
        font Normal "12 0 0 0 Tahoma"
    end
    control Bottom Auto.Frame
        point Position 120 40
        point Size 100 60
        point BorderMax 0 7
        string Text "a\\nb"
        string VAlignment BOTTOM
        integer Wrap 1
        font Normal "12 0 0 0 Tahoma"
    end
    control Flush Auto.Frame
        point Position 120 110
        point Size 100 60
        string Text "a\\nb"
        string VAlignment BOTTOM
        integer Wrap 1
        font Normal "12 0 0 0 Tahoma"
    end
end

form Parts
    point Size 240 268
    integer StartPosition 3
    control Caption Auto.Button
        string Action CAPTION
        string Text "My form"
    end
    control Close Auto.Button
        string Action BUTTON_CLOSE
        point Position 200 0
        point Size 40 20
    end
    control Ok Auto.Button
        string Action BUTTON_OK
        point Position 0 200
        point Size 40 20
        string Text Done
    end
    control Edge Auto.Button
        string Action BORDER_LEFT
        point Size 4 268
    end
    control System Auto.Button
        string Action BUTTON_SYSMENU
        point Position 100 100
        point Size 20 20
    end
end
)";

// The left half of a picture transparent: black in its mask.
std::string half_black_mask(int width, int height)
{
    // Starts all white, so the right half stays opaque and only the left half needs writing.
    std::string bmp = solid_bmp(width, height, 255, 255, 255);
    // Rows of a 24-bit bitmap are padded to a multiple of 4 bytes. A width of 40 gives 120 bytes
    // and no padding; a width of 10 would give 30, rounded up to 32.
    const int stride = (width * 3 + 3) & ~3;
    // The pixels follow 54 bytes of headers. Bitmap rows may be stored bottom-up, but that makes
    // no difference here because every row gets the same treatment.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            for (int c = 0; c < 3; ++c)
                bmp[54 + static_cast<std::size_t>(y * stride + x * 3 + c)] = 0;
    return bmp;
}

// Records the clicks that reach the form, by the sender's id.
class Clicks : public ControlListener {
public:
    std::vector<std::string> senders;
    std::vector<Point> points;
    std::function<void()> then; // after the click is recorded
    void on_click(Control* sender, ArgumentWord argument) override
    {
        // The id and the point are copied before `then` runs, because a test may delete the sender
        // there. Nothing may use `sender` after that call.
        senders.push_back(ui_test::narrow(sender->id()));
        // The argument carries the address of a ButtonClick, whose point is in form coordinates.
        points.push_back(reinterpret_cast<const ButtonClick*>(argument)->point);
        if (then)
            then();
    }
};

class SkinnedForm : public Form {
public:
    SkinnedForm(Properties* properties, const String& name, ControlListener* listener)
        : Form(nullptr, properties, name, listener)
    {}
    // Agrees to every request to close, so the Close button's test can expect the window to
    // disappear.
    bool can_close() override { return true; }
};

// Forms get raw pointers to the properties and to `clicks`. Each test keeps its form in a local
// variable, so the form is gone before the fixture's members are.
class ButtonTest : public LoggingTest {
protected:
    ButtonTest()
    {
        root.write_file("skin/up.bmp", solid_bmp(40, 20, 0, 0, 255));
        root.write_file("skin/down.bmp", solid_bmp(40, 20, 255, 0, 0));
        root.write_file("skin/off.bmp", solid_bmp(40, 20, 128, 128, 128));
        root.write_file("skin/half.bmp", solid_bmp(40, 20, 0, 255, 0));
        // The skin names only `half`; the mask is found by the picture's name with _1 added.
        root.write_file("skin/half_1.bmp", half_black_mask(40, 20));
        root.write_file("skin/test.skin", as_string(compile_skin(skin_text)));
        properties = std::make_unique<Properties>(u"\\skin\\test.skin", Point{240, 320});
        set_log_switch(1);
    }

    // Pumping the messages lets the form paint itself, so tests can read screen pixels straight
    // away.
    std::unique_ptr<SkinnedForm> make_form(const String& name)
    {
        auto form = std::make_unique<SkinnedForm>(properties.get(), name, &clicks);
        platform::testing::pump_messages();
        return form;
    }
    // An unknown id and a control of another class both turn up as null from the cast, and the
    // failure message prints the id that was asked for.
    template <class T>
    static T& control(Form& form, const char16_t* id)
    {
        T* found = dynamic_cast<T*>(form.find_control(id));
        EXPECT_NE(found, nullptr) << ui_test::narrow(id);
        return *found;
    }
    // A point of the form on the screen.
    static POINT on_screen(const Form& form, Point point)
    {
        POINT screen{point.x, point.y};
        ClientToScreen(form.hwnd(), &screen);
        return screen;
    }
    // For Plain, at (10, 10) and 40 x 20 in size, the centre is (30, 20) in the form, which is
    // then converted to the screen.
    static POINT centre_of(const Form& form, const Control& c)
    {
        return on_screen(form, Point{c.position().x + c.size().x / 2, c.position().y + c.size().y / 2});
    }

    platform::testing::UiSession session;
    std::unique_ptr<Properties> properties;
    Clicks clicks;
};

TEST_F(ButtonTest, AStylusClickNeedsThePressAndTheReleaseOnTheButton)
{
    auto form = make_form(u"Buttons");
    auto& plain = control<ControlButton>(*form, u"Plain");
    const POINT centre = centre_of(*form, plain);
    // 15 pixels left of the centre is 5 inside the button's left edge, away from the middle where
    // the caption could cover the picture. Blue is the Normal picture, red the Pressed one and
    // grey the Disabled one.
    EXPECT_EQ(platform::testing::screen_pixel(centre.x - 15, centre.y), RGB(0, 0, 255)); // up

    platform::testing::tap(centre);
    ASSERT_EQ(clicks.senders, std::vector<std::string>{"Plain"});
    EXPECT_EQ(clicks.points.back(), (Point{30, 20})); // the release, in form coordinates

    // Pressed, moved off and released outside: no click, drawn up again.
    platform::testing::drag(centre, on_screen(*form, Point{200, 200}));
    // The recorded clicks are never cleared within a test, so an unchanged count means that no new
    // click arrived.
    EXPECT_EQ(clicks.senders.size(), 1u);
    EXPECT_FALSE(plain.is_down());
    EXPECT_EQ(platform::testing::screen_pixel(centre.x - 15, centre.y), RGB(0, 0, 255));

    // Disabled: the disabled look, and no click.
    plain.set_enabled(false);
    platform::testing::tap(centre);
    EXPECT_EQ(clicks.senders.size(), 1u);
    EXPECT_EQ(platform::testing::screen_pixel(centre.x - 15, centre.y), RGB(128, 128, 128));

    // By command name: only the button's own id.
    plain.set_enabled(true);
    // A command carrying another control's id must be ignored, so these two calls together add one
    // click.
    plain.on_command(u"Other");
    plain.on_command(u"Plain");
    EXPECT_EQ(clicks.senders.size(), 2u);
    EXPECT_EQ(clicks.points.back(), (Point{30, 20})); // its centre
}

// A button whose click removes it (or the page that holds it) must not be
// touched after the click. Under ASan any use of the freed button fails.
TEST_F(ButtonTest, AClickByStylusOrKeyMayDestroyTheButton)
{
    auto form = make_form(u"Buttons");
    auto* plain = &control<ControlButton>(*form, u"Plain");
    const POINT centre = centre_of(*form, *plain);
    // Runs inside the button's own click. Setting the pointer to null afterwards shows that the
    // deletion really took place.
    clicks.then = [&] {
        delete plain;
        plain = nullptr;
    };
    platform::testing::tap(centre);
    EXPECT_EQ(plain, nullptr);
    // The destroyed button must also have left the form's list of controls, or a later lookup
    // would return a dangling pointer.
    EXPECT_EQ(form->find_control(u"Plain"), nullptr);

    auto* other = &control<ControlButton>(*form, u"Other");
    SendMessageW(form->hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
    other->set_focus();
    // Replaces the handler that deleted Plain, so the click by key deletes Other this time.
    clicks.then = [&] {
        delete other;
        other = nullptr;
    };
    // The first message is the form's own notice that Enter was pressed; the click comes only with
    // the WM_KEYUP that follows. The button is thus destroyed while the release is being handled.
    SendMessageW(form->hwnd(), WM_USER + 2, VK_RETURN, 0);
    SendMessageW(form->hwnd(), WM_KEYUP, VK_RETURN, 0);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(clicks.senders, (std::vector<std::string>{"Plain", "Other"}));
}

TEST_F(ButtonTest, EnterClicksOnItsReleaseUnlessTheFocusWentMeanwhile)
{
    auto form = make_form(u"Buttons");
    auto& plain = control<ControlButton>(*form, u"Plain");
    auto& other = control<ControlButton>(*form, u"Other");
    const POINT centre = centre_of(*form, plain);
    SendMessageW(form->hwnd(), WM_ACTIVATE, WA_ACTIVE, 0); // made active before the form listened
    plain.set_focus();
    SendMessageW(form->hwnd(), WM_USER + 2, VK_RETURN, 0);
    // The press changes the look, but the pixel can be checked only after the repaint has been
    // handled.
    platform::testing::pump_messages();
    EXPECT_EQ(plain.look_in_force(), look_pressed);
    EXPECT_EQ(platform::testing::screen_pixel(centre.x - 15, centre.y), RGB(255, 0, 0));
    SendMessageW(form->hwnd(), WM_KEYUP, VK_RETURN, 0);
    EXPECT_EQ(clicks.senders, std::vector<std::string>{"Plain"});

    // Enter goes down on Plain, then the focus moves to Other and back. Losing the focus drops the
    // press for good, so the release finds nothing to complete, although Plain has the focus
    // again.
    SendMessageW(form->hwnd(), WM_USER + 2, VK_RETURN, 0);
    other.set_focus();
    plain.set_focus();
    SendMessageW(form->hwnd(), WM_KEYUP, VK_RETURN, 0);
    EXPECT_EQ(clicks.senders.size(), 1u);
    EXPECT_FALSE(plain.is_down());
}

TEST_F(ButtonTest, ALatchedButtonClicksOnceWhenLetGo)
{
    auto form = make_form(u"Buttons");
    auto& plain = control<ControlButton>(*form, u"Plain");
    // While latched, a tap leaves the button down and holds its click back. Letting go delivers
    // that click once, and letting go a second time finds nothing pending.
    plain.set_latched(true);
    platform::testing::tap(centre_of(*form, plain));
    EXPECT_TRUE(clicks.senders.empty());
    EXPECT_TRUE(plain.is_down());
    plain.set_latched(false);
    EXPECT_EQ(clicks.senders, std::vector<std::string>{"Plain"});
    plain.set_latched(false);
    EXPECT_EQ(clicks.senders.size(), 1u);
}

TEST_F(ButtonTest, TransparentPixelsOfThePictureAreNoPartOfTheButton)
{
    auto form = make_form(u"Buttons");
    auto& masked = control<ControlButton>(*form, u"Masked");
    // The picture and the button are both 40 x 20, so mask columns match button columns: 0 to 19
    // are transparent and 20 to 39 opaque. An offset of 5 therefore misses and one of 35 hits.
    const Point at = masked.position();
    EXPECT_FALSE(masked.hit_test(Point{at.x + 5, at.y + 10}));
    EXPECT_TRUE(masked.hit_test(Point{at.x + 35, at.y + 10}));
    platform::testing::tap(on_screen(*form, Point{at.x + 5, at.y + 10}));
    EXPECT_TRUE(clicks.senders.empty());
    platform::testing::tap(on_screen(*form, Point{at.x + 35, at.y + 10}));
    EXPECT_EQ(clicks.senders, std::vector<std::string>{"Masked"});
}

TEST_F(ButtonTest, FramesBreakTheirTextAndReportTheirSize)
{
    auto form = make_form(u"Buttons");
    auto& title = control<ControlFrame>(*form, u"Title");
    // The skin's alignment words are case-sensitive, so the unknown word leaves the default, 1.
    EXPECT_EQ(title.h_alignment(), 1); // "left" is not "LEFT"
    EXPECT_EQ(title.lines().size(), 1u);
    // Without AutoSize the size is the larger of the declared size and the
    // insets.
    EXPECT_EQ(title.get_size(), (Point{60, 40}));
    // Only the insets count here, 2 + 4 across and 3 + 5 down; the text adds nothing. The larger
    // of this and the declared 60 x 40 is the size checked above.
    EXPECT_EQ(title.text_size(), (Point{6, 8}));
    EXPECT_FALSE(title.wants_focus());

    auto& grown = control<ControlFrame>(*form, u"Grown");
    ASSERT_EQ(grown.lines(), (std::vector<String>{u"a", u"bb"}));
    EXPECT_GT(grown.get_size().y, 10); // two lines of a 12-pixel font

    // Clears any repaint still pending, so the dirty size starts from zero and what follows comes
    // from set_text alone.
    platform::testing::pump_messages();
    title.set_text(u"one two three"); // the same: no repaint
    EXPECT_EQ(form->window()->dirty_size(), (Point{0, 0}));
    // A different text has to do both: mark the window for repainting and break the lines anew.
    title.set_text(u"four");
    EXPECT_NE(form->window()->dirty_size(), (Point{0, 0}));
    EXPECT_EQ(title.lines(), std::vector<String>{u"four"});
}

TEST_F(ButtonTest, BottomAlignedLinesEndAboveTheBottomInset)
{
    auto form = make_form(u"Buttons");
    // Scans the frame's rectangle on the screen from the top and keeps the last row that holds a
    // pure black pixel, counted from the frame's top. Softened glyph edges do not count, and a
    // frame without any black gives -1.
    const auto lowest_ink = [&](const ControlFrame& frame) {
        const POINT top_left = on_screen(*form, frame.position());
        int lowest = -1;
        for (int y = 0; y < frame.size().y; ++y)
            for (int x = 0; x < frame.size().x; ++x)
                if (platform::testing::screen_pixel(top_left.x + x, top_left.y + y) == RGB(0, 0, 0))
                    lowest = y;
        return lowest;
    };
    auto& inset = control<ControlFrame>(*form, u"Bottom"); // a bottom inset of 7
    auto& flush = control<ControlFrame>(*form, u"Flush");  // none
    ASSERT_EQ(inset.lines(), (std::vector<String>{u"a", u"b"}));
    const int flush_bottom = lowest_ink(flush);
    // The frame is 60 high, so ink below row 40 shows that the text was drawn and really sits at
    // the bottom. Without this, the comparison that follows would mean little.
    ASSERT_GT(flush_bottom, 40);
    // The inset lifts the last line by at least its own height.
    EXPECT_LE(lowest_ink(inset), flush_bottom - 7);
}

TEST_F(ButtonTest, WindowPartsCaptionCloseAndDone)
{
    auto form = make_form(u"Parts");
    auto& caption = control<ControlButton>(*form, u"Caption");
    WCHAR text[32] = {};
    GetWindowTextW(form->hwnd(), text, 32);
    EXPECT_EQ(String(text), u"My form");
    caption.set_text(u"Renamed");
    GetWindowTextW(form->hwnd(), text, 32);
    EXPECT_EQ(String(text), u"Renamed");
    // The caption's text serves as the window's title, both from the skin and after set_text, but
    // the button itself takes no stylus input.
    EXPECT_FALSE(caption.hit_test(caption.position()));

    auto& edge = control<ControlButton>(*form, u"Edge");
    EXPECT_FALSE(edge.wants_focus());
    // (1, 1) lies inside the 4 x 268 strip, so the miss is due to the button's role as a border
    // and not to its position.
    EXPECT_FALSE(edge.hit_test(Point{1, 1}));
    auto& system = control<ControlButton>(*form, u"System");
    ASSERT_NE(system.window_part(), nullptr); // the generic part: drawn and hit
    EXPECT_TRUE(system.hit_test(Point{105, 105}));

    // The OK button is the title bar's Done button.
    auto& ok = control<ControlButton>(*form, u"Ok");
    // This point lies within the rectangle the skin gives the button, (0, 200) to (40, 220), yet
    // the button cannot be hit there because the title bar stands in for it.
    EXPECT_FALSE(ok.hit_test(Point{5, 205}));
    EXPECT_EQ(platform::user::done_button_state(form->hwnd()), static_cast<DWORD>(SHDB_SHOW));
    // A fixed screen position in the title bar, not derived from the control. The click must still
    // arrive under the button's own id.
    platform::testing::tap(POINT{220, 12});
    EXPECT_EQ(clicks.senders, std::vector<std::string>{"Ok"});

    // Close asks the form to close.
    auto& close = control<ControlButton>(*form, u"Close");
    platform::testing::tap(centre_of(*form, close));
    // The log may still hold lines in memory, so it is flushed before its file is read.
    get_log().flush();
    EXPECT_NE(log_file_text().find(u"ControlButtonImplClosePocket WM_CLOSE sent\n"), String::npos);
    EXPECT_FALSE(IsWindowVisible(form->hwnd()));
    // The handle is saved because the form is about to be destroyed; the Done button's state is
    // then looked up by that handle alone.
    HWND window = form->hwnd();
    form.reset();
    EXPECT_EQ(platform::user::done_button_state(window), static_cast<DWORD>(SHDB_HIDE));
}

TEST_F(ButtonTest, SoftKeysOfASmartphoneFollowTheirButtonsVisibility)
{
    // Set before the form is built, because the buttons get their window parts along with the
    // form.
    platform::testing::set_smartphone(true);
    auto form = make_form(u"Parts");
    auto& ok = control<ControlButton>(*form, u"Ok");
    // Providers are compared by address, after a cast from the window part to its MenuProvider
    // side.
    const auto listed = [&] {
        for (MenuProvider* provider : form->menu_providers().providers()) {
            if (provider == dynamic_cast<MenuProvider*>(ok.window_part()))
                return true;
        }
        return false;
    };
    // Checked before listed() is used, which would otherwise search for a null pointer.
    ASSERT_NE(dynamic_cast<MenuProvider*>(ok.window_part()), nullptr);
    EXPECT_TRUE(listed());
    EXPECT_EQ(dynamic_cast<MenuProvider*>(ok.window_part())->get_tag(), u"#smartphone_ok#");
    // Hiding the button takes its provider off the form's list, and showing it again puts it back,
    // so the list follows the visibility both ways.
    ok.set_visible(false);
    EXPECT_FALSE(listed());
    ok.set_visible(true);
    EXPECT_TRUE(listed());
}

TEST_F(ButtonTest, ASmartphonesOkSoftKeyClicksItsButtonWhileTheButtonShows)
{
    platform::testing::set_smartphone(true);
    // The menu bar needs a toolbar resource with images. The loader ignores the file name it is
    // given and returns the same test bitmap each time.
    auto table = std::make_shared<platform::framework::ResourceTable>();
    std::string error;
    ASSERT_TRUE(platform::framework::parse_resource_script(
        "bitmap 115 \"16.bmp\"\ntoolbar 1121 bitmap 115 size 16 16\n  button 40000\n  button 40001\nend\n",
        [](const std::string&) { return std::optional(framework_test::tool_images_bmp()); }, *table, error))
        << error;
    // The resources are shared by the whole process, so the earlier table is put back at the end.
    // The inner block makes sure that the form and its menu bar are gone by then.
    const auto previous = platform::framework::install_resources(table);
    {
        auto form = make_form(u"Parts");
        // Declared after the form it belongs to, so it is destroyed before it.
        ControlMenuMainImpl menu_main(form.get(), u"MenuMain", naming_none);
        const auto soft_keys = [&] {
            PostMessageW(form->hwnd(), WM_NULL, 0, 0); // any message passed on updates the bar
            platform::testing::pump_messages();
            // A cast to a reference throws if the form uses another kind of menu manager, so the
            // test fails instead of reading a wrong object.
            auto& manager = dynamic_cast<MenuManagerImplPocket&>(form->window()->menu_manager());
            return platform::framework::menu_bar_buttons(manager.bar());
        };
        std::vector<platform::framework::MenuBarButton> keys = soft_keys();
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0].text, u"Done"); // the one OK item: the Ok button's
        // Taps the middle of the first soft key across, and 13 pixels below the top of the menu
        // bar.
        platform::testing::tap(POINT{(keys[0].rect.left + keys[0].rect.right) / 2, platform::user::kMenuBarTop + 13});
        EXPECT_EQ(clicks.senders, std::vector<std::string>{"Ok"});

        control<ControlButton>(*form, u"Ok").set_visible(false);
        keys = soft_keys();
        // The bar keeps both of its keys when the button hides; the first one only loses its text.
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0].text, u""); // no OK item left
    }
    platform::framework::install_resources(previous);
}

} // namespace
