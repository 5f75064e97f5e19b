// The markup of nodes and documents (the rules are in xml_dom.h).
#pragma once

#include <libxml/tree.h>

#include <optional>
#include <string>

namespace platform::dom {

// The node's markup in UTF-8; nothing when libxml2 cannot give it.
std::optional<std::string> markup_of(xmlNodePtr node);
// The whole document as a file holds it, with the declaration.
std::optional<std::string> file_text_of(xmlDocPtr document);

} // namespace platform::dom
