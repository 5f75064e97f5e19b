/*
 * Presents a libxml2 tree as COM node objects, each a light handle made of a shared tree and a
 * node pointer, with null standing for the document. Navigation makes a new object through
 * hand_out each time, so two objects may stand for one node and their addresses must not be
 * compared. Arguments from callers come back through `from`, and edits require both nodes to share
 * one tree. Nodes made or cloned here are registered with the tree before they are wrapped, so
 * they have an owner even when wrapping fails.
 */
#include "platform/dom/dom_node.h"

#include "platform/dom/dom_lists.h"
#include "platform/dom/parse.h"
#include "platform/dom/serialize.h"
#include "platform/dom/tree_edit.h"
#include "platform/dom/xml_text.h"
#include "platform/kernel/files.h"
#include "platform/kernel/kernel_object.h"

#include <new>
#include <string>

namespace platform::dom {

namespace {

// Takes the length from the BSTR, so embedded zeros are kept and a null BSTR becomes an empty
// string.
std::u16string text_of(BSTR text) { return std::u16string(text != nullptr ? text : u"", SysStringLen(text)); }

// The caller owns the new BSTR. Empty text still gives a non-null BSTR of length 0, so null means
// only that memory ran out.
HRESULT give_text(const std::u16string& text, BSTR* out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT give_text_variant(const std::u16string& text, VARIANT* out)
{
    if (out == nullptr)
        return E_POINTER;
    VariantInit(out);
    BSTR value = nullptr;
    if (const HRESULT result = give_text(text, &value); FAILED(result))
        return result;
    // The type is set only once there is a string, so a failed allocation leaves a valid empty
    // variant.
    out->vt = VT_BSTR;
    out->bstrVal = value;
    return S_OK;
}

// For an element this is the text of all its descendants joined. xmlNodeGetContent gives a new
// string that the caller must free, hence the owned form of the conversion.
std::u16string content_of(xmlNodePtr node) { return utf16_of_owned(xmlNodeGetContent(node)); }

// libxml2 names text nodes "text" and comments "comment", so the DOM's names with "#" are spelled
// out here.
std::u16string name_of(xmlNodePtr node)
{
    switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE: return qualified_name(node);
    case XML_TEXT_NODE: return u"#text";
    case XML_CDATA_SECTION_NODE: return u"#cdata-section";
    case XML_COMMENT_NODE: return u"#comment";
    case XML_DOCUMENT_NODE: return u"#document";
    default: return utf16_of(node->name); // processing instruction, document type, entity reference
    }
}

DOMNodeType type_of(xmlNodePtr node)
{
    switch (node->type) {
    case XML_ELEMENT_NODE: return NODE_ELEMENT;
    case XML_ATTRIBUTE_NODE: return NODE_ATTRIBUTE;
    case XML_TEXT_NODE: return NODE_TEXT;
    case XML_CDATA_SECTION_NODE: return NODE_CDATA_SECTION;
    case XML_ENTITY_REF_NODE: return NODE_ENTITY_REFERENCE;
    case XML_PI_NODE: return NODE_PROCESSING_INSTRUCTION;
    case XML_COMMENT_NODE: return NODE_COMMENT;
    case XML_DOCUMENT_NODE: return NODE_DOCUMENT;
    case XML_DTD_NODE: return NODE_DOCUMENT_TYPE;
    default: return NODE_INVALID;
    }
}

// Decides between a string and VT_NULL in get_nodeValue. get_nodeTypedValue does not ask, so an
// element gives its text there.
bool has_value(xmlNodePtr node)
{
    switch (node->type) {
    case XML_ATTRIBUTE_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: return true;
    default: return false;
    }
}

HRESULT none(IXMLDOMNode** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    return S_FALSE;
}

// The device path in a VT_BSTR variant, or nothing.
bool path_of(const VARIANT& value, std::u16string& path)
{
    // A null and an empty BSTR both have length 0 and count as no path.
    if (value.vt != VT_BSTR || SysStringLen(value.bstrVal) == 0)
        return false;
    path = text_of(value.bstrVal);
    return true;
}

bool read_device_file(const std::u16string& path, std::string& bytes)
{
    HANDLE file = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    char chunk[16384];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file, chunk, sizeof chunk, &read, nullptr)) {
            ok = false;
            break;
        }
        // A successful read of 0 bytes marks the end of the file.
        if (read == 0)
            break;
        bytes.append(chunk, read);
    }
    CloseHandle(file);
    return ok;
}

