// Look-up of registered window classes (internal).
#pragma once

#include <string_view>

#include "platform/user/window.h"

namespace platform::user {

bool same_name_ignoring_case(std::u16string_view a, std::u16string_view b);
const WindowClass* find_window_class(std::u16string_view name);

} // namespace platform::user
