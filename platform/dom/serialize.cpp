#include "platform/dom/serialize.h"

#include <libxml/xmlsave.h>

namespace platform::dom {

namespace {

std::optional<std::string> save_with(xmlNodePtr node, int options)
{
    xmlBufferPtr buffer = xmlBufferCreate();
    if (buffer == nullptr)
        return std::nullopt;
    // Naming the encoding keeps characters beyond ASCII as they are
    // instead of character references.
    xmlSaveCtxtPtr saver = xmlSaveToBuffer(buffer, "UTF-8", options);
    if (saver == nullptr) {
        xmlBufferFree(buffer);
        return std::nullopt;
    }
    const bool written = node->type == XML_DOCUMENT_NODE ? xmlSaveDoc(saver, reinterpret_cast<xmlDocPtr>(node)) >= 0
                                                         : xmlSaveTree(saver, node) >= 0;
    const bool closed = xmlSaveClose(saver) >= 0;
    std::optional<std::string> text;
    if (written && closed)
        text.emplace(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                     static_cast<std::size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return text;
}

} // namespace

std::optional<std::string> markup_of(xmlNodePtr node)
{
    std::optional<std::string> text = save_with(node, XML_SAVE_NO_DECL | XML_SAVE_AS_XML);
    // libxml2 writes an attribute as it stands in a start tag, after a space.
    if (text && node->type == XML_ATTRIBUTE_NODE && !text->empty() && (*text)[0] == ' ')
        text->erase(0, 1);
    return text;
}

std::optional<std::string> file_text_of(xmlDocPtr document)
{
    return save_with(reinterpret_cast<xmlNodePtr>(document), XML_SAVE_AS_XML);
}

} // namespace platform::dom