bool write_device_file(const std::u16string& path, const std::string& bytes)
{
    // CREATE_ALWAYS empties an existing file at once, so its old contents are gone even if a later
    // write fails.
    HANDLE file = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    std::size_t at = 0;
    while (ok && at < bytes.size()) {
        // At most 1 MiB (1048576 bytes) a call: 2621440 bytes go out as 1048576, 1048576 and
        // 524288. The cap also makes the cast to DWORD lossless.
        const DWORD count = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - at, 1u << 20));
        DWORD written = 0;
        // A short write counts as a failure and is not continued.
        ok = WriteFile(file, bytes.data() + at, count, &written, nullptr) && written == count;
        at += written;
    }
    CloseHandle(file);
    return ok;
}

} // namespace

// Prefix "a" and name "b" give "a:b"; a default namespace has no prefix and adds nothing. Meant
// for elements and attributes, as other kinds of node may hold something else where `ns` lies.
std::u16string qualified_name(xmlNodePtr node)
{
    std::u16string name;
    if (node->ns != nullptr && node->ns->prefix != nullptr)
        name = utf16_of(node->ns->prefix) + u":";
    return name + utf16_of(node->name);
}

// Tells whether this kind of node can have children in the DOM, not whether it has some; callers
// still check for null. Attributes are left out although libxml2 hangs their value below them.
bool has_children(xmlNodePtr node) { return node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE; }

DomNode::DomNode(SharedTree tree, xmlNodePtr node) : tree_(std::move(tree)), node_(node) {}

