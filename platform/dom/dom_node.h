// The one class behind every DOM node object: a libxml2 node of a shared
// tree. It offers the node interface to all, and the document, element or
// text interface to the nodes of that kind.
#pragma once

#include "platform/dom/document_tree.h"
#include "platform/dom/xml_dom.h"

namespace platform::dom {

// Asked of a node handed in by a caller: our own nodes answer with
// themselves, so a node of another implementation is told apart.
inline constexpr IID IID_DomNodeSelf = {0x6a4f1c20, 0x3b9e, 0x4d17, {0x8e, 0x42, 0x51, 0x0c, 0x9d, 0x7a, 0x13, 0x10}};

class DomNode final : public IXMLDOMDocument, public IXMLDOMElement, public IXMLDOMText {
public:
    // `node` null stands for the document itself, which follows the tree
    // that a load puts in place.
    DomNode(SharedTree tree, xmlNodePtr node);

    // A new object, with its one reference, as IXMLDOMNode.
    static HRESULT hand_out(const SharedTree& tree, xmlNodePtr node, IXMLDOMNode** out);
    // Our own node behind an interface of the caller's, without a reference
    // added; null for anything else.
    static DomNode* from(IXMLDOMNode* node);

    IXMLDOMNode* as_node() { return static_cast<IXMLDOMElement*>(this); }
    xmlNodePtr node() const;
    const SharedTree& tree() const { return tree_; }

    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override { return refs_.add(); }
    ULONG Release() override;

    HRESULT get_nodeName(BSTR* name) override;
    HRESULT get_nodeValue(VARIANT* value) override;
    HRESULT get_nodeType(DOMNodeType* type) override;
    HRESULT get_parentNode(IXMLDOMNode** parent) override;
    HRESULT get_childNodes(IXMLDOMNodeList** children) override;
    HRESULT get_firstChild(IXMLDOMNode** child) override;
    HRESULT get_nextSibling(IXMLDOMNode** sibling) override;
    HRESULT get_attributes(IXMLDOMNamedNodeMap** attributes) override;
    HRESULT insertBefore(IXMLDOMNode* new_child, VARIANT reference_child, IXMLDOMNode** inserted) override;
    HRESULT removeChild(IXMLDOMNode* child, IXMLDOMNode** removed) override;
    HRESULT appendChild(IXMLDOMNode* new_child, IXMLDOMNode** appended) override;
    HRESULT get_ownerDocument(IXMLDOMDocument** document) override;
    HRESULT cloneNode(VARIANT_BOOL deep, IXMLDOMNode** clone) override;
    HRESULT get_nodeTypedValue(VARIANT* value) override;
    HRESULT get_xml(BSTR* xml) override;

    HRESULT setAttribute(BSTR name, VARIANT value) override;

    HRESULT createElement(BSTR name, IXMLDOMElement** element) override;
    HRESULT createTextNode(BSTR text, IXMLDOMText** node) override;
    HRESULT load(VARIANT source, VARIANT_BOOL* done) override;
    HRESULT loadXML(BSTR text, VARIANT_BOOL* done) override;
    HRESULT save(VARIANT destination) override;
    HRESULT put_async(VARIANT_BOOL) override { return S_OK; }
    HRESULT put_resolveExternals(VARIANT_BOOL) override { return S_OK; }
    HRESULT put_validateOnParse(VARIANT_BOOL) override { return S_OK; }

private:
    ~DomNode() = default;
    bool is_document() const { return node_ == nullptr; }
    // Puts the parsed tree in place, or an empty one when parsing failed.
    HRESULT take_parsed(xmlDocPtr parsed, VARIANT_BOOL* done);

    platform::ole::RefCount refs_;
    SharedTree tree_;
    xmlNodePtr node_;
};

// The qualified name of an element or attribute ("p:item").
std::u16string qualified_name(xmlNodePtr node);
// Elements and documents have children in this DOM; every other kind is a leaf.
bool has_children(xmlNodePtr node);

} // namespace platform::dom
