// What containers, controls and forms read from a skin: the anchored
// layout, the common control properties with their defaults, the start
// positions of forms on the handheld's screen and on a wide one, and the
// skin refresh reaching live forms.
#include "ui/tests/rect_test_support.h"
#include "ui/tests/ui_test_support.h"

#include "ui/form_window.h"

#include "skin/properties.h"
#include "skin/tests/skin_test_files.h"

#include "platform/testing/device_kind.h"
#include "platform/testing/memory_registry.h"
#include "platform/testing/temp_device_root.h"
#include "platform/testing/ui_driver.h"
#include "platform/user/shell.h"
#include "platform/user/windows.h"

#include <gtest/gtest.h>

#include <memory>

using ui_test::Probe;

namespace {

// A control that reads the skin by its container's section and its id.
class Skinned : public Control {
public:
    // The mode decides where the properties are looked up. By default it is the container's
    // section plus the given name, so Skinned(&panel, u"Min") reads the control Min of the form
    // Panel.
    Skinned(Container* parent, const String& name, int mode = naming_by_form) : Control(parent, name, mode) {}
};

// The tests build every expected number from these values. Panel's controls share one design
// rectangle and differ only in their anchors, so a changed Size or Position shifts several
// expectations at once. Flat has no Size on purpose, and MainWide is reached only through the name
// Main.
const char* const skin_text = R"(skin Test
resolution 240 320
resolution 480 640

form Panel
    point Size 100 50
    control Min
        string AnchorX MIN_SIDE
        string AnchorY MIN_SIDE
        point Position 10 20
        point Size 30 10
    end
    control Both
        string AnchorX BOTH_SIDE
        string AnchorY BOTH_SIDE
        point Position 10 20
        point Size 30 10
    end
    control Max
        string AnchorX MAX_SIDE
        string AnchorY MAX_SIDE
        point Position 10 20
        point Size 30 10
    end
    control Ratio
        string AnchorX RATIO
        string AnchorY RATIO
        point Position 10 20
        point Size 30 10
    end
    control WrongCase
        string AnchorX Both_Side
        point Position 10 20
        point Size 30 10
    end
    control Full
        string Cursor HAND
        integer TabOrder 4
        integer Visible 0
        integer Enabled 0
        integer Gestures 1
        integer ZOrder 3
        integer WantFocus 0
    end
    control Bare
        point Position 1 2
    end
end

form Main
    point Size 240 200
end

form MainWide
    point Size 480 300
end

form Tall
    point Size 100 50
    point SizeNoButtons 100 80
end

form Flat
    control Ratio
        string AnchorX RATIO
        string AnchorY RATIO
        point Position 10 20
        point Size 30 10
    end
end

form Auto
    point Size 50 50
    control Ok Auto.Unknown
    end
end

form Centred
    point Size 100 60
    integer StartPosition 1
end

form Positioned
    point Size 100 60
    point Position 7 40
    integer StartPosition 0
end

form Whole
    point Size 100 60
    integer StartPosition 3
end

form Fixed
    point Size 100 60
    integer StartPosition 6
end

form Other
    point Size 100 60
    integer StartPosition 7
end

form OnParent
    point Size 40 20
    integer StartPosition 2
end

kind Slider
    point Size 12 34
    integer TabOrder 9
end
)";

// The fixture owns the Properties, while containers and forms are given a raw pointer to it. They
// are locals of the test body, so they are gone before the fixture is torn down. Members are
// destroyed in reverse order, which makes properties go first and the session last.
class SkinFormTest : public ::testing::Test {
protected:
    SkinFormTest()
    {
        // The skin has to be on the device root before Properties is built from its path, and root
        // is a member, so it already exists here.
        root.write_file("skin/test.skin", as_string(compile_skin(skin_text)));
        properties = std::make_unique<Properties>(u"\\skin\\test.skin", Point{240, 320});
    }

