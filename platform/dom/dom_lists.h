// The live child list of a node and the attribute map of an element.
#pragma once

#include "platform/dom/document_tree.h"
#include "platform/dom/xml_dom.h"

namespace platform::dom {

// Holds the parent, not the children, so its length can change between two calls.
class DomNodeList final : public IXMLDOMNodeList {
public:
    DomNodeList(SharedTree tree, xmlNodePtr parent) : tree_(std::move(tree)), parent_(parent) {}

    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override { return refs_.add(); }
    ULONG Release() override;

    HRESULT get_item(LONG index, IXMLDOMNode** node) override;
    HRESULT get_length(LONG* length) override;

private:
    // Private, so the object ends through Release and cannot live on the stack.
    ~DomNodeList() = default;

    platform::ole::RefCount refs_;
    // Keeps the document alive even after the node object that gave out this list is gone.
    SharedTree tree_;
    xmlNodePtr parent_; // a leaf has no children: the list is empty
};

// Must be made for an element node, since the lookups read its attribute chain without checking
// the kind.
class DomAttributeMap final : public IXMLDOMNamedNodeMap {
public:
    DomAttributeMap(SharedTree tree, xmlNodePtr element) : tree_(std::move(tree)), element_(element) {}

    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override { return refs_.add(); }
    ULONG Release() override;

    HRESULT getNamedItem(BSTR name, IXMLDOMNode** node) override;
    HRESULT get_item(LONG index, IXMLDOMNode** node) override;
    HRESULT get_length(LONG* length) override;
    HRESULT nextNode(IXMLDOMNode** node) override;
    HRESULT reset() override;

private:
    ~DomAttributeMap() = default;

    platform::ole::RefCount refs_;
    SharedTree tree_;
    xmlNodePtr element_;
    // A position, not a pointer, so removing an attribute cannot leave it dangling. Each map has
    // its own.
    LONG next_ = 0;
};

} // namespace platform::dom
