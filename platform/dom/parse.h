// Parsing documents with libxml2 so that nothing outside the text is read.
#pragma once

#include <libxml/tree.h>

#include <string_view>

namespace platform::dom {

// The document, or null when the bytes are not well-formed XML. With
// `utf8_only` the bytes are UTF-8 whatever a declaration says.
xmlDocPtr parse_document(std::string_view bytes, bool utf8_only);

} // namespace platform::dom
