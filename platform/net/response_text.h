// The text of a response body: a byte-order mark decides first, then the
// charset of the Content-Type; UTF-8 when neither names a known encoding.
#pragma once

#include <string>
#include <string_view>

namespace platform::net {

// The charset parameter of a Content-Type value, in lower case ("" when
// there is none).
std::string charset_of(std::string_view content_type);
std::u16string decode_response(std::string_view body, std::string_view content_type);

} // namespace platform::net
