// An XML document: the document node, made empty, loaded from a file or
// parsed from text, and saved to a file. Paths take the path macros.
#pragma once

#include "runtime/xml_node.h"

class XmlDocument : public XmlNode {
public:
    XmlDocument() = default;

    static XmlDocument create();
    // Empty when the file cannot be read or is not well-formed.
    static XmlDocument load(const String& path);
    // An XML declaration (anything between a leading "<?" and the first
    // "?>") is skipped: the text is UTF-16 whatever it names.
    static XmlDocument load_text(const String& text);
    bool save(const String& path) const;

private:
    explicit XmlDocument(IXMLDOMNode* adopted) : XmlNode(adopted) {}
};
