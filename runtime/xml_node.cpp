/*
 * Wraps DOM calls so that each reference handed out ends up in an XmlNode or a holder, and a
 * failed call turns into an empty result. Calls that return a node pass through node_from, which
 * settles who owns it. Changes to the tree are made through the parent or the owning document: new
 * elements and texts are created by the document first, then attached with append_child. Searches
 * and visits walk from the first child along the next siblings.
 */
#include "runtime/xml_node.h"

#include "runtime/com_text.h"

namespace {

template <class Interface>
InterfaceHolder<Interface> query(IUnknown* object, REFIID iid)
{
    // The object must not be null. Success adds a reference, which the holder then owns.
    InterfaceHolder<Interface> result;
    if (FAILED(object->QueryInterface(iid, reinterpret_cast<void**>(result.out()))))
        result.reset();
    return result;
}

// A node handed out by a call: empty unless the call succeeded with one.
// The slot is taken by reference, so it is read after the call has filled
// it, whatever the order in which arguments are evaluated.
template <class Interface>
XmlNode node_from(HRESULT result, Interface*& slot)
{
    IXMLDOMNode* node = slot;
    slot = nullptr;
    if (FAILED(result)) {
        // A reference that arrives along with a failure is still released, so it does not leak.
        if (node != nullptr)
            node->Release();
        return XmlNode();
    }
    return XmlNode(node);
}

bool name_of(IXMLDOMNode* node, String& name)
{
    BSTR text = nullptr;
    if (FAILED(node->get_nodeName(&text))) {
        SysFreeString(text);
        return false;
    }
    name = string_from_bstr(text);
    return true;
}

bool value_of(IXMLDOMNode* node, String& value)
{
    VARIANT variant;
    VariantInit(&variant);
    const bool ok = SUCCEEDED(node->get_nodeValue(&variant)) && text_of_variant(variant, value);
    // Cleared whether or not the value could be read, since the variant may own a string.
    VariantClear(&variant);
    return ok;
}

} // namespace

String XmlNode::xml() const
{
    if (!node_)
        return {};
    BSTR text = nullptr;
    if (FAILED(node_->get_xml(&text))) {
        SysFreeString(text);
        return {};
    }
    return string_from_bstr(text);
}

String XmlNode::name() const
{
    String name;
    if (!node_ || !name_of(node_.get(), name))
        return {};
    return name;
}

bool XmlNode::typed_value(String& value) const
{
    if (!node_)
        return false;
    VARIANT variant;
    VariantInit(&variant);
    // Read into a local first, so the caller's value changes only on success.
    String text;
    const bool ok = SUCCEEDED(node_->get_nodeTypedValue(&variant)) && text_of_variant(variant, text);
    VariantClear(&variant);
    if (ok)
        value = std::move(text);
    return ok;
}

XmlNode XmlNode::clone() const
{
    if (!node_)
        return {};
    IXMLDOMNode* copy = nullptr;
    // VARIANT_TRUE copies the whole subtree. The copy has no parent until it is inserted
    // somewhere.
    return node_from(node_->cloneNode(VARIANT_TRUE, &copy), copy);
}

XmlNode XmlNode::parent() const
{
    if (!node_)
        return {};
    IXMLDOMNode* parent = nullptr;
    return node_from(node_->get_parentNode(&parent), parent);
}

XmlNode XmlNode::insert_before(const XmlNode& new_node) const
{
    if (!node_ || new_node.is_null())
        return {};
    // The DOM inserts through the parent, so a node without one, such as a document, cannot take a
    // sibling.
    const XmlNode parent_node = parent();
    if (parent_node.is_null())
        return {};
    VARIANT reference;
    VariantInit(&reference);
    reference.vt = VT_UNKNOWN;
    // The variant only borrows the pointer: no reference is added, so it must not be cleared, or
    // the reference node_ owns would be released.
    reference.punkVal = node_.get();
    IXMLDOMNode* inserted = nullptr;
    return node_from(parent_node.node_->insertBefore(new_node.node_.get(), reference, &inserted), inserted);
}

XmlNode XmlNode::append_child(const XmlNode& child) const
{
    if (!node_ || child.is_null())
        return {};
    IXMLDOMNode* appended = nullptr;
    // A child that already sits in the tree is moved here, not copied.
    return node_from(node_->appendChild(child.node_.get(), &appended), appended);
}

bool XmlNode::remove() const
{
    if (!node_)
        return false;
    const XmlNode parent_node = parent();
    if (parent_node.is_null())
        return false;
    IXMLDOMNode* removed = nullptr;
    // The returned reference is held just long enough to test it. This object keeps its own, so
    // the removed node stays usable and can be attached again.
    return !node_from(parent_node.node_->removeChild(node_.get(), &removed), removed).is_null();
}

XmlNode XmlNode::find_child(const String& name) const
{
    if (!node_)
        return {};
    IXMLDOMNode* first = nullptr;
    XmlNode child = node_from(node_->get_firstChild(&first), first);
    while (!child.is_null()) {
        String child_name;
        // A child whose name cannot be read is passed over.
        if (name_of(child.node_.get(), child_name) && child_name == name)
            return child;
        IXMLDOMNode* next = nullptr;
        // The sibling is fetched before the assignment lets the current child go. A failed step
        // gives an empty node, so it ends the search as "not found".
        child = node_from(child.node_->get_nextSibling(&next), next);
    }
    return {};
}

