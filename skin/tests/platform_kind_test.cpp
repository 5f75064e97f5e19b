// The kind of handheld follows the platform: a Pocket PC takes the skin's
// "P" variants, a smartphone its "S" ones.
#include <gtest/gtest.h>

#include "skin/forms_layer.h"
#include "skin/platform_kind.h"
#include "skin/skin_header.h"

#include "platform/testing/device_kind.h"
#include "platform/testing/ui_driver.h"

namespace {

TEST(PlatformKind, FollowsThePlatformWithoutAFormsLayer)
{
    platform::testing::UiSession session;
    EXPECT_FALSE(is_smartphone());
    EXPECT_FALSE(FormsLayer::current().is_smartphone());
    EXPECT_TRUE(good_for_device(u"PS"));
    EXPECT_FALSE(good_for_device(u"S"));

    platform::testing::set_smartphone(true);
    EXPECT_TRUE(is_smartphone());
    EXPECT_TRUE(FormsLayer::current().is_smartphone());
    EXPECT_TRUE(good_for_device(u"S"));
    EXPECT_FALSE(good_for_device(u"P"));
}

} // namespace
