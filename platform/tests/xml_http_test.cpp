/*
 * Drives the XMLHTTP request object against small servers on the loopback address, whose handlers
 * answer, redirect, reset the connection or stay silent. A request goes through open, optional
 * headers and send, after which its state, status and text are read; the ready state runs from 0,
 * unopened, to 4, ended. The fixture creates the object through COM and wraps plain strings and
 * flags in the types the interface takes. Two further tests call the response decoder and the
 * connection manager directly, without a server.
 */
#include "platform/base/codepage.h"
#include "platform/net/connection_manager.h"
#include "platform/net/response_text.h"
#include "platform/net/xml_http.h"
#include "platform/testing/loopback_server.h"
#include "platform/testing/virtual_clock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::testing::LoopbackServer;

// COM must be initialised before the request is created and stay so until it is released.
struct Apartment {
    Apartment() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
    ~Apartment() { CoUninitialize(); }
};

// A BSTR for the length of a call.
struct Text {
    // The length is passed along, so it does not depend on a terminator. As a temporary argument
    // the object lives until the full expression ends, which keeps the BSTR valid throughout the
    // call.
    explicit Text(const std::u16string& text) : value(SysAllocStringLen(text.data(), UINT(text.size()))) {}
    ~Text() { SysFreeString(value); }
    BSTR value;
};

// Widens each byte by itself, which is right for ASCII such as the addresses here, but not for
// UTF-8 bodies.
std::u16string wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

VARIANT boolean(bool value)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL;
    // VARIANT_TRUE is -1, not 1, so a bool cannot simply be assigned.
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

// Stands for an argument left out: the user and password of open, or the body of send.
VARIANT empty()
{
    VARIANT v;
    VariantInit(&v);
    return v;
}

class XmlHttpTest : public testing::Test {
protected:
    XmlHttpTest()
    {
        // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used
        // in a constructor.
        EXPECT_EQ(CoCreateInstance(CLSID_XMLHTTPRequest, nullptr, CLSCTX_ALL, IID_IXMLHTTPRequest,
                                   reinterpret_cast<void**>(&request)),
                  S_OK);
    }
    ~XmlHttpTest() override
    {
        if (request != nullptr) {
            // A count of 0 shows that nothing still holds the request, even after an aborted or
            // failed one.
            EXPECT_EQ(request->Release(), 0u);
        }
    }

    HRESULT open(const std::string& url, bool async = false, const char16_t* method = u"GET")
    {
        return request->open(Text(method).value, Text(wide(url)).value, boolean(async), empty(), empty());
    }
    LONG ready_state()
    {
        // Not a valid state, so a call that wrote nothing cannot pass for one.
        LONG state = -1;
        EXPECT_EQ(request->get_readyState(&state), S_OK);
        return state;
    }
    HRESULT status(LONG& code) { return request->get_status(&code); }
    HRESULT text(std::u16string& out)
    {
        BSTR value = nullptr;
        const HRESULT result = request->get_responseText(&value);
        // A null BSTR is an empty string: SysStringLen gives 0 for it and SysFreeString accepts
        // it, but assign needs a real pointer.
        out.assign(value != nullptr ? value : u"", SysStringLen(value));
        SysFreeString(value);
        return result;
    }

    // Declared first, so COM is ready before the constructor's body runs and is closed after the
    // destructor's body has released the request.
    Apartment apartment;
    IXMLHTTPRequest* request = nullptr;
};

LoopbackServer::Handler answer(const std::string& bytes)
{
    // The bytes are captured by copy, since the argument is usually a temporary that is gone when
    // the handler runs.
    return
        [bytes](LoopbackServer&, int connection, const std::string&) { LoopbackServer::send_all(connection, bytes); };
}

TEST_F(XmlHttpTest, AnAnswerOfTheServerWithItsStatusAndText)
{
    struct Case {
        int status;
        const char* reason;
        const char* body;
    };
    for (const Case& c :
         {Case{200, "OK", "h\xc3\xa9llo"}, Case{404, "Not Found", "missing"}, Case{500, "Internal Server Error", ""}}) {
        // Each case has its own server, while the same request object is opened again.
        LoopbackServer server(answer(LoopbackServer::response(c.status, c.reason, "", c.body)));
        ASSERT_EQ(open(server.url("/x")), S_OK);
        EXPECT_EQ(ready_state(), 1);
        ASSERT_EQ(request->send(empty()), S_OK);
        // A synchronous send returns only when the request has ended, so the state goes straight
        // from 1 to 4 as seen here.
        EXPECT_EQ(ready_state(), 4);
        LONG code = 0;
        EXPECT_EQ(status(code), S_OK);
        // A 404 or 500 is still an answer: send succeeds and the code is reported through the
        // status.
        EXPECT_EQ(code, c.status);
        std::u16string body;
        EXPECT_EQ(text(body), S_OK);
        EXPECT_EQ(body, platform::utf16_from_utf8(c.body));
    }
}