InterfaceHolder<IXMLDOMDocument> XmlNode::owning_document() const
{
    // A document has no owner document, so the node is first asked whether it is one itself. The
    // caller has already checked that node_ is set.
    InterfaceHolder<IXMLDOMDocument> document = query<IXMLDOMDocument>(node_.get(), IID_IXMLDOMDocument);
    if (!document && FAILED(node_->get_ownerDocument(document.out())))
        document.reset();
    return document;
}

XmlNode XmlNode::append_element(const String& name) const
{
    if (!node_)
        return {};
    const InterfaceHolder<IXMLDOMDocument> document = owning_document();
    if (!document)
        return {};
    const BstrText element_name(name);
    IXMLDOMElement* element = nullptr;
    // The new element belongs to the document but is not in its tree yet. If creation failed, made
    // is empty and append_child returns an empty node in turn.
    const XmlNode made = node_from(document->createElement(element_name.get(), &element), element);
    return append_child(made);
}

bool XmlNode::append_text(const String& text) const
{
    if (!node_)
        return false;
    const InterfaceHolder<IXMLDOMDocument> document = owning_document();
    if (!document)
        return false;
    const BstrText content(text);
    IXMLDOMText* text_node = nullptr;
    const XmlNode made = node_from(document->createTextNode(content.get(), &text_node), text_node);
    return !append_child(made).is_null();
}

void XmlNode::set_attribute(const String& name, const String& value) const
{
    if (!node_)
        return;
    // Only elements take attributes; on a text or document node the call does nothing.
    const InterfaceHolder<IXMLDOMElement> element = query<IXMLDOMElement>(node_.get(), IID_IXMLDOMElement);
    if (!element)
        return;
    const BstrText attribute_name(name);
    const BstrText attribute_value(value);
    element->setAttribute(attribute_name.get(), attribute_value.as_variant());
}

bool XmlNode::get_attribute(const String& name, String& value) const
{
    if (!node_)
        return false;
    InterfaceHolder<IXMLDOMNamedNodeMap> attributes;
    // A node type without attributes succeeds with a null map, so the pointer is tested as well as
    // the result.
    if (FAILED(node_->get_attributes(attributes.out())) || !attributes)
        return false;
    const BstrText attribute_name(name);
    IXMLDOMNode* item = nullptr;
    const XmlNode attribute = node_from(attributes->getNamedItem(attribute_name.get(), &item), item);
    String text;
    if (attribute.is_null() || !value_of(attribute.node_.get(), text))
        return false;
    value = std::move(text);
    return true;
}

std::vector<String> XmlNode::attribute_names() const
{
    std::vector<String> names;
    if (!node_)
        return names;
    InterfaceHolder<IXMLDOMNamedNodeMap> attributes;
    // The reset puts the map's iterator before the first attribute, where nextNode starts.
    if (FAILED(node_->get_attributes(attributes.out())) || !attributes || FAILED(attributes->reset()))
        return names;
    for (;;) {
        IXMLDOMNode* item = nullptr;
        const XmlNode attribute = node_from(attributes->nextNode(&item), item);
        if (attribute.is_null())
            break;
        names.push_back(attribute.name());
    }
    return names;
}

int XmlNode::child_count() const
{
    if (!node_)
        return 0;
    InterfaceHolder<IXMLDOMNodeList> children;
    LONG length = 0;
    if (FAILED(node_->get_childNodes(children.out())) || !children || FAILED(children->get_length(&length)))
        return 0;
    return length;
}

XmlNode XmlNode::child(int index) const
{
    if (!node_)
        return {};
    InterfaceHolder<IXMLDOMNodeList> children;
    if (FAILED(node_->get_childNodes(children.out())) || !children)
        return {};
    IXMLDOMNode* item = nullptr;
    // An index outside the list yields no item, and so an empty node.
    return node_from(children->get_item(index, &item), item);
}

bool XmlNode::visit(XmlVisitor& visitor) const
{
    if (!node_)
        return false;
    // The visitor takes a non-const node, which this const method cannot give of itself. The copy
    // also keeps the DOM node alive through the callbacks.
    XmlNode self = *this;

    InterfaceHolder<IXMLDOMNamedNodeMap> attributes;
    if (FAILED(node_->get_attributes(attributes.out())))
        return false;
    // No map means a node type without attributes, which is no failure; the children are still
    // visited.
    if (attributes) {
        LONG length = 0;
        if (FAILED(attributes->get_length(&length)))
            return false;
        for (LONG index = 0; index < length; ++index) {
            IXMLDOMNode* item = nullptr;
            const XmlNode attribute = node_from(attributes->get_item(index, &item), item);
            String value;
            String name;
            // An unreadable value ends the visit with false, while an unreadable name below only
            // skips that attribute.
            if (attribute.is_null() || !value_of(attribute.node_.get(), value))
                return false;
            if (!name_of(attribute.node_.get(), name))
                continue;
            visitor.on_attribute(self, name, value);
        }
    }

    IXMLDOMNode* first = nullptr;
    // The result is kept apart because node_from gives an empty node both for a failure and for no
    // child, and only the first makes the visit fail.
    const HRESULT first_result = node_->get_firstChild(&first);
    XmlNode child = node_from(first_result, first);
    if (FAILED(first_result))
        return false;
    while (!child.is_null()) {
        String name;
        if (name_of(child.node_.get(), name) && !visitor.on_child(child, name))
            return false;
        IXMLDOMNode* next = nullptr;
        // The step is taken from the child after the visitor has had it, so the visitor must not
        // leave it empty. If it removes the child from the tree, there is no next sibling and the
        // visit ends there with true.
        const HRESULT next_result = child.node_->get_nextSibling(&next);
        child = node_from(next_result, next);
        if (FAILED(next_result))
            return false;
    }
    return true;
}
