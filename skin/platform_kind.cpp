/*
 * Asks the system for its platform name and compares it exactly with one string.
 */
#include "skin/platform_kind.h"

#include <string_view>

#include "platform/user/system_parameters.h"

bool is_smartphone()
{
    char16_t name[32] = {};
    if (!SystemParametersInfoW(SPI_GETPLATFORMTYPE, sizeof(name), name, 0))
        return false;
    return std::u16string_view(name) == u"SmartPhone";
}
