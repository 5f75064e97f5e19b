/*
 * Serves child lists and attribute maps straight from libxml2's linked lists. Each lookup walks
 * the chain from its first node, picks one by index or name, and passes it to hand_out_or_none,
 * which wraps it in a DomNode or answers S_FALSE. Nothing is cached, so edits to the tree show in
 * the next call, and an index may then mean another node.
 */
#include "platform/dom/dom_lists.h"

#include "platform/dom/dom_node.h"

namespace platform::dom {

namespace {

template <class Interface>
HRESULT query(Interface* self, REFIID own, REFIID iid, void** out)
{
    if (out == nullptr)
        return E_POINTER;
    if (iid == own || iid == IID_IUnknown) {
        self->AddRef();
        *out = self;
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

// A negative index and one past the end both give null. The cost grows with the index, so a loop
// over a whole list by index is quadratic.
xmlNodePtr nth(xmlNodePtr first, LONG index)
{
    if (index < 0)
        return nullptr;
    xmlNodePtr node = first;
    for (; node != nullptr && index > 0; --index)
        node = node->next;
    return node;
}

LONG count(xmlNodePtr first)
{
    LONG n = 0;
    for (xmlNodePtr node = first; node != nullptr; node = node->next)
        ++n;
    return n;
}

// A missing node is S_FALSE with a null result, not a failure; callers that test only with FAILED
// must also check the pointer.
HRESULT hand_out_or_none(const SharedTree& tree, xmlNodePtr node, IXMLDOMNode** out)
{
    if (out == nullptr)
        return E_POINTER;
    if (node == nullptr) {
        *out = nullptr;
        return S_FALSE;
    }
    return DomNode::hand_out(tree, node, out);
}

// The cast works because xmlAttr begins with the same fields as xmlNode, `next` included. Only an
// element has `properties`, so no other kind of node may be passed.
xmlNodePtr first_attribute(xmlNodePtr element) { return reinterpret_cast<xmlNodePtr>(element->properties); }

} // namespace

HRESULT DomNodeList::QueryInterface(REFIID iid, void** out) { return query(this, IID_IXMLDOMNodeList, iid, out); }

ULONG DomNodeList::Release()
{
    const ULONG left = refs_.release();
    if (left == 0)
        delete this;
    return left;
}

HRESULT DomNodeList::get_item(LONG index, IXMLDOMNode** node)
{
    // The kind is checked first because libxml2 keeps an attribute's value as child text nodes,
    // which this list does not show.
    return hand_out_or_none(tree_, has_children(parent_) ? nth(parent_->children, index) : nullptr, node);
}

HRESULT DomNodeList::get_length(LONG* length)
{
    if (length == nullptr)
        return E_POINTER;
    *length = has_children(parent_) ? count(parent_->children) : 0;
    return S_OK;
}

HRESULT DomAttributeMap::QueryInterface(REFIID iid, void** out)
{
    return query(this, IID_IXMLDOMNamedNodeMap, iid, out);
}

ULONG DomAttributeMap::Release()
{
    const ULONG left = refs_.release();
    if (left == 0)
        delete this;
    return left;
}

HRESULT DomAttributeMap::getNamedItem(BSTR name, IXMLDOMNode** node)
{
    // A null BSTR has length 0 and is looked up as an empty name.
    const std::u16string wanted(name != nullptr ? name : u"", SysStringLen(name));
    xmlNodePtr found = nullptr;
    for (xmlNodePtr a = first_attribute(element_); a != nullptr && found == nullptr; a = a->next) {
        if (qualified_name(a) == wanted)
            found = a;
    }
    return hand_out_or_none(tree_, found, node);
}

HRESULT DomAttributeMap::get_item(LONG index, IXMLDOMNode** node)
{
    return hand_out_or_none(tree_, nth(first_attribute(element_), index), node);
}

HRESULT DomAttributeMap::get_length(LONG* length)
{
    if (length == nullptr)
        return E_POINTER;
    *length = count(first_attribute(element_));
    return S_OK;
}

HRESULT DomAttributeMap::nextNode(IXMLDOMNode** node)
{
    xmlNodePtr next = nth(first_attribute(element_), next_);
    // Not moved at the end, so an attribute appended later is still handed out by the next call.
    if (next != nullptr)
        ++next_;
    return hand_out_or_none(tree_, next, node);
}

HRESULT DomAttributeMap::reset()
{
    next_ = 0;
    return S_OK;
}

} // namespace platform::dom
