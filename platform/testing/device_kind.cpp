/*
 * Passes test settings on to the platform: screen density to gdi, and the smartphone flag as a
 * platform type to user.
 */
#include "platform/testing/device_kind.h"

#include "platform/gdi/device_context.h"
#include "platform/user/system_parameters.h"

namespace platform::testing {

void set_screen_dpi(int dotsPerInch) { gdi::set_screen_dpi(dotsPerInch); }

void set_smartphone(bool smartphone)
{
    user::set_platform_type(smartphone ? user::PlatformType::Smartphone : user::PlatformType::PocketPc);
}

} // namespace platform::testing
