/*
 * Creates objects by class identity: a fixed table pairs each CLSID with a factory function, and
 * CoCreateInstance searches it and passes the interface request on. A new class needs one more
 * row.
 */
#include "platform/dom/xml_dom.h"
#include "platform/net/xml_http.h"
#include "platform/ole/com_object.h"

namespace {

struct ClassEntry {
    const CLSID& clsid;
    HRESULT (*create)(REFIID iid, void** out);
};

// The classes the platform offers.
const ClassEntry classes[] = {
    {CLSID_DOMDocument, platform::dom::create_document},
    {CLSID_XMLHTTPRequest, platform::net::create_xml_http_request},
};

} // namespace

HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD, REFIID iid, LPVOID* out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    if (outer != nullptr)
        return CLASS_E_NOAGGREGATION;
    if (platform::kernel::comJoinCount() == 0)
        return CO_E_NOTINITIALIZED;
    for (const ClassEntry& entry : classes) {
        if (entry.clsid == clsid)
            return entry.create(iid, out);
    }
    return REGDB_E_CLASSNOTREG;
}