// The caller receives the new object's first reference.
HRESULT DomNode::hand_out(const SharedTree& tree, xmlNodePtr node, IXMLDOMNode** out)
{
    if (out == nullptr)
        return E_POINTER;
    // The document is stored as null so that node() looks it up in tree_ each time; a stored
    // pointer would go stale when a load replaces the tree. The parent of a root element arrives
    // here this way.
    const bool document = node == reinterpret_cast<xmlNodePtr>(tree->document());
    auto* object = new (std::nothrow) DomNode(tree, document ? nullptr : node);
    *out = object != nullptr ? object->as_node() : nullptr;
    return object != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Recognises this class by a private interface id, so a node of another implementation gives null.
// The result is borrowed: it is valid only while the caller holds its own reference to `node`.
DomNode* DomNode::from(IXMLDOMNode* node)
{
    if (node == nullptr)
        return nullptr;
    void* self = nullptr;
    if (FAILED(node->QueryInterface(IID_DomNodeSelf, &self)) || self == nullptr)
        return nullptr;
    // Exact because QueryInterface stores a plain DomNode pointer for this id. An interface
    // pointer could not be cast back from void* like this, as it may point at a base inside the
    // object.
    auto* ours = static_cast<DomNode*>(self);
    ours->Release();
    return ours;
}

xmlNodePtr DomNode::node() const { return is_document() ? reinterpret_cast<xmlNodePtr>(tree_->document()) : node_; }

HRESULT DomNode::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    // The interfaces offered depend on the node's kind: a comment answers as a node but not as
    // text, and only a document can be asked for IXMLDOMDocument.
    const xmlElementType kind = node()->type;
    if (iid == IID_IUnknown || iid == IID_IXMLDOMNode)
        *out = as_node();
    else if (iid == IID_IXMLDOMDocument && kind == XML_DOCUMENT_NODE)
        *out = static_cast<IXMLDOMDocument*>(this);
    else if (iid == IID_IXMLDOMElement && kind == XML_ELEMENT_NODE)
        *out = static_cast<IXMLDOMElement*>(this);
    else if (iid == IID_IXMLDOMText && kind == XML_TEXT_NODE)
        *out = static_cast<IXMLDOMText*>(this);
    else if (iid == IID_DomNodeSelf)
        *out = this;
    if (*out == nullptr)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG DomNode::Release()
{
    const ULONG left = refs_.release();
    // Dropping the object drops its share of the tree; the last holder frees the document and its
    // nodes.
    if (left == 0)
        delete this;
    return left;
}

HRESULT DomNode::get_nodeName(BSTR* name) { return give_text(name_of(node()), name); }

HRESULT DomNode::get_nodeValue(VARIANT* value)
{
    if (value == nullptr)
        return E_POINTER;
    if (!has_value(node())) {
        VariantInit(value);
        value->vt = VT_NULL;
        return S_OK;
    }
    return give_text_variant(content_of(node()), value);
}

HRESULT DomNode::get_nodeType(DOMNodeType* type)
{
    if (type == nullptr)
        return E_POINTER;
    *type = type_of(node());
    return S_OK;
}

HRESULT DomNode::get_parentNode(IXMLDOMNode** parent)
{
    xmlNodePtr n = node();
    // An attribute belongs to its element but has no parent in the DOM.
    if (n->type == XML_ATTRIBUTE_NODE || n->parent == nullptr)
        return none(parent);
    return hand_out(tree_, n->parent, parent);
}

HRESULT DomNode::get_childNodes(IXMLDOMNodeList** children)
{
    if (children == nullptr)
        return E_POINTER;
    // A leaf gets an empty list, not an error.
    auto* list = new (std::nothrow) DomNodeList(tree_, node());
    *children = list;
    return list != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT DomNode::get_firstChild(IXMLDOMNode** child)
{
    xmlNodePtr n = node();
    if (!has_children(n) || n->children == nullptr)
        return none(child);
    return hand_out(tree_, n->children, child);
}

HRESULT DomNode::get_nextSibling(IXMLDOMNode** sibling)
{
    xmlNodePtr n = node();
    // An attribute's `next` is the element's next attribute, which is no sibling in the DOM.
    if (n->type == XML_ATTRIBUTE_NODE || n->type == XML_DOCUMENT_NODE || n->next == nullptr)
        return none(sibling);
    return hand_out(tree_, n->next, sibling);
}

HRESULT DomNode::get_attributes(IXMLDOMNamedNodeMap** attributes)
{
    if (attributes == nullptr)
        return E_POINTER;
    *attributes = nullptr;
    if (node()->type != XML_ELEMENT_NODE)
        return S_FALSE;
    auto* map = new (std::nothrow) DomAttributeMap(tree_, node());
    *attributes = map;
    return map != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT DomNode::insertBefore(IXMLDOMNode* new_child, VARIANT reference_child, IXMLDOMNode** inserted)
{
    if (inserted != nullptr)
        *inserted = nullptr;
    DomNode* child = from(new_child);
    // Both nodes must share a tree because each tree frees its own nodes; a node moved across
    // would be freed with the wrong document.
    if (child == nullptr || child->tree_ != tree_ || child->is_document())
        return E_INVALIDARG;
    xmlNodePtr before = nullptr;
    // The reference must be VT_UNKNOWN with an object. VT_EMPTY and VT_NULL mean the end of the
    // list, and a VT_UNKNOWN holding null is refused below.
    if (reference_child.vt == VT_UNKNOWN && reference_child.punkVal != nullptr) {
        IXMLDOMNode* reference = nullptr;
        if (FAILED(reference_child.punkVal->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&reference))))
            return E_INVALIDARG;
        DomNode* ours = from(reference);
        // Releasing here leaves `ours` valid, since the caller's variant still holds the object.
        reference->Release();
        if (ours == nullptr || ours->tree_ != tree_)
            return E_INVALIDARG;
        before = ours->node();
    } else if (reference_child.vt != VT_EMPTY && reference_child.vt != VT_NULL) {
        return E_INVALIDARG;
    }
    // A node that was on the tree's detached list stays there after insertion; the tree's
    // destructor frees separately only those that have no parent by then.
    if (const HRESULT result = insert_child(node(), child->node(), before); FAILED(result))
        return result;
    if (inserted != nullptr) {
        // The caller gets the object it passed in, with one more reference, not a second wrapper.
        child->AddRef();
        *inserted = child->as_node();
    }
    return S_OK;
}

HRESULT DomNode::appendChild(IXMLDOMNode* new_child, IXMLDOMNode** appended)
{
    VARIANT at_end;
    // An empty variant as the reference makes insertBefore put the child last.
    VariantInit(&at_end);
    return insertBefore(new_child, at_end, appended);
}

HRESULT DomNode::removeChild(IXMLDOMNode* child, IXMLDOMNode** removed)
{
    if (removed != nullptr)
        *removed = nullptr;
    DomNode* ours = from(child);
    if (ours == nullptr || ours->tree_ != tree_ || ours->is_document())
        return E_INVALIDARG;
    if (const HRESULT result = remove_child(*tree_, node(), ours->node()); FAILED(result))
        return result;
    if (removed != nullptr) {
        ours->AddRef();
        *removed = ours->as_node();
    }
    return S_OK;
}

HRESULT DomNode::get_ownerDocument(IXMLDOMDocument** document)
{
    if (document == nullptr)
        return E_POINTER;
    *document = nullptr;
    if (is_document())
        return S_FALSE;
    // Shares the node's own tree, so after a load on the original document object this still gives
    // the older document the node belongs to.
    auto* object = new (std::nothrow) DomNode(tree_, nullptr);
    *document = object;
    return object != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT DomNode::cloneNode(VARIANT_BOOL deep, IXMLDOMNode** clone)
{
    if (clone == nullptr)
        return E_POINTER;
    *clone = nullptr;
    xmlNodePtr n = node();
    xmlDocPtr document = tree_->document();
    if (is_document()) {
        xmlDocPtr copy = xmlCopyDoc(document, deep != VARIANT_FALSE ? 1 : 0);
        if (copy == nullptr)
            return E_OUTOFMEMORY;
        // A cloned document gets a tree of its own, so its nodes cannot be inserted into the
        // original.
        auto tree = std::make_shared<DocumentTree>(copy);
        return hand_out(tree, reinterpret_cast<xmlNodePtr>(copy), clone);
    }
    xmlNodePtr copy = nullptr;
    if (n->type == XML_ATTRIBUTE_NODE) {
        // Copied without a target element, the attribute belongs to no document yet, so
        // xmlSetTreeDoc then assigns it.
        copy = reinterpret_cast<xmlNodePtr>(xmlCopyProp(nullptr, reinterpret_cast<xmlAttrPtr>(n)));
        if (copy != nullptr)
            xmlSetTreeDoc(copy, document);
    } else if (n->type != XML_DTD_NODE) {
        // A shallow copy of an element keeps its attributes (mode 2).
        copy = xmlDocCopyNode(n, document, deep != VARIANT_FALSE ? 1 : 2);
    } else {
        return E_FAIL;
    }
    if (copy == nullptr)
        return E_OUTOFMEMORY;
    // Before hand_out, so that the copy has an owner if the object cannot be made.
    tree_->keep_detached(copy);
    return hand_out(tree_, copy, clone);
}

HRESULT DomNode::get_nodeTypedValue(VARIANT* value) { return give_text_variant(content_of(node()), value); }

HRESULT DomNode::get_xml(BSTR* xml)
{
    const std::optional<std::string> markup = markup_of(node());
    if (!markup)
        return E_FAIL;
    return give_text(utf16_of(reinterpret_cast<const xmlChar*>(markup->c_str())), xml);
}

HRESULT DomNode::setAttribute(BSTR name, VARIANT value)
{
    xmlNodePtr n = node();
    if (n->type != XML_ELEMENT_NODE)
        return E_FAIL;
    VARIANT text;
    VariantInit(&text);
    // Converts other variant types, so the number 5 is stored as "5".
    if (const HRESULT result = VariantChangeType(&text, &value, 0, VT_BSTR); FAILED(result))
        return result;
    const std::u16string attribute_name = text_of(name);
    const std::u16string attribute_value = text_of(text.bstrVal);
    // The text has been copied by now, so each return below leaves nothing to free.
    VariantClear(&text);
    if (!is_xml_name(attribute_name) || !is_xml_text(attribute_value))
        return E_INVALIDARG;
    const std::string utf8_name = utf8_of(attribute_name);
    const std::string utf8_value = utf8_of(attribute_value);
    // An attribute that already has this name gets the new value instead of a twin.
    if (xmlSetProp(n, reinterpret_cast<const xmlChar*>(utf8_name.c_str()),
                   reinterpret_cast<const xmlChar*>(utf8_value.c_str())) == nullptr)
        return E_FAIL;
    return S_OK;
}

HRESULT DomNode::createElement(BSTR name, IXMLDOMElement** element)
{
    if (element == nullptr)
        return E_POINTER;
    *element = nullptr;
    const std::u16string element_name = text_of(name);
    if (!is_xml_name(element_name))
        return E_INVALIDARG;
    const std::string utf8 = utf8_of(element_name);
    // No namespace is bound: a name that passes the check is stored whole as the node's name.
    xmlNodePtr made =
        xmlNewDocNode(tree_->document(), nullptr, reinterpret_cast<const xmlChar*>(utf8.c_str()), nullptr);
    if (made == nullptr)
        return E_OUTOFMEMORY;
    tree_->keep_detached(made);
    auto* object = new (std::nothrow) DomNode(tree_, made);
    *element = object;
    return object != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT DomNode::createTextNode(BSTR text, IXMLDOMText** node)
{
    if (node == nullptr)
        return E_POINTER;
    *node = nullptr;
    const std::u16string content = text_of(text);
    if (!is_xml_text(content))
        return E_INVALIDARG;
    const std::string utf8 = utf8_of(content);
    // The text is taken literally, with no entities expanded: "a &amp; b" stays nine characters.
    xmlNodePtr made = xmlNewDocTextLen(tree_->document(), reinterpret_cast<const xmlChar*>(utf8.data()),
                                       static_cast<int>(utf8.size()));
    if (made == nullptr)
        return E_OUTOFMEMORY;
    tree_->keep_detached(made);
    auto* object = new (std::nothrow) DomNode(tree_, made);
    *node = object;
    return object != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Null stands for a failed load: the document becomes empty, `done` is false and the result is
// S_FALSE, which FAILED does not catch.
HRESULT DomNode::take_parsed(xmlDocPtr parsed, VARIANT_BOOL* done)
{
    // Node objects of the tree before keep that tree; this document goes
    // on with the new one.
    tree_ = std::make_shared<DocumentTree>(parsed);
    if (done != nullptr)
        *done = parsed != nullptr ? VARIANT_TRUE : VARIANT_FALSE;
    return parsed != nullptr ? S_OK : S_FALSE;
}

HRESULT DomNode::load(VARIANT source, VARIANT_BOOL* done)
{
    if (!is_document())
        return E_FAIL;
    std::u16string path;
    std::string bytes;
    // A bad path or an unreadable file ends like a failed parse, so the previous contents are
    // dropped in each case.
    if (!path_of(source, path) || !read_device_file(path, bytes))
        return take_parsed(nullptr, done);
    return take_parsed(parse_document(bytes, false), done);
}

HRESULT DomNode::loadXML(BSTR text, VARIANT_BOOL* done)
{
    if (!is_document())
        return E_FAIL;
    return take_parsed(parse_document(utf8_of(text_of(text)), true), done);
}

HRESULT DomNode::save(VARIANT destination)
{
    if (!is_document())
        return E_FAIL;
    std::u16string path;
    if (!path_of(destination, path))
        return E_INVALIDARG;
    // The whole text is made before the file is touched.
    const std::optional<std::string> text = file_text_of(tree_->document());
    if (!text)
        return E_FAIL;
    return write_device_file(path, *text) ? S_OK : E_FAIL;
}

// The object starts with one reference and QueryInterface adds the caller's. The Release then
// takes the count from 2 to 1, or from 1 to 0 when `iid` is not supported, which deletes the
// object.
HRESULT create_document(REFIID iid, void** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    auto* document = new (std::nothrow) DomNode(std::make_shared<DocumentTree>(), nullptr);
    if (document == nullptr)
        return E_OUTOFMEMORY;
    const HRESULT result = document->QueryInterface(iid, out);
    document->Release();
    return result;
}

} // namespace platform::dom
