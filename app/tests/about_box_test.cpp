// The About command in the running program, driven as a user drives it:
// the box opens from the menu over the sky view with the program's own
// skin, refuses a second About and Exit while it is open, closes on the
// title bar's "ok" and reads its files anew on the next run. Its screen is
// compared with a reference image kept beside this test.
#include "app/about_box.h"
#include "app/main_frame.h"
#include "app/sky_app.h"

#include "frame_test_support.h"

#include "ui/form.h"
#include "ui/form_product.h"

#include "platform/testing/ui_driver.h"
#include "platform/user/timers.h"
#include "platform/user/windows.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using frame_test::FrameTest;
namespace cmd = frame_command;
namespace fs = std::filesystem;

const fs::path kBuiltAppFolder = fs::path(PELMORA_BINARY_DIR) / "device-root/Program Files/Tarq Tech./Pelmora";
const char* const kReferenceImage = PELMORA_SOURCE_DIR "/app/tests/data/about_box.png";
// The title bar's "ok" button.
constexpr POINT kDoneButton{220, 13};

// What runs inside the box's modal loop, a moment after it opened.
std::function<void()> g_insideStep;

void RunInsideStep(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    std::function<void()> step = std::move(g_insideStep);
    g_insideStep = nullptr;
    if (step)
        step();
}

// RGBA pixels of a PNG file; empty when it cannot be read.
std::vector<std::uint8_t> ReadPng(const std::string& path, int& width, int& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0)
        return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

class AboutBoxTest : public FrameTest {
protected:
    AboutBoxTest()
    {
        // The program's folder as the build lays it out: skin, texts, logos.
        const fs::path appFolder = root_.path() / "Program Files/Tarq Tech./Pelmora";
        fs::create_directories(appFolder);
        for (const char* name : {"skin", "english.lng", "portal.txt", "fun"})
            fs::copy(kBuiltAppFolder / name, appFolder / name, fs::copy_options::recursive);
        GetAppData()->Init();
        EXPECT_TRUE(app_.CreateMainFrame());
        frame_ = GetAppData()->GetMainFrame();
        frame_->MoveWindow(0, 26, 240, 268, TRUE);
        platform::testing::pump_messages();
    }
    ~AboutBoxTest() override
    {
        app_.DestroyMainFrame();
        TakeQuitMessage();
    }

    void Command(UINT id) { frame_->SendMessage(WM_COMMAND, id, 0); }

    // Chooses About; `inside` runs while the box is shown and must close it.
    void RunAbout(std::function<void(FormProduct& about)> inside)
    {
        bool ran = false;
        g_insideStep = [&] {
            ran = true;
            auto* about = dynamic_cast<FormProduct*>(Form::modal_form());
            ASSERT_NE(about, nullptr);
            inside(*about);
        };
        ASSERT_NE(SetTimer(nullptr, 0, 500, RunInsideStep), 0u);
        Command(cmd::kAbout);
        EXPECT_TRUE(ran);
    }

    static std::u16string WindowText(HWND window)
    {
        WCHAR text[64] = {};
        GetWindowTextW(window, text, 64);
        return text;
    }

    CSkyApp app_;
    CMainFrame* frame_ = nullptr;
};

TEST_F(AboutBoxTest, OpensFromTheMenuAndClosesOnOk)
{
    RunAbout([&](FormProduct& about) {
        EXPECT_FALSE(IsSkinFormClosed());
        EXPECT_EQ(frame_->IsBusy(), 1);
        EXPECT_TRUE(about.is_visible());
        EXPECT_EQ(about.get_window_position(), (Point{0, 26}));
        EXPECT_EQ(about.get_size(), (Point{240, 268}));
        EXPECT_EQ(WindowText(about.hwnd()), u"About");
        EXPECT_EQ(about.panel().title().text(), u"Pelmora  v 1.11");
        EXPECT_TRUE(about.panel().logo().is_visible());
        EXPECT_EQ(about.panel().logo().picture().size(), (Point{200, 120}));
        EXPECT_EQ(Form::forms().size(), 2u); // the box and its hidden owner
        EXPECT_FALSE(IsWindowVisible(about.parent()->hwnd()));

        // A second About and Exit do nothing while the box is open.
        Command(cmd::kAbout);
        EXPECT_EQ(Form::modal_form(), &about);
        EXPECT_EQ(Form::forms().size(), 2u);
        EXPECT_EQ(frame_->IsBusy(), 1);
        Command(cmd::kExit);
        EXPECT_FALSE(TakeQuitMessage());
        EXPECT_FALSE(frame_->IsClosing());

        platform::testing::tap(kDoneButton);
    });
    EXPECT_TRUE(IsSkinFormClosed());
    EXPECT_EQ(frame_->IsBusy(), 0);
    EXPECT_TRUE(Form::forms().empty());
    EXPECT_EQ(Form::modal_form(), nullptr);

    // Exit works again afterwards.
    Command(cmd::kExit);
    EXPECT_TRUE(TakeQuitMessage());
}

TEST_F(AboutBoxTest, EveryRunReadsTheFilesAgain)
{
    RunAbout([&](FormProduct& about) {
        EXPECT_EQ(WindowText(about.hwnd()), u"About");
        platform::testing::tap(kDoneButton);
    });
    root_.write_file("Program Files/Tarq Tech./Pelmora/english.lng",
                     "about_caption About Pelmora\nPELMORA_LOGO_M logo_s\n");
    RunAbout([&](FormProduct& about) {
        EXPECT_EQ(WindowText(about.hwnd()), u"About Pelmora");
        EXPECT_EQ(about.panel().logo().picture().size(), (Point{120, 72}));
        platform::testing::tap(kDoneButton);
    });
    EXPECT_TRUE(IsSkinFormClosed());
}

TEST_F(AboutBoxTest, LooksAsItsReferenceImage)
{
    const std::string shot = (root_.path() / "about_box.png").string();
    RunAbout([&](FormProduct&) {
        EXPECT_TRUE(platform::testing::save_screen_png(shot));
        platform::testing::tap(kDoneButton);
    });
    // PELMORA_UPDATE_REFERENCE=1 keeps this screen as the new reference.
    if (std::getenv("PELMORA_UPDATE_REFERENCE") != nullptr)
        fs::copy_file(shot, kReferenceImage, fs::copy_options::overwrite_existing);

    int width = 0, height = 0, referenceWidth = 0, referenceHeight = 0;
    const std::vector<std::uint8_t> screen = ReadPng(shot, width, height);
    const std::vector<std::uint8_t> reference = ReadPng(kReferenceImage, referenceWidth, referenceHeight);
    ASSERT_FALSE(reference.empty()) << kReferenceImage;
    ASSERT_EQ(width, referenceWidth);
    ASSERT_EQ(height, referenceHeight);
    int differing = 0;
    for (std::size_t i = 0; i < screen.size(); i += 4)
        if (screen[i] != reference[i] || screen[i + 1] != reference[i + 1] || screen[i + 2] != reference[i + 2])
            ++differing;
    EXPECT_EQ(differing, 0) << "pixels differ from " << kReferenceImage;
}

} // namespace
