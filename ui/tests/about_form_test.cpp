// The library's ready-made forms on a test skin, driven with the stylus:
// the picture control's alignment, the About form's choice of logo and its
// links, and the text form's result.
#include "ui/control_picture.h"
#include "ui/form_product.h"
#include "ui/form_text.h"
#include "ui/tests/ui_test_support.h"

#include "skin/canvas.h"
#include "skin/properties.h"
#include "skin/tests/skin_test_files.h"
#include "skin/tests/test_bmp.h"

#include "runtime/log.h"
#include "runtime/tests/log_test_support.h"
#include "runtime/zip_writer.h"

#include "platform/testing/pixel_picture.h"
#include "platform/testing/ui_driver.h"
#include "platform/user/shell.h"
#include "platform/user/windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The btnLOGO and frmLOGO controls share one rectangle, 100 x 50 at (10, 30), so a tap on the logo
// has to reach the link and not the frame. Pic sets only its vertical alignment and so leaves the
// horizontal one at its default.
const char* const skin_text = R"(skin Test
resolution 240 320

form About
    point Size 240 268
    integer StartPosition 3
    control btnOk Auto.Button
        point Position 10 230
        point Size 60 24
    end
    control frmProduct
        point Size 240 20
    end
    control frmLOGO
        point Position 10 30
        point Size 100 50
    end
    control btnLOGO
        point Position 10 30
        point Size 100 50
        integer ZOrder 1
    end
    control btnTARQ
        point Position 10 100
        point Size 100 20
    end
    control MenuMain
    end
end

form Pictures
    point Size 100 100
    control Pic
        point Position 10 20
        point Size 60 60
        string PictureVAlignment BOTTOM
    end
end

form Text
    point Size 240 268
    integer StartPosition 3
    control MenuMain
    end
    control btnCaption
        point Size 240 20
    end
    control frmText
        point Position 0 30
        point Size 240 100
    end
    control btnYes Auto.Button
        point Position 10 200
        point Size 60 24
    end
end
)";

// Files written under this folder through `root` are opened by the code under test as
// %app_path%/..., so the two have to name the same place.
const char* const app_folder = "Program Files/Tarq Tech./Pelmora/";

class AboutFormTest : public LoggingTest {
protected:
    // The opener is swapped in the initializer list, and the one it replaces is kept for the
    // destructor. The skin, language file and archive are all written before Properties is built
    // and asked to load them.
    AboutFormTest()
        : previous_opener_(platform::user::set_url_opener([this](const std::string& url) {
              opened.push_back(url);
              return true;
          }))
    {
        root.write_file(std::string(app_folder) + "skin/test.skin", as_string(compile_skin(skin_text)));
        // Each portal's letter is the prefix of its keys. A key's value is the name of a picture
        // in the archive, or an address for the links.
        root.write_file(std::string(app_folder) + "english.lng",
                        "A_LOGO_S a_small\nA_LOGO_M a_wide\n"
                        "B_LOGO_S b_small\nB_LOGO_M b_exact\n"
                        "C_LOGO_S c_small\nC_LOGO_M c_middle\n"
                        "A_LOGO_URL https://logo.example.org/\nTARQ_URL https://maker.example.org/\n");
        // The logos a portal names; C's are missing.
        const std::vector<std::pair<std::string, std::string>> logos = {
            {"a_small", solid_bmp(60, 30, 0, 0, 255)},
            {"a_wide", solid_bmp(120, 40, 0, 255, 0)},
            {"b_small", solid_bmp(60, 30, 0, 0, 255)},
            {"b_exact", solid_bmp(100, 50, 255, 0, 0)},
        };
        // The logos reach the tests only through this archive, packed from a staging folder
        // outside the application's folder. The red picture, in contrast, lies loose beside the
        // archive.
        ZipWriter archive(u"%app_path%/fun");
        for (const auto& [name, bytes] : logos) {
            root.write_file("staging/" + name + ".bmp", bytes);
            // Widening the name character by character is enough because the names are plain
            // ASCII.
            EXPECT_TRUE(archive.add_file(u"\\staging\\" + String(name.begin(), name.end()) + u".bmp"));
        }
        EXPECT_TRUE(archive.finish());
        root.write_file(std::string(app_folder) + "red.bmp", solid_bmp(20, 10, 255, 0, 0));

        properties = std::make_unique<Properties>(u"%app_path%/skin/test.skin", Point{240, 320});
        EXPECT_TRUE(properties->is_valid());
        EXPECT_TRUE(properties->load_language(u"%app_path%/english.lng"));
    }
    // The installed opener captures `this`, so it must not stay in place once the fixture is gone.
    ~AboutFormTest() override { platform::user::set_url_opener(previous_opener_); }

    // Call it before building the form: the panel's portal and logo are checked right after
    // construction.
    void set_portal(const std::string& portal)
    {
        root.write_file(std::string(app_folder) + "portal.txt", "Portal " + portal + "\n");
    }

    // A control's position is relative to its form, while the stylus works in screen coordinates.
    // For btnOk, (10, 230) and 60 x 24 give (40, 242), which ClientToScreen then shifts by the
    // window's origin.
    static POINT centre_of(const Form& form, const Control& control)
    {
        POINT screen{control.position().x + control.size().x / 2, control.position().y + control.size().y / 2};
        ClientToScreen(form.hwnd(), &screen);
        return screen;
    }

