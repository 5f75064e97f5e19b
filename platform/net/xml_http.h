// The XML HTTP request object (CoCreateInstance of CLSID_XMLHTTPRequest):
// one HTTP or HTTPS request, sent on a thread of its own, over libcurl.
//
// The request follows readyState: 0 before open and after abort, 1 opened,
// 2 sent, 3 the response's head has come, 4 done (answered or failed).
// status is there from 3 on; responseText at 4 when an answer came, decoded
// by the charset of its Content-Type (a byte-order mark first; UTF-8 when
// none is named or the name is not known).
//
// Safety: only http and https addresses are fetched, redirects included
// (at most 10); certificates and host names are verified; every request
// ends within 60 s on the platform's clock (and in real time), so a server
// that never answers fails instead of holding the request for ever.
// Request headers whose name is not a token or whose value holds a line
// break are refused.
#pragma once

#include "platform/ole/automation.h"

inline constexpr CLSID CLSID_XMLHTTPRequest = {
    0xED8C108E, 0x4349, 0x11D2, {0x91, 0xA4, 0x00, 0xC0, 0x4F, 0x79, 0x69, 0xE8}};
// An identity of our own.
inline constexpr IID IID_IXMLHTTPRequest = {
    0x3d1b7f52, 0x0c6e, 0x4a3b, {0xa5, 0x19, 0x7e, 0x62, 0x4d, 0x08, 0xb1, 0x01}};

class IXMLHTTPRequest : public IUnknown {
public:
    // Method and http(s) address; `async` VT_BOOL (VT_EMPTY counts as
    // true): false makes send wait for the answer. `user` and `password`
    // VT_BSTR or empty. Opening again aborts what was under way.
    virtual HRESULT open(BSTR method, BSTR url, VARIANT async, VARIANT user, VARIANT password) = 0;
    // Between open and send.
    virtual HRESULT setRequestHeader(BSTR header, BSTR value) = 0;
    // The body: VT_BSTR (sent as UTF-8) or empty.
    virtual HRESULT send(VARIANT body) = 0;
    // Ends the transfer at once; readyState 0.
    virtual HRESULT abort() = 0;
    // E_PENDING before the head has come, E_FAIL when no answer came.
    virtual HRESULT get_status(LONG* status) = 0;
    // E_PENDING before readyState 4, E_FAIL when no answer came.
    virtual HRESULT get_responseText(BSTR* text) = 0;
    virtual HRESULT get_readyState(LONG* state) = 0;

protected:
    ~IXMLHTTPRequest() = default;
};

namespace platform::net {
HRESULT create_xml_http_request(REFIID iid, void** out);
// The longest a request may take, in milliseconds.
inline constexpr DWORD request_time_limit_ms = 60000;
} // namespace platform::net
