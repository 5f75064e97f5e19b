// A node of an XML document (the platform's DOM objects), in small value
// types: texts are String, and a failure is an empty node, an empty text,
// 0 or false, never an exception. Every operation on an empty node returns
// its empty result at once.
//
// A node holds one reference to its DOM node: a copy adds one, the end or
// reassignment releases it, a move hands it over. The node keeps its
// document alive. Nodes belong to the thread that made them, which must be
// in the COM apartment (ComInit).
#pragma once

#include "runtime/interface_holder.h"
#include "runtime/text_types.h"
#include "runtime/xml_visitor.h"

#include "platform/dom/xml_dom.h"

#include <vector>

class XmlNode {
public:
    XmlNode() = default;
    // Takes over the reference (null gives an empty node).
    explicit XmlNode(IXMLDOMNode* adopted) : node_(adopted) {}

    bool is_null() const { return !node_; }

    String xml() const;
    String name() const;
    bool typed_value(String& value) const;

    XmlNode clone() const;
    XmlNode parent() const;
    // Puts the new node before this one, under this node's parent.
    XmlNode insert_before(const XmlNode& new_node) const;
    XmlNode append_child(const XmlNode& child) const;
    // Takes this node out of its parent; false without a parent.
    bool remove() const;
    // The first child whose name is exactly this one (case counts).
    XmlNode find_child(const String& name) const;

    XmlNode append_element(const String& name) const;
    bool append_text(const String& text) const;

    void set_attribute(const String& name, const String& value) const;
    bool get_attribute(const String& name, String& value) const;
    std::vector<String> attribute_names() const;

    int child_count() const;
    XmlNode child(int index) const;

    // The attributes, then the children, one level deep; false when a step
    // fails or the visitor stops.
    bool visit(XmlVisitor& visitor) const;

    IXMLDOMNode* interface_pointer() const { return node_.get(); }

private:
    // The document this node belongs to (itself for a document).
    InterfaceHolder<IXMLDOMDocument> owning_document() const;

    InterfaceHolder<IXMLDOMNode> node_;
};
