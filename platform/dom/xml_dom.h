// The XML DOM objects: a document made with CoCreateInstance of
// CLSID_DOMDocument, and its nodes, attribute maps and child lists.
//
// Results: S_OK with the answer; S_FALSE and null where there is nothing to
// give (no parent, no next sibling, no such attribute, an index past the
// end, the end of a map's iteration); E_INVALIDARG for a node of another
// document or of another implementation, and for a name or text that XML
// cannot carry; E_FAIL for a tree change the DOM does not allow.
//
// The rules of this DOM where documents and callers may differ:
// - Documents never reach outside: no DTD, external entity or parameter
//   entity is loaded, nothing is fetched from the network, `load` reads a
//   device file only (platform/kernel/files.h), and libxml2's limits on
//   entity expansion stay on. Entity references stay in the tree as leaf
//   nodes (NODE_ENTITY_REFERENCE); the text of an internal entity counts in
//   the typed value of the element around it.
// - Names are qualified names ("p:item"); namespace declarations are kept
//   in the markup but are not attributes.
// - Attributes keep document order; setAttribute of a name that is there
//   changes its value in place, a new name comes last.
// - Typed values are strings: the node's text with that of all its
//   descendants (there are no data types). Node values are strings for
//   attributes, text, CDATA, comments and processing instructions, VT_NULL
//   for the others.
// - The `xml` of a node is its markup without added white space, in UTF-16;
//   an attribute gives name="value". The `xml` of a document carries no XML
//   declaration and puts each top-level node on a line of its own (each
//   followed by a line feed). `save` writes UTF-8, with the declaration
//   <?xml version="1.0" encoding="UTF-8"?>.
// - Nodes hold their document: a node stays usable after every other
//   reference to its document has gone.
// - Text and attribute values are kept exactly as given; adjacent text
//   nodes are never merged.
#pragma once

#include "platform/ole/automation.h"

enum DOMNodeType {
    NODE_INVALID = 0,
    NODE_ELEMENT = 1,
    NODE_ATTRIBUTE = 2,
    NODE_TEXT = 3,
    NODE_CDATA_SECTION = 4,
    NODE_ENTITY_REFERENCE = 5,
    NODE_ENTITY = 6,
    NODE_PROCESSING_INSTRUCTION = 7,
    NODE_COMMENT = 8,
    NODE_DOCUMENT = 9,
    NODE_DOCUMENT_TYPE = 10,
    NODE_DOCUMENT_FRAGMENT = 11,
    NODE_NOTATION = 12,
};