    // Declared first, so that the session exists before the properties and outlives them.
    platform::testing::UiSession session;
    std::unique_ptr<Properties> properties;
    std::vector<std::string> opened;

private:
    // Declared after `opened`, so the list already exists when the recording opener is installed.
    platform::user::UrlOpener previous_opener_;
};

// Both small logos are 60 x 30 and neither middle one is, so the size of the picture shown tells
// which of the two was chosen.
TEST_F(AboutFormTest, TheLogoIsTheMiddleOneWhenItFitsItsFrame)
{
    const struct {
        const char* portal;
        Point shown; // (0, 0): none
    } cases[] = {
        {"A", {60, 30}},  // the middle logo, 120 x 40, is too wide for 100 x 50
        {"B", {100, 50}}, // exactly the frame's size
        {"C", {0, 0}},    // neither loads
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.portal);
        set_portal(c.portal);
        // Every portal gets a new form, built after its portal file is written.
        FormProduct about(nullptr, properties.get(), u"About", u"Pelmora  v 1.11");
        ProductPanel& panel = about.panel();
        EXPECT_EQ(panel.portal(), String(c.portal, c.portal + 1));
        EXPECT_EQ(panel.title().text(), u"Pelmora  v 1.11");
        EXPECT_TRUE(panel.title().is_visible());
        const bool shown = c.shown != Point{0, 0};
        EXPECT_EQ(panel.logo().is_visible(), shown);
        EXPECT_EQ(panel.logo_link().is_visible(), shown);
        if (shown) {
            EXPECT_EQ(panel.logo().picture().size(), c.shown);
        }
    }
}

TEST_F(AboutFormTest, TheLinksOpenTheirAddressesAndOkCloses)
{
    set_portal("A");
    FormProduct about(nullptr, properties.get(), u"About", u"Pelmora  v 1.11");
    // Messages waiting since the construction are handled before the stylus comes down.
    platform::testing::pump_messages();
    ASSERT_TRUE(about.is_visible());

    // The recorded addresses must come in the order of the taps, and they are those of A_LOGO_URL
    // and TARQ_URL in the language file.
    platform::testing::tap(centre_of(about, about.panel().logo_link()));
    platform::testing::tap(centre_of(about, about.panel().maker_link()));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://logo.example.org/", "https://maker.example.org/"}));

    platform::testing::tap(centre_of(about, *about.find_control(u"btnOk")));
    EXPECT_EQ(opened.size(), 2u); // the panel ignores the OK button
    EXPECT_FALSE(about.is_visible());
}

TEST_F(AboutFormTest, APictureIsAlignedInItsRectangle)
{
    Form form(nullptr, properties.get(), u"Pictures", nullptr);
    ControlPicture picture(&form, u"Pic", naming_by_form);
    // The skin gives no horizontal alignment, so 1 is the default, centred; 2 comes from BOTTOM.
    EXPECT_EQ(picture.picture_h_alignment(), 1);
    EXPECT_EQ(picture.picture_v_alignment(), 2);
    // No archive called `none` is written, so the picture can only be the loose red.bmp, 20 x 10.
    picture.set_picture(Picture(u"%app_path%/none", u"red", false));
    ASSERT_EQ(picture.picture().size(), (Point{20, 10}));

    // A colour that the picture does not contain, so each pixel left undrawn can be recognised.
    constexpr COLORREF below = RGB(1, 2, 3);
    platform::testing::TestCanvas target(100, 100, below);
    Canvas canvas(std::make_unique<CanvasImpl>(target.dc(), Point{0, 0}, Point{100, 100}));
    picture.paint(canvas, {0, 0}, {100, 100});
    // Indexed by row, then column. Centred, the picture starts at x = 10 + (60 - 20) / 2 = 30; at
    // the bottom, it starts at y = 20 + 60 - 10 = 70. It therefore covers columns 30 to 49 and
    // rows 70 to 79, and the checks probe two opposite corners and the pixels just outside.
    const auto pixels = platform::testing::read_pixels(target.dc(), 0, 0, 100, 100);
    // At (10 + 20, 20 + 50), 20 x 10, and nothing else drawn.
    EXPECT_EQ(pixels[70][30], RGB(255, 0, 0));
    EXPECT_EQ(pixels[79][49], RGB(255, 0, 0));
    EXPECT_EQ(pixels[70][29], below);
    EXPECT_EQ(pixels[69][30], below);
    EXPECT_EQ(pixels[79][50], below);
    EXPECT_EQ(pixels[20][10], below);
}

TEST_F(AboutFormTest, TheTextFormKeepsTheIdOfTheButtonThatClosedIt)
{
    FormText text(nullptr, properties.get(), u"Question", u"Go on?", u"Text");
    platform::testing::pump_messages();
    EXPECT_EQ(static_cast<ControlButton*>(text.find_control(u"btnCaption"))->text(), u"Question");
    EXPECT_EQ(static_cast<ControlFrame*>(text.find_control(u"frmText"))->text(), u"Go on?");

    // The caption is a button too, but a tap on it must neither close the form nor leave a result.
    platform::testing::tap(centre_of(text, *text.find_control(u"btnCaption")));
    EXPECT_TRUE(text.is_visible());
    EXPECT_TRUE(text.result().empty());

    platform::testing::tap(centre_of(text, *text.find_control(u"btnYes")));
    // The result outlives the closing: it is read after the tap has already hidden the form.
    EXPECT_EQ(text.result(), u"btnYes");
    EXPECT_FALSE(text.is_visible());
}

} // namespace
