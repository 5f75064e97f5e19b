#include "platform/dom/parse.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <climits>

namespace platform::dom {

namespace {

// Asked for every external DTD, entity and parameter entity the parser
// would read: the answer is always no, so a document cannot make us open
// a file or a network address.
xmlParserInputPtr refuse_external(void*, const xmlChar*, const xmlChar*) { return nullptr; }

void ignore_message(void*, const char*, ...) {}
void ignore_structured(void*, xmlErrorPtr) {}

} // namespace

xmlDocPtr parse_document(std::string_view bytes, bool utf8_only)
{
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return nullptr;
    xmlParserCtxtPtr context = xmlCreateMemoryParserCtxt(bytes.data(), static_cast<int>(bytes.size()));
    if (context == nullptr)
        return nullptr;
    // No entity substitution, no DTD loading, no network, and without
    // XML_PARSE_HUGE, so the limits on entity expansion hold.
    int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    if (utf8_only)
        options |= XML_PARSE_IGNORE_ENC;
    xmlCtxtUseOptions(context, options);
    context->sax->resolveEntity = refuse_external;
    context->sax->error = ignore_message;
    context->sax->warning = ignore_message;
    context->sax->serror = ignore_structured;
    context->vctxt.error = ignore_message;
    context->vctxt.warning = ignore_message;
    if (utf8_only)
        xmlSwitchEncoding(context, XML_CHAR_ENCODING_UTF8);

    xmlParseDocument(context);
    xmlDocPtr document = context->myDoc;
    context->myDoc = nullptr;
    const bool well_formed = context->wellFormed != 0;
    xmlFreeParserCtxt(context);
    if (!well_formed && document != nullptr) {
        xmlFreeDoc(document);
        document = nullptr;
    }
    return document;
}

} // namespace platform::dom