inline constexpr CLSID CLSID_DOMDocument = {
    0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
inline constexpr IID IID_IXMLDOMDocument = {
    0x2933BF81, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
inline constexpr IID IID_IXMLDOMElement = {
    0x2933BF86, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
// Identities of our own.
inline constexpr IID IID_IXMLDOMNode = {0x6a4f1c20, 0x3b9e, 0x4d17, {0x8e, 0x42, 0x51, 0x0c, 0x9d, 0x7a, 0x13, 0x01}};
inline constexpr IID IID_IXMLDOMText = {0x6a4f1c20, 0x3b9e, 0x4d17, {0x8e, 0x42, 0x51, 0x0c, 0x9d, 0x7a, 0x13, 0x02}};
inline constexpr IID IID_IXMLDOMNodeList = {
    0x6a4f1c20, 0x3b9e, 0x4d17, {0x8e, 0x42, 0x51, 0x0c, 0x9d, 0x7a, 0x13, 0x03}};
inline constexpr IID IID_IXMLDOMNamedNodeMap = {
    0x6a4f1c20, 0x3b9e, 0x4d17, {0x8e, 0x42, 0x51, 0x0c, 0x9d, 0x7a, 0x13, 0x04}};

class IXMLDOMDocument;
class IXMLDOMNodeList;
class IXMLDOMNamedNodeMap;

class IXMLDOMNode : public IUnknown {
public:
    virtual HRESULT get_nodeName(BSTR* name) = 0;
    virtual HRESULT get_nodeValue(VARIANT* value) = 0;
    virtual HRESULT get_nodeType(DOMNodeType* type) = 0;
    virtual HRESULT get_parentNode(IXMLDOMNode** parent) = 0;
    virtual HRESULT get_childNodes(IXMLDOMNodeList** children) = 0;
    virtual HRESULT get_firstChild(IXMLDOMNode** child) = 0;
    virtual HRESULT get_nextSibling(IXMLDOMNode** sibling) = 0;
    virtual HRESULT get_attributes(IXMLDOMNamedNodeMap** attributes) = 0;
    // The reference child is a node in VT_UNKNOWN, or VT_EMPTY / VT_NULL to
    // append; a node already in a tree moves.
    virtual HRESULT insertBefore(IXMLDOMNode* new_child, VARIANT reference_child, IXMLDOMNode** inserted) = 0;
    virtual HRESULT removeChild(IXMLDOMNode* child, IXMLDOMNode** removed) = 0;
    virtual HRESULT appendChild(IXMLDOMNode* new_child, IXMLDOMNode** appended) = 0;
    virtual HRESULT get_ownerDocument(IXMLDOMDocument** document) = 0;
    virtual HRESULT cloneNode(VARIANT_BOOL deep, IXMLDOMNode** clone) = 0;
    virtual HRESULT get_nodeTypedValue(VARIANT* value) = 0;
    virtual HRESULT get_xml(BSTR* xml) = 0;

protected:
    ~IXMLDOMNode() = default;
};

class IXMLDOMElement : public IXMLDOMNode {
public:
    // The value in its text form (VariantChangeType).
    virtual HRESULT setAttribute(BSTR name, VARIANT value) = 0;

protected:
    ~IXMLDOMElement() = default;
};

class IXMLDOMText : public IXMLDOMNode {
protected:
    ~IXMLDOMText() = default;
};

class IXMLDOMDocument : public IXMLDOMNode {
public:
    virtual HRESULT createElement(BSTR name, IXMLDOMElement** element) = 0;
    virtual HRESULT createTextNode(BSTR text, IXMLDOMText** node) = 0;
    // A device path in VT_BSTR; *done VARIANT_TRUE when the file parsed.
    // The tree of a failed load is empty.
    virtual HRESULT load(VARIANT source, VARIANT_BOOL* done) = 0;
    // Parses the text; an encoding named in its declaration is ignored,
    // since the text is UTF-16 already.
    virtual HRESULT loadXML(BSTR text, VARIANT_BOOL* done) = 0;
    // A device path in VT_BSTR.
    virtual HRESULT save(VARIANT destination) = 0;
    // Loads always finish before they return, externals are never resolved
    // and there is no validation: these are accepted, whatever the value.
    virtual HRESULT put_async(VARIANT_BOOL async) = 0;
    virtual HRESULT put_resolveExternals(VARIANT_BOOL resolve) = 0;
    virtual HRESULT put_validateOnParse(VARIANT_BOOL validate) = 0;

protected:
    ~IXMLDOMDocument() = default;
};

class IXMLDOMNodeList : public IUnknown {
public:
    virtual HRESULT get_item(LONG index, IXMLDOMNode** node) = 0;
    virtual HRESULT get_length(LONG* length) = 0;

protected:
    ~IXMLDOMNodeList() = default;
};

class IXMLDOMNamedNodeMap : public IUnknown {
public:
    virtual HRESULT getNamedItem(BSTR name, IXMLDOMNode** node) = 0;
    virtual HRESULT get_item(LONG index, IXMLDOMNode** node) = 0;
    virtual HRESULT get_length(LONG* length) = 0;
    virtual HRESULT nextNode(IXMLDOMNode** node) = 0;
    virtual HRESULT reset() = 0;

protected:
    ~IXMLDOMNamedNodeMap() = default;
};

namespace platform::dom {
// A new empty document (what CoCreateInstance of CLSID_DOMDocument makes).
HRESULT create_document(REFIID iid, void** out);
} // namespace platform::dom
