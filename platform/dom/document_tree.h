// One libxml2 document and the nodes made for it that are in no tree.
//
// libxml2 frees nodes with their document, or when told to; the DOM's node
// objects hold the tree (shared), so every node stays valid as long as any
// object refers to the document or one of its nodes. Nodes that were made,
// cloned or removed and are in no tree by the end are freed with it.
#pragma once

#include <libxml/tree.h>

#include <memory>
#include <vector>

namespace platform::dom {

class DocumentTree {
public:
    // Takes the document over (null makes a new empty one).
    explicit DocumentTree(xmlDocPtr document = nullptr);
    ~DocumentTree();
    DocumentTree(const DocumentTree&) = delete;
    DocumentTree& operator=(const DocumentTree&) = delete;

    xmlDocPtr document() const { return document_; }
    // A node of this document that may now be in no tree.
    void keep_detached(xmlNodePtr node);

private:
    xmlDocPtr document_;
    std::vector<xmlNodePtr> detached_;
};

using SharedTree = std::shared_ptr<DocumentTree>;

} // namespace platform::dom
