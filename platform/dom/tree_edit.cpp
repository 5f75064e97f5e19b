#include "platform/dom/tree_edit.h"

#include "platform/dom/dom_node.h"

namespace platform::dom {

namespace {

bool may_hold(xmlNodePtr parent, xmlNodePtr child)
{
    switch (child->type) {
    case XML_ELEMENT_NODE:
        if (parent->type == XML_DOCUMENT_NODE) {
            // One document element.
            for (xmlNodePtr c = parent->children; c != nullptr; c = c->next) {
                if (c->type == XML_ELEMENT_NODE && c != child)
                    return false;
            }
        }
        return true;
    case XML_COMMENT_NODE:
    case XML_PI_NODE: return true;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_ENTITY_REF_NODE: return parent->type == XML_ELEMENT_NODE;
    default: return false;
    }
}

bool contains(xmlNodePtr node, xmlNodePtr descendant)
{
    for (xmlNodePtr n = descendant; n != nullptr; n = n->parent) {
        if (n == node)
            return true;
    }
    return false;
}

} // namespace

HRESULT insert_child(xmlNodePtr parent, xmlNodePtr child, xmlNodePtr before)
{
    if (!has_children(parent) || !may_hold(parent, child) || contains(child, parent))
        return E_FAIL;
    if (before != nullptr && before->parent != parent)
        return E_INVALIDARG;
    if (before == child)
        return S_OK;
    xmlUnlinkNode(child);
    // Linked by hand: libxml2's own insertions merge adjacent text nodes
    // and free the one inserted, which a DOM node object may still hold.
    child->parent = parent;
    if (before == nullptr) {
        child->prev = parent->last;
        child->next = nullptr;
        if (parent->last != nullptr)
            parent->last->next = child;
        else
            parent->children = child;
        parent->last = child;
    } else {
        child->next = before;
        child->prev = before->prev;
        if (before->prev != nullptr)
            before->prev->next = child;
        else
            parent->children = child;
        before->prev = child;
    }
    return S_OK;
}

HRESULT remove_child(DocumentTree& tree, xmlNodePtr parent, xmlNodePtr child)
{
    if (child->type == XML_ATTRIBUTE_NODE || child->parent != parent)
        return E_INVALIDARG;
    xmlUnlinkNode(child);
    tree.keep_detached(child);
    return S_OK;
}

} // namespace platform::dom
