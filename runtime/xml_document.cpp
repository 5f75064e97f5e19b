/*
 * Creates, loads, parses and saves XML through the platform's COM DOM object. Each factory makes a
 * fresh document, sets its options before any parsing, and returns it as a node that owns a
 * reference of its own. A failed step gives an empty document instead. Saving goes the other way,
 * asking the held node for its document interface.
 */
#include "runtime/xml_document.h"

#include "runtime/com_text.h"
#include "runtime/paths.h"

namespace {

InterfaceHolder<IXMLDOMDocument> new_document()
{
    InterfaceHolder<IXMLDOMDocument> document;
    if (FAILED(CoCreateInstance(CLSID_DOMDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                reinterpret_cast<void**>(document.out()))))
        document.reset();
    return document;
}

// Where parsing starts: after a leading "<?...?>", or at the start.
std::size_t after_declaration(const String& text)
{
    if (text.size() < 5 || text[0] != u'<' || text[1] != u'?')
        return 0;
    // The search starts behind the opening mark, so its own question mark cannot serve as part of
    // the closing one, as it would in "<?>".
    const std::size_t end = text.find(u"?>", 2);
    return end == String::npos ? 0 : end + 2;
}

} // namespace

XmlDocument XmlDocument::create()
{
    InterfaceHolder<IXMLDOMDocument> document = new_document();
    if (!document)
        return {};
    IXMLDOMNode* node = document.get();
    // XmlDocument adopts a reference without adding one, while the local holder gives up its own
    // on return; this one is for the result.
    node->AddRef();
    return XmlDocument(node);
}

XmlDocument XmlDocument::load(const String& path)
{
    InterfaceHolder<IXMLDOMDocument> document = new_document();
    // With async off, load returns after parsing has ended, so its outcome can be tested at once.
    if (!document || FAILED(document->put_async(VARIANT_FALSE)))
        return {};
    const BstrText expanded(expand_path_macros(path));
    VARIANT_BOOL done = VARIANT_FALSE;
    // A document that does not parse can come back as S_FALSE, which FAILED lets through, so the
    // flag is tested too.
    if (FAILED(document->load(expanded.as_variant(), &done)) || done != VARIANT_TRUE)
        return {};
    IXMLDOMNode* node = document.get();
    node->AddRef();
    return XmlDocument(node);
}

XmlDocument XmlDocument::load_text(const String& text)
{
    InterfaceHolder<IXMLDOMDocument> document = new_document();
    if (!document || FAILED(document->put_async(VARIANT_FALSE)) ||
        FAILED(document->put_resolveExternals(VARIANT_FALSE)) || FAILED(document->put_validateOnParse(VARIANT_FALSE)))
        return {};
    const BstrText body(text.substr(after_declaration(text)));
    VARIANT_BOOL done = VARIANT_FALSE;
    if (FAILED(document->loadXML(body.get(), &done)) || done != VARIANT_TRUE)
        return {};
    IXMLDOMNode* node = document.get();
    node->AddRef();
    return XmlDocument(node);
}

bool XmlDocument::save(const String& path) const
{
    if (is_null())
        return false;
    InterfaceHolder<IXMLDOMDocument> document;
    if (FAILED(interface_pointer()->QueryInterface(IID_IXMLDOMDocument, reinterpret_cast<void**>(document.out()))) ||
        !document)
        return false;
    const BstrText expanded(expand_path_macros(path));
    return SUCCEEDED(document->save(expanded.as_variant()));
}
