/*
 * Turns the raw bytes of a response body into UTF-16 text. The decoder first looks at the opening
 * bytes of the body; when they carry no mark, it takes the charset name out of the Content-Type
 * and picks a converter by that name. The functions work on views of the caller's data and keep no
 * state between calls.
 */
#include "platform/net/response_text.h"

#include "platform/base/codepage.h"

#include <cctype>

namespace platform::net {

namespace {

std::string lower(std::string_view text)
{
    std::string result(text);
    // std::tolower is undefined for negative values other than EOF, so bytes above 0x7F must go
    // through unsigned char.
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::u16string from_utf16(std::string_view bytes, bool big_endian)
{
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        // For the bytes 41 00, little-endian gives (0x00 << 8) | 0x41 = U+0041. Surrogate halves
        // pass through unpaired or paired, as they come.
        text.push_back(static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first));
    }
    // A lone last byte cannot form a unit; a replacement character marks the cut.
    if (bytes.size() % 2 != 0)
        text.push_back(u'\uFFFD');
    return text;
}

std::u16string from_latin1(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    // 0xE9 becomes U+00E9. Without the unsigned step a signed char would widen to 0xFFE9.
    for (const char c : bytes)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

std::string charset_of(std::string_view content_type)
{
    std::size_t at = content_type.find(';');
    while (at != std::string_view::npos) {
        const std::size_t end = content_type.find(';', at + 1);
        // In "text/html; charset=x; q=1" the semicolons are at 9 and 20, so 20 - 9 - 1 = 10
        // characters are taken: " charset=x".
        std::string_view parameter =
            trimmed(content_type.substr(at + 1, end == std::string_view::npos ? std::string_view::npos : end - at - 1));
        const std::size_t equals = parameter.find('=');
        if (equals != std::string_view::npos && lower(trimmed(parameter.substr(0, equals))) == "charset") {
            std::string_view value = trimmed(parameter.substr(equals + 1));
            // The size test keeps a single quote mark from counting as both the opening and the
            // closing one.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return lower(value);
        }
        at = end;
    }
    return {};
}

std::u16string decode_response(std::string_view body, std::string_view content_type)
{
    // A body shorter than the mark gives a shorter view, which compares unequal. The mark itself
    // is cut off and does not reach the text.
    if (body.substr(0, 3) == "\xEF\xBB\xBF")
        return platform::utf16_from_utf8(body.substr(3));
    if (body.substr(0, 2) == "\xFF\xFE")
        return from_utf16(body.substr(2), false);
    if (body.substr(0, 2) == "\xFE\xFF")
        return from_utf16(body.substr(2), true);

    const std::string charset = charset_of(content_type);
    if (charset == "utf-16le" || charset == "utf-16")
        return from_utf16(body, false);
    if (charset == "utf-16be")
        return from_utf16(body, true);
    if (charset == "iso-8859-1" || charset == "latin1" || charset == "us-ascii")
        return from_latin1(body);
    if (charset == "windows-1252" || charset == "cp1252")
        return platform::wide_from_windows1252(body);
    return platform::utf16_from_utf8(body);
}

} // namespace platform::net
