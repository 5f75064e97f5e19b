/*
 * Runs one HTTP exchange per send on a worker thread and lets the caller follow it through a small
 * state machine. open checks and stores a request, setRequestHeader adds to it, and send moves it
 * into the thread, where transfer drives a libcurl multi handle. The libcurl callbacks fill in
 * status, content type and body under lock_, and the getters read them under the same lock. abort
 * wakes and joins the thread before it resets the state; both open and the destructor go through
 * it, so two transfers of one object do not overlap.
 */
#include "platform/base/codepage.h"
#include "platform/kernel/clock.h"
#include "platform/net/request_checks.h"
#include "platform/net/response_text.h"
#include "platform/net/xml_http.h"

#include <curl/curl.h>

#include <cstdlib>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform::net {

namespace {

// How often, in real time, a transfer looks at its abort request and its
// time limit while it waits for the network.
constexpr int poll_interval_ms = 50;

void initialise_curl_once()
{
    // curl_global_init has to come before other libcurl use, and call_once makes objects created
    // at the same time on several threads wait for the one call.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Uses the stored length, so zeros inside the text are kept, and a null BSTR gives an empty
// string.
std::string utf8_of(BSTR text) { return platform::utf8_from_utf16(std::u16string_view(text, SysStringLen(text))); }

// Loopback addresses never go through a proxy, whatever the environment says.
std::string no_proxy_list()
{
    std::string list = "localhost,127.0.0.1,::1";
    // Setting CURLOPT_NOPROXY overrides the environment variable, so the user's own list has to be
    // appended here. The lower-case name wins, and an empty variable counts as unset.
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* value = std::getenv(name); value != nullptr && *value != 0)
            return list + "," + value;
    }
    return list;
}

// Everything the worker needs, held as owned UTF-8 strings so that the caller's BSTRs may be freed
// once open or send returns.
struct Request {
    std::string method;
    std::string url;
    bool async = true;
    // Without a value the option is not set at all, which differs from an empty name.
    std::optional<std::string> user;
    std::optional<std::string> password;
    std::vector<std::string> headers;
    std::string body;
};

// The public methods belong to the caller's thread; transfer and the two callbacks run on the
// worker. What both sides touch is guarded by lock_.
class XmlHttpRequest final : public IXMLHTTPRequest {
public:
    XmlHttpRequest() { initialise_curl_once(); }

    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        if (out == nullptr)
            return E_POINTER;
        *out = nullptr;
        if (iid != IID_IUnknown && iid != IID_IXMLHTTPRequest)
            return E_NOINTERFACE;
        AddRef();
        *out = static_cast<IXMLHTTPRequest*>(this);
        return S_OK;
    }
    ULONG AddRef() override { return refs_.add(); }
    ULONG Release() override
    {
        const ULONG left = refs_.release();
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT open(BSTR method, BSTR url, VARIANT async, VARIANT user, VARIANT password) override;
    HRESULT setRequestHeader(BSTR header, BSTR value) override;
    HRESULT send(VARIANT body) override;
    HRESULT abort() override;
    HRESULT get_status(LONG* status) override;
    HRESULT get_responseText(BSTR* text) override;
    HRESULT get_readyState(LONG* state) override;

private:
    // Destroying a joinable std::thread ends the process, and the worker uses this object through
    // `this`. So the last Release waits here until the worker has left.
    ~XmlHttpRequest() { abort(); }

    void transfer(Request request, DWORD started);
    void configure(CURL* easy, const Request& request, curl_slist* headers);
    static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t on_header(char* data, std::size_t size, std::size_t count, void* self);

    platform::ole::RefCount refs_;
    std::thread transfer_; // touched only by the caller's thread

    // Shared with the transfer thread.
    std::mutex lock_;
    LONG ready_state_ = 0;
    // Holds a request only between open and send.
    std::optional<Request> opened_;
    std::optional<LONG> status_;
    std::string content_type_;
    std::string body_;
    // True once a transfer has ended with a complete answer. An HTTP error such as 404 is an
    // answer too; a broken connection is not.
    bool answered_ = false;
    bool abort_requested_ = false;
    CURLM* multi_ = nullptr; // while a transfer runs
};

HRESULT XmlHttpRequest::open(BSTR method, BSTR url, VARIANT async, VARIANT user, VARIANT password)
{
    // Comes before the checks, so a refused open also drops the earlier request and leaves
    // readyState at 0.
    abort();
    Request request;
    request.method = utf8_of(method);
    request.url = utf8_of(url);
    if (!is_token(request.method) || !is_web_address(request.url))
        return E_INVALIDARG;
    // Any VARIANT_BOOL other than zero means true. VT_EMPTY keeps the default of Request, which is
    // true.
    if (async.vt == VT_BOOL)
        request.async = async.boolVal != VARIANT_FALSE;
    else if (async.vt != VT_EMPTY)
        return E_INVALIDARG;
    if (user.vt == VT_BSTR)
        request.user = utf8_of(user.bstrVal);
    if (password.vt == VT_BSTR)
        request.password = utf8_of(password.bstrVal);
    std::lock_guard guard(lock_);
    opened_ = std::move(request);
    ready_state_ = 1;
    return S_OK;
}

