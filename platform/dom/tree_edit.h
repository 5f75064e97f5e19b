// Moving nodes within one tree, with the DOM's rules of what may go where.
#pragma once

#include "platform/dom/document_tree.h"
#include "platform/ole/com_object.h"

namespace platform::dom {

// Puts `child` under `parent` before `before` (null: last). The child
// leaves where it was; the child and `before` must be of the parent's tree.
// E_FAIL when the parent cannot hold the child (a leaf parent, a second
// document element, a child that contains the parent, a kind that is never
// a child); E_INVALIDARG when `before` is not the parent's child.
HRESULT insert_child(xmlNodePtr parent, xmlNodePtr child, xmlNodePtr before);
// Takes the child out; the tree keeps it until it ends.
HRESULT remove_child(DocumentTree& tree, xmlNodePtr parent, xmlNodePtr child);

} // namespace platform::dom
