// What the compass and slider tests share: a stand-in for the main frame
// (a 240 x 268 window under the title bar with an overlay buffer, a tick
// gate the test moves, the follow-course switch and a record of the
// notifications), the program's resources, a GPS position over a
// receiver the test sets (its course stays north), and a clean UI session
// on the virtual clock.
#pragma once

#include "app/bitmap_slider.h"
#include "app/compass_wnd.h"
#include "app/tests/dialog_test_support.h"

#include "gps/gps_position.h"

#include "platform/framework/resources.h"
#include "platform/testing/pixel_picture.h"
#include "platform/testing/ui_driver.h"
#include "platform/user/input_delivery.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace view_controls_test {

using platform::testing::TestCanvas;

// The view's window lies at (0, 26) on the screen, under the title bar.
constexpr POINT kViewOrigin{0, 26};
constexpr COLORREF kSky = RGB(0, 0, 60);

class CTestView final : public CWnd, public CCompassHost, public CSliderOwner {
public:
    CTestView()
    {
        CreateEx(0, AfxRegisterWndClass(0), u"View", WS_POPUP | WS_VISIBLE, kViewOrigin.x, kViewOrigin.y, 240, 268,
                 nullptr, nullptr);
    }

    int IsFollowingCourse() const override { return following; }
    void SetFollowCourse(int on) override { following = on; }
    void OnCompassSet(double azimuthRadians) override { compassSets.push_back(azimuthRadians); }
    const CTickGate& GetTickGate() const override { return gate; }
    HDC GetOverlayDC() const override { return overlay.dc(); }
    void OnSliderMoved(int position, CBitmapSlider* slider) override { sliderMoves.emplace_back(position, slider); }

    TestCanvas overlay{240, 270, kSky};
    CTickGate gate;
    int following = 0;
    std::vector<double> compassSets;
    std::vector<std::pair<int, CBitmapSlider*>> sliderMoves;
};

// A point of a child window's client area on the screen.
inline POINT OnScreen(const CWnd& window, POINT client)
{
    window.ClientToScreen(&client);
    return client;
}

// The program's own resources (its control bitmaps among them) for the
// test's lifetime, whatever table was installed before.
class ProgramResources {
public:
    ProgramResources() : previous_(platform::framework::install_resources(platform::framework::program_resources())) {}
    ~ProgramResources() { platform::framework::install_resources(previous_); }
    ProgramResources(const ProgramResources&) = delete;
    ProgramResources& operator=(const ProgramResources&) = delete;

private:
    std::shared_ptr<const platform::framework::ResourceTable> previous_;
};

// One GSV group of satellites 1, 2 ... with the signal-to-noise ratios
// given (0: none heard).
inline std::vector<std::u16string> GsvGroup(const std::vector<int>& snrs)
{
    const int count = static_cast<int>(snrs.size());
    const int messages = (count + 3) / 4;
    std::vector<std::u16string> lines;
    for (int message = 0; message < messages; ++message) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "GPGSV,%d,%d,%02d", messages, message + 1, count);
        std::string body = buffer;
        for (int i = message * 4; i < count && i < message * 4 + 4; ++i) {
            std::snprintf(buffer, sizeof buffer, ",%02d,45,090,", i + 1);
            body += buffer;
            if (snrs[static_cast<std::size_t>(i)] > 0)
                body += std::to_string(snrs[static_cast<std::size_t>(i)]);
        }
        unsigned checksum = 0;
        for (char c : body)
            checksum ^= static_cast<unsigned char>(c);
        std::snprintf(buffer, sizeof buffer, "*%02X", checksum);
        const std::string line = "$" + body + buffer;
        lines.emplace_back(line.begin(), line.end());
    }
    return lines;
}

// The resources, the UI session and the view, in the order they are needed.
class ViewControlsTest : public ::testing::Test {
protected:
    // The GPS receiver's flags and satellites, taken by the position
    // object's update.
    void SetGps(DWORD flags, const std::vector<int>& snrs = {})
    {
        receiver.flags = flags;
        receiver.gsv = CNmeaGSV();
        for (const std::u16string& line : GsvGroup(snrs))
            EXPECT_TRUE(receiver.gsv.Parse(line.c_str()));
        gps.Update();
    }

    ProgramResources resources;
    platform::testing::UiSession session;
    dialog_test::TestGpsReceiver receiver;
    CGpsPosition gps{&receiver};
    CTestView view;
};

} // namespace view_controls_test
