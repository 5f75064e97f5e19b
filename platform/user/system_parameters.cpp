/*
 * Answers one query, the platform's name, from a process-wide setting that starts as a Pocket PC.
 * The setting is atomic, so one thread may change it while another asks.
 */
#include "platform/user/system_parameters.h"

#include <atomic>
#include <cstring>
#include <string_view>

#include "platform/base/errors.h"

namespace platform::user {

namespace {
std::atomic<PlatformType> g_platformType{PlatformType::PocketPc};
} // namespace

void set_platform_type(PlatformType type) { g_platformType = type; }
PlatformType platform_type() { return g_platformType; }

} // namespace platform::user

BOOL SystemParametersInfoW(UINT action, UINT parameter, void* data, UINT)
{
    using platform::user::PlatformType;
    if (action != SPI_GETPLATFORMTYPE || data == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::u16string_view name =
        platform::user::platform_type() == PlatformType::Smartphone ? u"SmartPhone" : u"PocketPC";
    // Counted in bytes with the terminator: "PocketPC" needs 18 and "SmartPhone" 22. A smaller
    // buffer is left untouched.
    const std::size_t bytes = (name.size() + 1) * sizeof(char16_t);
    if (parameter < bytes) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(data, name.data(), name.size() * sizeof(char16_t));
    // The view's size excludes the terminator, so it is written separately.
    static_cast<char16_t*>(data)[name.size()] = u'\0';
    return TRUE;
}