    // The rectangle is in screen coordinates, with right and bottom one past the last pixel, so
    // the width is right - left. It starts zeroed, so no stray values are compared if the call
    // fails.
    RECT window_rect(const Form& form) const
    {
        RECT rect{};
        GetWindowRect(form.hwnd(), &rect);
        return rect;
    }

    platform::testing::UiSession session;
    platform::testing::TempDeviceRoot root;
    platform::testing::MemoryRegistry registry;
    std::unique_ptr<Properties> properties;
};

TEST_F(SkinFormTest, ControlsFollowTheirAnchorsOnBothAxes)
{
    // An assertion that ends the test: with an unreadable skin every later expectation would fail
    // without telling why.
    ASSERT_TRUE(properties->is_valid());
    Container panel(nullptr, properties.get(), u"Panel", naming_by_form, nullptr);
    EXPECT_EQ(panel.design_size(), (Point{100, 50}));
    struct Case {
        const char16_t* id;
        Rect expected;
    };
    // Design 100 x 50 laid out at (5, 7) as 130 x 80; each control is at
    // (10, 20), 30 x 10 in the design.
    const Case cases[] = {
        {u"Min", {{15, 27}, {30, 10}}},       {u"Both", {{15, 27}, {60, 40}}}, {u"Max", {{45, 57}, {30, 10}}},
        {u"Ratio", {{18, 39}, {39, 16}}}, // 5 + 130*10/100, 130*40/100 - 13; 7 + 80*20/50, 80*30/50 - 32
        {u"WrongCase", {{15, 27}, {30, 10}}},
    };
    // Declared after panel, so the controls are destroyed before the container whose address they
    // were given.
    std::vector<std::unique_ptr<Skinned>> controls;
    for (const Case& c : cases)
        controls.push_back(std::make_unique<Skinned>(&panel, c.id));
    // The layout is driven by how much the panel outgrows its design, 30 on both axes. Max moves
    // by that amount: 5 + 10 + 30 = 45 and 7 + 20 + 30 = 57. Both keeps its margins and grows
    // instead: 30 + 30 = 60 wide, 10 + 30 = 40 high. WrongCase shows that anchor names are
    // case-sensitive: Both_Side is not recognised and acts like the minimum side, so its width
    // stays 30.
    panel.set_bounds({5, 7}, {130, 80});
    for (std::size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ((Rect{controls[i]->position(), controls[i]->size()}), cases[i].expected)
            << ui_test::narrow(cases[i].id);

    // A design size of 0: RATIO has nothing to scale by and stays put.
    Container flat(nullptr, properties.get(), u"Flat", naming_by_form, nullptr);
    Skinned ratio(&flat, u"Ratio");
    flat.set_bounds({5, 7}, {130, 80});
    EXPECT_EQ((Rect{ratio.position(), ratio.size()}), (Rect{{15, 27}, {30, 10}}));
}

TEST_F(SkinFormTest, CommonPropertiesAreReadWithTheirDefaults)
{
    Container panel(nullptr, properties.get(), u"Panel", naming_by_form, nullptr);
    // Full's values differ from the defaults checked on Bare below, so a property that is not read
    // shows up as a failure.
    Skinned full(&panel, u"Full");
    EXPECT_TRUE(full.get_cursor().is_set());
    EXPECT_EQ(full.get_tab_order(), 4);
    EXPECT_FALSE(full.own_visible());
    EXPECT_FALSE(full.own_enabled());
    // The qualified name calls Control's own version, even if a derived class overrides it.
    EXPECT_TRUE(full.Control::get_gestures());
    EXPECT_EQ(full.z_order(), 3);
    EXPECT_FALSE(full.wants_focus());

    Skinned bare(&panel, u"Bare");
    EXPECT_EQ(bare.design_position(), (Point{1, 2}));
    Container main(nullptr, properties.get(), u"Main", naming_by_form, nullptr);
    EXPECT_EQ(main.design_size(), (Point{240, 200})); // the wide variant does not fit
    EXPECT_EQ(bare.design_size(), (Point{0, 0}));
    EXPECT_TRUE(bare.own_visible());
    EXPECT_TRUE(bare.own_enabled());
    EXPECT_TRUE(bare.wants_focus());
    EXPECT_FALSE(bare.get_cursor().is_set());
    EXPECT_EQ(bare.get_tab_order(), 0);

    // By kind: an empty form name and the kind as the control's name.
    Skinned slider(&panel, u"Slider", naming_by_kind);
    EXPECT_TRUE(slider.id().empty());
    EXPECT_EQ(slider.design_size(), (Point{12, 34}));
    EXPECT_EQ(slider.get_tab_order(), 9);

    // Naming mode 2 reads nothing, not even an id the skin has.
    Container other(nullptr, properties.get(), u"Panel", naming_by_form, nullptr);
    Skinned none(&other, u"Full", naming_none);
    EXPECT_TRUE(none.own_visible());
    EXPECT_EQ(none.get_tab_order(), 0);
    // The fallback of -1 comes back although Panel's Full has a TabOrder of 4. A fallback of 0
    // could not be told from the default tab order.
    EXPECT_EQ(none.get_integer(u"TabOrder", -1), -1);
}

TEST_F(SkinFormTest, ASmartphoneFormTakesItsSizeWithoutSoftButtons)
{
    Container handheld(nullptr, properties.get(), u"Tall", naming_by_form, nullptr);
    EXPECT_EQ(handheld.design_size(), (Point{100, 50}));
    // The device kind is switched between two constructions from the same section, so the handheld
    // container has to be built before this call.
    platform::testing::set_smartphone(true);
    Container smartphone(nullptr, properties.get(), u"Tall", naming_by_form, nullptr);
    EXPECT_EQ(smartphone.design_size(), (Point{100, 80}));
    Container plain(nullptr, properties.get(), u"Panel", naming_by_form, nullptr);
    EXPECT_EQ(plain.design_size(), (Point{100, 50})); // without the property: "Size"
}

TEST_F(SkinFormTest, ASkinEntryOfAnUnknownKindIsSkipped)
{
    Container panel(nullptr, properties.get(), u"Auto", naming_by_form, nullptr);
    panel.create_skin_children();
    EXPECT_TRUE(panel.controls().empty());
}

TEST_F(SkinFormTest, StartPositionsOnTheHandheldScreen)
{
    struct Case {
        const char16_t* form;
        RECT expected;
    };
    // The work area is (0, 26) to (240, 294): 240 x 268.
    const Case cases[] = {
        {u"Centred", {70, 130, 170, 190}},
        {u"Positioned", {7, 40, 107, 100}},
        {u"Whole", {0, 26, 240, 294}},
    };
    // Centred sits in the work area, not the screen: left is (240 - 100) / 2 = 70, top is 26 +
    // (268 - 60) / 2 = 130. Positioned uses its point as screen coordinates, without adding the
    // 26. Whole ignores its Size of 100 x 60 and fills the area.
    for (const Case& c : cases) {
        Form form(nullptr, properties.get(), c.form, nullptr);
        const RECT r = window_rect(form);
        EXPECT_EQ(r.left, c.expected.left) << ui_test::narrow(c.form);
        EXPECT_EQ(r.top, c.expected.top) << ui_test::narrow(c.form);
        EXPECT_EQ(r.right, c.expected.right) << ui_test::narrow(c.form);
        EXPECT_EQ(r.bottom, c.expected.bottom) << ui_test::narrow(c.form);
        EXPECT_EQ(form.get_size(), (Point{c.expected.right - c.expected.left, c.expected.bottom - c.expected.top}));
    }

    // 6 never moves the window; any other number keeps the position and
    // takes the size.
    Form fixed(nullptr, properties.get(), u"Fixed", nullptr);
    // The window is moved away by hand first, so that the second placing has something to change.
    // Had the skin's width been taken, the right edge would be 3 + 100 = 103 and not 53.
    MoveWindow(fixed.hwnd(), 3, 30, 50, 50, TRUE);
    fixed.place();
    EXPECT_EQ(window_rect(fixed).right, 53);
    Form other(nullptr, properties.get(), u"Other", nullptr);
    MoveWindow(other.hwnd(), 3, 30, 50, 50, TRUE);
    other.place();
    const RECT r = window_rect(other);
    EXPECT_EQ(r.left, 3);
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(r.right - r.left, 100);
    EXPECT_EQ(r.bottom - r.top, 60);

    // 2: centred on the parent form.
    Form parent(nullptr, properties.get(), u"Centred", nullptr); // (70, 130), 100 x 60
    // The offset comes from the parent's window: 70 + (100 - 40) / 2 = 100 and 130 + (60 - 20) / 2
    // = 150.
    Form child(&parent, properties.get(), u"OnParent", nullptr);
    const RECT c = window_rect(child);
    EXPECT_EQ(c.left, 100);
    EXPECT_EQ(c.top, 150);
}

TEST_F(SkinFormTest, AWideScreenWithTheInputPanelUpCentresInWhatIsLeft)
{
    session.set_screen_size(480, 640);
    // Built again after the screen change, for the new resolution. The old object is destroyed by
    // the assignment, so no form may be using it at this point.
    properties = std::make_unique<Properties>(u"\\skin\\test.skin", Point{480, 640});
    // The skin lists 480 x 640 itself, so its numbers apply unscaled, and the sizes expected below
    // rely on that.
    ASSERT_EQ(properties->scale(), 1);
    Point origin;
    Point size;
    Form::get_workarea(origin, size, true);
    EXPECT_EQ(origin, (Point{0, 52}));
    EXPECT_EQ(size, (Point{480, 536})); // 640 - 2 x 52

    SHSipPreference(nullptr, SIP_UP);
    Form::get_workarea(origin, size, true);
    EXPECT_EQ(size, (Point{480, 376})); // above the input panel, 160 high on this screen
    // With false the input panel is disregarded, so the height is the full 536 even while the
    // panel is up.
    Form::get_workarea(origin, size, false);
    EXPECT_EQ(size, (Point{480, 536}));

    // The skin chooses the variant that fits the forms' work area.
    Container main(nullptr, properties.get(), u"Main", naming_by_form, nullptr);
    EXPECT_EQ(main.design_size(), (Point{480, 300}));

    // Forms are placed in the reduced area: 52 + (376 - 60) / 2 = 210. Centring in the full 536
    // would give 290.
    Form centred(nullptr, properties.get(), u"Centred", nullptr);
    const RECT r = window_rect(centred);
    EXPECT_EQ(r.left, 190);
    EXPECT_EQ(r.top, 52 + 158);
    Form whole(nullptr, properties.get(), u"Whole", nullptr);
    const RECT w = window_rect(whole);
    EXPECT_EQ(w.top, 52);
    EXPECT_EQ(w.bottom, 428);
    EXPECT_EQ(w.right, 480);
}

TEST_F(SkinFormTest, ASkinRefreshReachesLiveFormsAndPlacesThemAgain)
{
    Form form(nullptr, properties.get(), u"Centred", nullptr);
    Form bystander(nullptr, nullptr, u"Other", nullptr); // another Properties: left alone
    // Both windows are put at the same wrong place, so only a new placing can change them. The
    // form returns to left 70, while the bystander keeps its right edge at 0 + 10.
    MoveWindow(form.hwnd(), 0, 30, 10, 10, TRUE);
    MoveWindow(bystander.hwnd(), 0, 30, 10, 10, TRUE);
    properties->refresh_skin();
    EXPECT_EQ(window_rect(form).left, 70);
    EXPECT_EQ(window_rect(bystander).right, 10);
}

} // namespace
