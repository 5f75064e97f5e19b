// The real constellation figures drawn into the sky buffer with the sky
// objects' catalogue.
#include "app/constellation_layer.h"

#include "app/sky_objects.h"
#include "app/tests/sky_scene.h"

#include "platform/kernel/device_storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr const WCHAR* kDataFolder = u"\\Program Files\\Tarq Tech.\\Pelmora\\Data";

class Frame final : public CFigureFrame {
public:
    bool ShowsConstellationNames() const override { return true; }
    void ClearTargetMarker() override {}
};

TEST(ConstellationLayerTest, OrionDrawsInTheWinterSouthernSky)
{
    // The device root is in force while Load and layer.Init read kDataFolder, and is cleared ahead
    // of the first ASSERT, which would leave the test at once and hand the root on to later tests.
    platform::kernel::set_device_root(PELMORA_BINARY_DIR "/device-root");
    sky_scene::Scene scene;
    // Berlin, 2025-01-15 22:00 local time, looking south at elevation 30.
    scene.view.time = {CTime(2025, 1, 15, 22, 0, 0), 1.0};
    scene.view.viewElevation = 30.0;
    scene.Aim();
    // The layer works later through the raw pointers it gets here, so the objects, the frame and
    // the scene are all declared before it and outlive it.
    auto objects = std::make_unique<CSkyObjects>();
    objects->Init(&scene.projection, scene.tools(), &scene.view);
    objects->Load(kDataFolder);
    Frame frame;
    CConstellationLayer layer;
    layer.Init(objects.get(), scene.tools(), &scene.projection, &frame, kDataFolder);
    platform::kernel::set_device_root({});
    ASSERT_EQ(layer.GetCount(), 88);

    // Emptying the record first means the checks below see only what Draw itself issues.
    scene.sky.clear();
    layer.Draw();
    const auto texts = scene.sky.named("DrawText");
    const auto named = [&](const std::string& name) {
        // The match includes the closing quote, so a longer name beginning with the same letters
        // does not count; the arguments after the text are ignored.
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& call) { return call.rfind("DrawText(\"" + name + "\"", 0) == 0; });
    };
    EXPECT_TRUE(named("Orion"));
    EXPECT_TRUE(named("Canis Major"));
    EXPECT_FALSE(named("Scorpius")); // below the horizon in January at night
    EXPECT_GT(scene.sky.named("LineTo").size(), 40u);
}

} // namespace