TEST_F(XmlHttpTest, TheRequestCarriesItsMethodHeadersAndBody)
{
    // Declared before the server, whose handler writes to it by reference, so it outlives the
    // server.
    std::string head;
    LoopbackServer server([&head](LoopbackServer&, int connection, const std::string& received) {
        head = received;
        LoopbackServer::send_all(connection, LoopbackServer::response(200, "OK", "", "ok"));
    });
    ASSERT_EQ(open(server.url("/post"), false, u"POST"), S_OK);
    EXPECT_EQ(request->setRequestHeader(Text(u"X-Name").value, Text(u"value 1").value), S_OK);
    // A header that would add lines of its own, or a name that is not a token, is refused.
    EXPECT_EQ(request->setRequestHeader(Text(u"X-Evil").value, Text(u"a\r\nInjected: 1").value), E_INVALIDARG);
    EXPECT_EQ(request->setRequestHeader(Text(u"X Bad").value, Text(u"v").value), E_INVALIDARG);
    VARIANT body;
    VariantInit(&body);
    body.vt = VT_BSTR;
    body.bstrVal = SysAllocString(u"a=1");
    ASSERT_EQ(request->send(body), S_OK);
    // The caller still owns the body after send and frees its BSTR here.
    VariantClear(&body);
    // rfind from position 0 can match only at the start, so this tests the first line of the
    // request.
    EXPECT_EQ(head.rfind("POST /post HTTP/1.1\r\n", 0), 0u) << head;
    // The line break in front makes sure that the name starts a header line.
    EXPECT_NE(head.find("\r\nX-Name: value 1\r\n"), std::string::npos) << head;
    EXPECT_EQ(head.find("Injected"), std::string::npos);
    // Headers belong between open and send.
    EXPECT_EQ(request->setRequestHeader(Text(u"X-Late").value, Text(u"v").value), E_FAIL);
    // The request has already been sent, so another send needs a new open.
    EXPECT_EQ(request->send(empty()), E_FAIL);
}

TEST_F(XmlHttpTest, OnlyWebAddressesAndTokenMethodsOpen)
{
    for (const char* url :
         {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "/relative", "", "http//x"}) {
        // Refused in open itself, so the state stays 0 and nothing is left to send.
        EXPECT_EQ(open(url), E_INVALIDARG) << url;
        EXPECT_EQ(ready_state(), 0);
    }
    EXPECT_EQ(open("http://127.0.0.1:1/", false, u"GE T"), E_INVALIDARG);
    EXPECT_EQ(request->send(empty()), E_FAIL);
    EXPECT_EQ(open("https://127.0.0.1:1/"), S_OK);
}

TEST_F(XmlHttpTest, RedirectsAreFollowedToWebAddressesOnly)
{
    LoopbackServer server([](LoopbackServer& self, int connection, const std::string& head) {
        // The path selects the answer: "/final" ends the chain, "/to-file" points to a file
        // address, and other paths redirect to "/final".
        if (head.rfind("GET /final", 0) == 0)
            LoopbackServer::send_all(connection, LoopbackServer::response(200, "OK", "", "final"));
        else if (head.rfind("GET /to-file", 0) == 0)
            LoopbackServer::send_all(connection,
                                     LoopbackServer::response(302, "Found", "Location: file:///etc/hostname\r\n", ""));
        else
            LoopbackServer::send_all(
                connection,
                LoopbackServer::response(302, "Found", "Location: " + self.url("/final") + "\r\n", "moved"));
    });
    ASSERT_EQ(open(server.url("/start")), S_OK);
    ASSERT_EQ(request->send(empty()), S_OK);
    LONG code = 0;
    EXPECT_EQ(status(code), S_OK);
    // The status and text are those of the last answer in the chain; the 302 and its body "moved"
    // do not show.
    EXPECT_EQ(code, 200);
    std::u16string body;
    EXPECT_EQ(text(body), S_OK);
    EXPECT_EQ(body, u"final");

    // Opened again after a success, so the failures below also prove that the earlier 200 and
    // "final" are not kept.
    ASSERT_EQ(open(server.url("/to-file")), S_OK);
    EXPECT_EQ(request->send(empty()), E_FAIL);
    // State 4 means that the request has ended, not that it succeeded.
    EXPECT_EQ(ready_state(), 4);
    EXPECT_EQ(status(code), E_FAIL);
    EXPECT_EQ(text(body), E_FAIL);
}

TEST_F(XmlHttpTest, AConnectionResetIsAFailure)
{
    LoopbackServer server(
        [](LoopbackServer&, int connection, const std::string&) { LoopbackServer::reset_connection(connection); });
    ASSERT_EQ(open(server.url("/")), S_OK);
    EXPECT_EQ(request->send(empty()), E_FAIL);
    EXPECT_EQ(ready_state(), 4);
    std::u16string body;
    EXPECT_EQ(text(body), E_FAIL);
}

