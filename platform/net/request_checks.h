// What a request may carry: http and https addresses, token methods and
// header names, header values without line breaks.
#pragma once

#include <string_view>

namespace platform::net {

bool is_token(std::string_view text);
bool is_header_value(std::string_view text);
// An absolute http:// or https:// address that libcurl can parse.
bool is_web_address(std::string_view url);

} // namespace platform::net
