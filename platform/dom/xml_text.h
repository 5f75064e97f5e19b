// Between the DOM's UTF-16 and libxml2's UTF-8, and the characters XML can
// carry.
#pragma once

#include <libxml/tree.h>

#include <string>
#include <string_view>

namespace platform::dom {

std::string utf8_of(std::u16string_view text);
std::u16string utf16_of(const xmlChar* text);
// Frees libxml2's string.
std::u16string utf16_of_owned(xmlChar* text);

// Every character is one XML 1.0 allows (no control characters but tab,
// line feed and carriage return, no U+FFFE or U+FFFF, no lone surrogates).
bool is_xml_text(std::u16string_view text);
// A name XML allows ("item", "p:item").
bool is_xml_name(std::u16string_view name);

} // namespace platform::dom