HRESULT XmlHttpRequest::setRequestHeader(BSTR header, BSTR value)
{
    const std::string name = utf8_of(header);
    const std::string text = utf8_of(value);
    if (!is_token(name) || !is_header_value(text))
        return E_INVALIDARG;
    std::lock_guard guard(lock_);
    // State 1 means opened and not yet sent; later headers could not reach the worker's own copy.
    if (ready_state_ != 1 || !opened_)
        return E_FAIL;
    // "Name;" is how libcurl sends a header with an empty value.
    opened_->headers.push_back(text.empty() ? name + ";" : name + ": " + text);
    return S_OK;
}

HRESULT XmlHttpRequest::send(VARIANT body)
{
    Request request;
    {
        std::lock_guard guard(lock_);
        if (ready_state_ != 1 || !opened_)
            return E_FAIL;
        // An argument of another type leaves the request opened, so the caller can call send
        // again.
        if (body.vt == VT_BSTR)
            opened_->body = utf8_of(body.bstrVal);
        else if (body.vt != VT_EMPTY && body.vt != VT_NULL)
            return E_INVALIDARG;
        // The worker gets its own request and can read it without the lock. Emptying opened_ and
        // moving to state 2 under one lock makes a second send fail until the next open.
        request = std::move(*opened_);
        opened_.reset();
        ready_state_ = 2;
    }
    const bool async = request.async;
    // Assigning over a joinable thread would end the process; state 1 rules that out, since open
    // has already joined the old one. The start time is taken here, so the time needed to start
    // the thread counts towards the limit.
    transfer_ = std::thread(&XmlHttpRequest::transfer, this, std::move(request), GetTickCount());
    if (async)
        return S_OK;
    // lock_ must be free during the join, because the worker takes it to store its result.
    transfer_.join();
    std::lock_guard guard(lock_);
    return answered_ ? S_OK : E_FAIL;
}

HRESULT XmlHttpRequest::abort()
{
    {
        std::lock_guard guard(lock_);
        abort_requested_ = true;
        // Cuts short a wait in curl_multi_poll. A wakeup sent just before the poll starts is
        // remembered by libcurl, so it is not lost.
        if (multi_ != nullptr)
            curl_multi_wakeup(multi_);
    }
    // Must happen without lock_, which the worker needs in order to finish. After the join nothing
    // else writes the fields, so the reset below cannot be undone by a late callback.
    if (transfer_.joinable())
        transfer_.join();
    std::lock_guard guard(lock_);
    abort_requested_ = false;
    ready_state_ = 0;
    opened_.reset();
    status_.reset();
    content_type_.clear();
    body_.clear();
    answered_ = false;
    return S_OK;
}

HRESULT XmlHttpRequest::get_status(LONG* status)
{
    if (status == nullptr)
        return E_POINTER;
    std::lock_guard guard(lock_);
    if (ready_state_ < 3)
        return E_PENDING;
    // A transfer that broke off after its head may have left a status behind; at state 4 without
    // an answer it is not handed out.
    if (!status_ || (ready_state_ == 4 && !answered_))
        return E_FAIL;
    *status = *status_;
    return S_OK;
}

