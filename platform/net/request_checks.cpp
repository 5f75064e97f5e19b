/*
 * Tests whether text fits as an HTTP token, a header value or an http or https address. The first
 * two look at the characters directly, while the address goes through libcurl's URL parser.
 */
#include "platform/net/request_checks.h"

#include <curl/curl.h>

#include <cstring>
#include <string>

namespace platform::net {

bool is_token(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text) {
        const bool letter_or_digit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letter_or_digit && std::strchr("!#$%&'*+-.^_`|~", c) == nullptr)
            return false;
    }
    return true;
}

bool is_header_value(std::string_view text)
{
    for (const char c : text) {
        // CR or LF would end the header line early and start another. An empty value passes.
        if (c == '\r' || c == '\n' || c == '\0')
            return false;
    }
    return true;
}

bool is_web_address(std::string_view url)
{
    // c_str() hands curl a NUL-terminated string, so anything after an embedded NUL would go
    // unchecked.
    if (url.find('\0') != std::string_view::npos)
        return false;
    CURLU* parsed = curl_url();
    if (parsed == nullptr)
        return false;
    bool ok = false;
    const std::string text(url);
    if (curl_url_set(parsed, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) {
            ok = std::strcmp(scheme, "http") == 0 || std::strcmp(scheme, "https") == 0;
            curl_free(scheme);
        }
    }
    curl_url_cleanup(parsed);
    return ok;
}

} // namespace platform::net
