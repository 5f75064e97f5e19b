#include "platform/dom/document_tree.h"

#include <algorithm>

namespace platform::dom {

DocumentTree::DocumentTree(xmlDocPtr document)
    : document_(document != nullptr ? document : xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")))
{}

DocumentTree::~DocumentTree()
{
    // The roots are picked before anything is freed: freeing one frees its
    // descendants, which may be listed too.
    std::vector<xmlNodePtr> roots;
    for (xmlNodePtr node : detached_) {
        if (node->parent == nullptr)
            roots.push_back(node);
    }
    for (xmlNodePtr root : roots) {
        if (root->type == XML_ATTRIBUTE_NODE)
            xmlFreeProp(reinterpret_cast<xmlAttrPtr>(root));
        else
            xmlFreeNode(root);
    }
    xmlFreeDoc(document_);
}

void DocumentTree::keep_detached(xmlNodePtr node)
{
    if (std::find(detached_.begin(), detached_.end(), node) == detached_.end())
        detached_.push_back(node);
}

} // namespace platform::dom