HRESULT XmlHttpRequest::get_responseText(BSTR* text)
{
    if (text == nullptr)
        return E_POINTER;
    *text = nullptr;
    std::lock_guard guard(lock_);
    if (ready_state_ < 4)
        return E_PENDING;
    if (!answered_)
        return E_FAIL;
    // Decoded anew on each call from the raw bytes; the caller owns the returned BSTR.
    const std::u16string decoded = decode_response(body_, content_type_);
    *text = SysAllocStringLen(decoded.data(), static_cast<UINT>(decoded.size()));
    return *text != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT XmlHttpRequest::get_readyState(LONG* state)
{
    if (state == nullptr)
        return E_POINTER;
    std::lock_guard guard(lock_);
    *state = ready_state_;
    return S_OK;
}

void XmlHttpRequest::configure(CURL* easy, const Request& request, curl_slist* headers)
{
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for timeouts, which would be unsuitable on a worker thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The bound in real time; the loop in transfer applies the same number to the platform's
    // clock, and the earlier of the two ends the request.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request_time_limit_ms));
    curl_easy_setopt(easy, CURLOPT_NOPROXY, no_proxy_list().c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &XmlHttpRequest::on_body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &XmlHttpRequest::on_header);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    if (request.user)
        curl_easy_setopt(easy, CURLOPT_USERNAME, request.user->c_str());
    if (request.password)
        curl_easy_setopt(easy, CURLOPT_PASSWORD, request.password->c_str());
    if (request.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        // CURLOPT_CUSTOMREQUEST changes only the verb on the wire. A PUT with a body thus uses the
        // POST machinery below under the name PUT, while a DELETE without one sends no body.
        if (request.method != "POST")
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (request.method == "POST" || !request.body.empty()) {
            // The explicit size lets the body contain zero bytes. libcurl does not copy
            // POSTFIELDS, so the request must outlive the transfer; it does, as a parameter of
            // transfer.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        }
    }
}

// Body of the worker thread. It ends by storing the outcome, also when no handle could be made, so
// a request that is not aborted reaches state 4.
void XmlHttpRequest::transfer(Request request, DWORD started)
{
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    curl_slist* headers = nullptr;
    for (const std::string& header : request.headers)
        headers = curl_slist_append(headers, header.c_str());

    bool answered = false;
    if (easy != nullptr && multi != nullptr) {
        // CURLOPT_NOPROXY copies its text, so a temporary serves.
        configure(easy, request, headers);
        curl_multi_add_handle(multi, easy);
        {
            std::lock_guard guard(lock_);
            // From here on abort can wake the poll. An abort that came earlier is still seen
            // through abort_requested_ in the loop.
            multi_ = multi;
        }
        int running = 1;
        bool given_up = false;
        while (running != 0) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) {
                given_up = true;
                break;
            }
            // Checked before the abort flag and the limit, so a transfer that has just finished
            // keeps its result.
            if (running == 0)
                break;
            {
                std::lock_guard guard(lock_);
                given_up = abort_requested_;
            }
            // The limit counts on the platform's clock, so it is the one
            // the caller's own waits and stopwatches see.
            if (given_up || GetTickCount() - started >= request_time_limit_ms) {
                given_up = true;
                break;
            }
            curl_multi_poll(multi, nullptr, 0, poll_interval_ms, nullptr);
        }
        if (!given_up) {
            int left = 0;
            // The multi interface reports the result of a transfer as a message; running == 0
            // alone does not tell success from failure.
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                    answered = message->data.result == CURLE_OK;
            }
        }
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        std::lock_guard guard(lock_);
        // Cleared under the lock before the handle is cleaned up, so abort cannot wake a destroyed
        // handle.
        multi_ = nullptr;
        if (answered)
            status_ = static_cast<LONG>(code);
        curl_multi_remove_handle(multi, easy);
    }
    // libcurl keeps a pointer to the header list instead of copying it, so the list is freed only
    // after the transfer is over.
    curl_slist_free_all(headers);
    if (easy != nullptr)
        curl_easy_cleanup(easy);
    if (multi != nullptr)
        curl_multi_cleanup(multi);

    std::lock_guard guard(lock_);
    // Stored together with state 4, so a reader that sees 4 also sees the final answered_. During
    // an abort the state is left alone, as abort sets it to 0 after the join.
    answered_ = answered;
    if (!abort_requested_)
        ready_state_ = 4;
}

std::size_t XmlHttpRequest::on_body(char* data, std::size_t size, std::size_t count, void* self)
{
    auto* request = static_cast<XmlHttpRequest*>(self);
    std::lock_guard guard(request->lock_);
    // libcurl may deliver the body in many pieces, so each is appended. Returning fewer bytes than
    // were given would make libcurl fail the transfer.
    request->body_.append(data, size * count);
    return size * count;
}

std::size_t XmlHttpRequest::on_header(char* data, std::size_t size, std::size_t count, void* self)
{
    auto* request = static_cast<XmlHttpRequest*>(self);
    // libcurl passes one complete header line per call, without a terminating zero.
    const std::string_view line(data, size * count);
    std::lock_guard guard(request->lock_);
    request->ready_state_ = 3;
    if (line.substr(0, 5) == "HTTP/") {
        // A new answer (after a redirect or an interim one): its head
        // replaces the one before, and so does its body.
        const std::size_t space = line.find(' ');
        // In "HTTP/1.1 200 OK" the space is at 8, and the three characters from 9 give 200.
        request->status_ =
            space == std::string_view::npos ? 0 : std::atol(std::string(line.substr(space + 1, 3)).c_str());
        request->content_type_.clear();
        request->body_.clear();
    } else if (line.size() > 13) {
        std::string name(line.substr(0, 13));
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == "content-type:") {
            std::string_view value = line.substr(13);
            while (!value.empty() && (value.back() == '\r' || value.back() == '\n'))
                value.remove_suffix(1);
            request->content_type_ = std::string(value);
        }
    }
    return size * count;
}

} // namespace

HRESULT create_xml_http_request(REFIID iid, void** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    auto* request = new (std::nothrow) XmlHttpRequest;
    if (request == nullptr)
        return E_OUTOFMEMORY;
    // The new object starts with one reference. QueryInterface adds a second and Release drops the
    // first, leaving one for the caller; if the interface is refused, the same Release deletes the
    // object.
    const HRESULT result = request->QueryInterface(iid, out);
    request->Release();
    return result;
}

} // namespace platform::net
