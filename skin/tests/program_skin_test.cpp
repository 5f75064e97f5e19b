// The program's own About box files as the build lays them into the
// device root: the compiled skin loads with its pictures, carries every
// form and control the About box and its hidden owner look up, and its
// texts, portal key and logos resolve.
#include "skin/canvas.h"
#include "skin/picture.h"
#include "skin/properties.h"
#include "skin/properties_impl.h"

#include "runtime/string_table.h"

#include "platform/kernel/device_storage.h"
#include "platform/testing/pixel_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace {

using platform::testing::read_pixels;
using platform::testing::TestCanvas;

const String skin_path = u"%app_path%/skin/dialogs.skin";
const String language_path = u"%app_path%/english.lng";
const String logo_archive = u"%app_path%/fun";

// Gives each test a fresh Properties with skin and language loaded. The device root is
// process-wide state, so the former one is kept and put back in TearDown, which GoogleTest also
// runs when an assertion in SetUp fails.
class ProgramSkin : public testing::Test {
protected:
    void SetUp() override
    {
        previous_root_ = platform::kernel::device_root();
        // Comes before the loads, because the %app_path% files are looked up under this root.
        platform::kernel::set_device_root(PELMORA_BINARY_DIR "/device-root");
        properties_.set_skin(skin_path, u"English", {240, 320});
        ASSERT_TRUE(properties_.is_valid()) << "the installed skin does not load";
        ASSERT_TRUE(properties_.load_language(language_path));
    }
    void TearDown() override { platform::kernel::set_device_root(previous_root_); }

    // Falls back to an empty string when the key is absent; callers build translation keys by
    // appending a suffix to the result.
    String portal() const { return StringTable(u"%app_path%/portal.txt").get(u"Portal", String()); }

    Properties properties_;

private:
    std::filesystem::path previous_root_;
};

TEST_F(ProgramSkin, LoadsForTheHandheldScreenWithItsPictures)
{
    EXPECT_EQ(properties_.skin_name(), u"Pelmora");
    EXPECT_TRUE(properties_.check_version(u"Pelmora", {240, 320}));
    EXPECT_EQ(properties_.scale(), 1);
    // A picture that fails to load would have left the skin invalid.
    EXPECT_EQ(properties_.impl().pictures().size(), 1u);

    const Picture background = properties_.get_form_picture(u"About", u"Background", Picture());
    // A fatal check, so that the state and size queries below run only on a picture that has a
    // rep.
    ASSERT_NE(background.rep(), nullptr);
    EXPECT_TRUE(background.is_ok());
    // The background and the form's Size must agree, or the picture would not cover the form
    // exactly.
    EXPECT_EQ(background.size(), (Point{240, 268}));
    EXPECT_EQ(properties_.get_form_point(u"About", u"Size", {}), (Point{240, 268}));
    // The default of -1 differs from the expected values, so an absent property cannot pass for a
    // stored one.
    EXPECT_EQ(properties_.get_form_integer(u"About", u"StartPosition", -1), 3);
    EXPECT_EQ(properties_.get_form_integer(u"AboutOwner", u"StartPosition", -1), 6);
}

TEST_F(ProgramSkin, CarriesEveryControlTheAboutBoxLooksUp)
{
    // Those the form's code creates: a missing one would be a fatal report.
    for (const char16_t* control : {u"frmProduct", u"frmLOGO", u"btnLOGO", u"btnTARQ", u"MenuMain"})
        EXPECT_TRUE(properties_.impl().find_control(u"About", control)) << String(control).size();

    // Those the skin declares: the title bar's caption and "ok", the slogan.
    ASSERT_EQ(properties_.child_count(u"About"), 3);
    // Collected first and then searched, so the order in which the skin declares them does not
    // matter. Each pair is name and type, and both must match.
    std::vector<std::pair<String, String>> children;
    for (int i = 0; i < 3; ++i)
        children.push_back(properties_.child(u"About", i));
    EXPECT_NE(std::find(children.begin(), children.end(), std::pair<String, String>(u"btnOk", u"Auto.Button")),
              children.end());
    EXPECT_NE(std::find(children.begin(), children.end(), std::pair<String, String>(u"Caption", u"Auto.Button")),
              children.end());
    EXPECT_NE(std::find(children.begin(), children.end(), std::pair<String, String>(u"frmSlogan", u"Auto.Frame")),
              children.end());
    EXPECT_EQ(properties_.get_string(u"About", u"btnOk", u"Action", String()), u"BUTTON_OK");
    EXPECT_EQ(properties_.child_count(u"AboutOwner"), 0);
}

TEST_F(ProgramSkin, TextsAndLinkAddressesResolve)
{
    EXPECT_EQ(properties_.get_string(u"About", u"Caption", u"Text", String()), u"About");
    EXPECT_EQ(properties_.get_string(u"About", u"btnTARQ", u"Text", String()), u"pelmora.example.org");
    // Compares with the translation key itself, so the slogan's wording may change without
    // touching this test.
    EXPECT_NE(properties_.get_string(u"About", u"frmSlogan", u"Text", String()), u"about_slogan");

    // Fatal, since the names of the link entries are built from this value.
    ASSERT_EQ(portal(), u"PELMORA");
    for (const String& key : {portal() + u"_LOGO_URL", String(u"TARQ_URL")}) {
        const String url = properties_.translate(key);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(url.rfind(u"https://pelmora.example.org/", 0), 0u) << url.size();
    }
}

TEST_F(ProgramSkin, BothLogosLoadAndTheMiddleOneFitsItsFrame)
{
    const Point frame = properties_.get_point(u"About", u"frmLOGO", u"Size", {});
    // The entry name inside the archive is not fixed here: it is the translation of the portal's
    // key with _LOGO_S or _LOGO_M added.
    const Picture small(logo_archive, properties_.translate(portal() + u"_LOGO_S"), true);
    const Picture middle(logo_archive, properties_.translate(portal() + u"_LOGO_M"), true);
    ASSERT_NE(small.rep(), nullptr);
    ASSERT_NE(middle.rep(), nullptr);
    EXPECT_TRUE(small.is_ok());
    EXPECT_TRUE(middle.is_ok());
    EXPECT_EQ(small.size(), (Point{120, 72}));
    EXPECT_EQ(middle.size(), (Point{200, 120}));
    EXPECT_LE(middle.size().x, frame.x);
    EXPECT_LE(middle.size().y, frame.y);

    // The alpha map keeps the corners see-through and the emblem solid.
    constexpr COLORREF below = RGB(10, 20, 30);
    TestCanvas target(200, 120, below);
    // Draws into target's device context, so target must outlive the canvas; declaring it first
    // ensures that.
    Canvas canvas(std::make_unique<CanvasImpl>(target.dc(), Point{0, 0}, Point{200, 120}));
    middle.draw(canvas, {0, 0}, middle.size());
    const auto pixels = read_pixels(target.dc(), 0, 0, 200, 120);
    // Indexed by row, then column: [117][197] lies two pixels in from the bottom right corner of
    // the 200 x 120 area, and [60][100] is its middle.
    EXPECT_EQ(pixels[2][2], below);
    EXPECT_EQ(pixels[117][197], below);
    EXPECT_NE(pixels[60][100], below);
}

} // namespace