TEST_F(XmlHttpTest, AbortEndsARequestUnderWayAtOnce)
{
    // The handler sends no answer, so the request is still under way when abort is called.
    LoopbackServer server([](LoopbackServer& self, int, const std::string&) { self.wait_until(std::nullopt); });
    ASSERT_EQ(open(server.url("/"), true), S_OK);
    ASSERT_EQ(request->send(empty()), S_OK);
    const LONG sent = ready_state();
    // How far the request has come by now depends on timing, so both states in progress are
    // accepted.
    EXPECT_TRUE(sent == 2 || sent == 3) << sent;
    std::u16string body;
    EXPECT_EQ(text(body), E_PENDING);
    EXPECT_EQ(request->abort(), S_OK);
    // Abort goes back to the unopened state, not to 4 as a failed request does.
    EXPECT_EQ(ready_state(), 0);
}

TEST_F(XmlHttpTest, ARequestEndsWhenItsTimeIsUpOnThePlatformClock)
{
    // Declared before the server, whose handler uses it, so the clock is destroyed after the
    // server.
    platform::testing::VirtualClock clock;
    LoopbackServer server([&clock](LoopbackServer& self, int, const std::string&) {
        // Moves the virtual clock by the whole limit once the request has arrived, so the timeout
        // comes without a real wait of that length.
        clock.advance(platform::net::request_time_limit_ms);
        self.wait_until(std::nullopt);
    });
    ASSERT_EQ(open(server.url("/")), S_OK);
    EXPECT_EQ(request->send(empty()), E_FAIL);
    EXPECT_EQ(ready_state(), 4);
}

TEST(ResponseText, IsDecodedByItsCharset)
{
    struct Case {
        const char* content_type;
        std::string body;
        std::u16string text;
    };
    // Charset names match in either case and may be quoted, and other parameters are skipped. An
    // unknown charset falls back to UTF-8. A byte-order mark overrides the header and is dropped
    // from the text, and an invalid byte becomes U+FFFD. Bodies with zero bytes need an explicit
    // length. One literal is split so that its 'a' is not read as part of the hexadecimal escape
    // before it.
    const Case cases[] = {
        {"text/plain", "\xc3\xa9", u"\u00e9"},
        {"text/plain; charset=ISO-8859-1", "\xe9", u"\u00e9"},
        {"text/html;Charset=\"windows-1252\"", "\x80", u"\u20ac"},
        {"text/plain; format=flowed; charset=utf-16le", std::string("a\0b\0", 4), u"ab"},
        {"text/plain; charset=UTF-16BE", std::string("\0a", 2), u"a"},
        {"text/plain; charset=unknown-thing", "\xc3\xa9", u"\u00e9"},
        {"text/plain; charset=ISO-8859-1", "\xef\xbb\xbf\xc3\xa9", u"\u00e9"}, // the byte-order mark decides
        {"text/plain",
         std::string("\xff\xfe"
                     "a\0",
                     4),
         u"a"},
        {"text/plain", "bad \xff", u"bad \uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::net::decode_response(c.body, c.content_type), c.text) << c.content_type;
}

TEST(ConnectionManager, ConnectsAtOnceAndReleasesWhatItGave)
{
    CONNMGR_CONNECTIONINFO info{};
    info.cbSize = sizeof info;
    HANDLE connection = nullptr;
    DWORD status = 0;
    // The count is shared by the process, so the checks are made relative to its value at the
    // start.
    const int before = platform::net::open_connections();
    ASSERT_EQ(ConnMgrEstablishConnectionSync(&info, &connection, 30000, &status), S_OK);
    EXPECT_NE(connection, nullptr);
    EXPECT_EQ(status, static_cast<DWORD>(CONNMGR_STATUS_CONNECTED));
    EXPECT_EQ(platform::net::open_connections(), before + 1);
    EXPECT_EQ(ConnMgrReleaseConnection(connection, 10), S_OK);
    // A handle can be released once; after that it is as invalid as null.
    EXPECT_EQ(ConnMgrReleaseConnection(connection, 10), E_INVALIDARG);
    EXPECT_EQ(ConnMgrReleaseConnection(nullptr, 10), E_INVALIDARG);
    info.cbSize = 64 + 1;
    EXPECT_EQ(ConnMgrEstablishConnectionSync(&info, &connection, 30000, &status), E_INVALIDARG);
    // Restored so that the next failure comes from the switch and not from the size.
    info.cbSize = sizeof info;
    platform::net::set_connections_fail(true);
    EXPECT_EQ(ConnMgrEstablishConnectionSync(&info, &connection, 30000, &status), E_FAIL);
    // The switch is global; left on, it would make later connections fail too.
    platform::net::set_connections_fail(false);
    // The refused and failed attempts must not have added to the count.
    EXPECT_EQ(platform::net::open_connections(), before);
}

} // namespace
