/*
 * Passes one request back and forth between a worker thread that polls it and the UI thread that
 * reports on it. arm sets the event, the worker wakes, fills state_, status_ and response_ in poll
 * and calls notify, and RunL then reads them. The threads take turns with these fields instead of
 * locking them, so nothing may set the event while a result is still waiting to be read.
 */
#include "runtime/http_request.h"

#include "runtime/com_text.h"
#include "runtime/log.h"
#include "runtime/sleep.h"

#include "platform/net/connection_manager.h"

#include <cmath>

namespace {

const char16_t* status_text(int state)
{
    switch (state) {
    case HTTPRequestImpl::server_send_failed: return u"ServerSendFailed";
    case HTTPRequestImpl::server_success: return u"ServerSuccess";
    default: return u"ServerBusy";
    }
}

InterfaceHolder<IXMLHTTPRequest> new_request()
{
    // Releases its own reference when the function ends, which leaves the caller with just the one
    // to the request interface.
    InterfaceHolder<IUnknown> object;
    InterfaceHolder<IXMLHTTPRequest> request;
    if (FAILED(CoCreateInstance(CLSID_XMLHTTPRequest, nullptr, CLSCTX_ALL, IID_IUnknown,
                                reinterpret_cast<void**>(object.out()))) ||
        !object || FAILED(object->QueryInterface(IID_IXMLHTTPRequest, reinterpret_cast<void**>(request.out()))))
        request.reset();
    return request;
}

} // namespace

HTTPRequestImpl::HTTPRequestImpl(HTTPRequestListener& listener) : listener_(listener), request_(new_request())
{
    CONNMGR_CONNECTIONINFO info{};
    info.cbSize = sizeof info;
    // Marks guidDestNet as a field to be used; without this flag the connection manager would
    // ignore it.
    info.dwParams = CONNMGR_PARAM_GUIDDESTNET;
    info.dwFlags =
        CONNMGR_FLAG_PROXY_HTTP | CONNMGR_FLAG_PROXY_WAP | CONNMGR_FLAG_PROXY_SOCKS4 | CONNMGR_FLAG_PROXY_SOCKS5;
    info.dwPriority = CONNMGR_PRIORITY_USERINTERACTIVE;
    info.guidDestNet = IID_DestNetInternet;
    DWORD connection_status = 0;
    // Blocks for up to 30000 ms. A failure is logged and the construction goes on, so a request
    // object can exist without a connection.
    if (FAILED(ConnMgrEstablishConnectionSync(&info, &connection_, 30000, &connection_status))) {
        get_log() << "ConnMgrEstablishConnectionSync failed\n";
        connection_ = nullptr;
    }

    get_log() << "HTTPRequestImpl() 1\n";
    // Cleared before the worker starts, so its first wait lasts until arm is called.
    event_.reset();
    worker_started_ = start();
    get_log() << "HTTPRequestImpl() 2\n";
}

HTTPRequestImpl::~HTTPRequestImpl()
{
    *alive_ = false;
    get_log() << "~HTTPRequestImpl() 1\n";
    // Comes before the worker is stopped: a poll under way must still reach its notify, or the
    // cancel would have no completion to wait for.
    cancel();
    get_log() << "~HTTPRequestImpl() 2\n";
    // The flag must be up before the event is set. The other way round, the worker could wake, see
    // no stop, poll once more and wait again, and join would never return.
    request_stop();
    event_.set();
    join();
    // After join no poll can be using the request at the same time.
    if (request_)
        request_->abort();
    get_log() << "~HTTPRequestImpl() 3\n";
    if (FAILED(ConnMgrReleaseConnection(connection_, 10)))
        get_log() << "ConnMgrReleaseConnection failed\n";
}

void HTTPRequestImpl::arm()
{
    // Must precede the event, so that the worker's notify finds the object already active.
    set_active();
    if (!worker_started_) {
        // Nobody would poll: the request fails at once, and a cancel finds
        // its completion instead of waiting for ever.
        state_ = server_send_failed;
        status_ = status_text(state_);
        notify();
        return;
    }
    event_.set();
}

void HTTPRequestImpl::report_failure(const String& status)
{
    // The local copy keeps the flag readable even if progress destroys the client, and with it
    // alive_ and listener_.
    const std::shared_ptr<bool> alive = alive_;
    listener_.progress(1.0, status);
    if (*alive)
        listener_.failed();
}

void HTTPRequestImpl::run()
{
    for (;;) {
        event_.wait();
        // Cleared before the work, not after it: once notify has run, RunL may arm again straight
        // away, and a later reset would wipe out that signal and leave the worker waiting.
        event_.reset();
        get_log() << "HTTPRequestImpl::run() 1\n";
        if (stop_requested() != 0)
            return;
        get_log() << "HTTPRequestImpl::run() 2\n";
        sleep_ms(100);
        poll();
        notify();
    }
}

void HTTPRequestImpl::poll()
{
    LONG ready_state = 0;
    if (!request_ || FAILED(request_->get_readyState(&ready_state))) {
        state_ = server_send_failed;
    } else if (ready_state != 4) {
        state_ = server_busy;
    } else {
        // An error status is a failed request, whatever text came with it.
        LONG http_status = 0;
        // Starts as null so that the failure branch can free it whichever test failed; with a
        // status of 404 the text is never asked for, and SysFreeString accepts null.
        BSTR text = nullptr;
        if (FAILED(request_->get_status(&http_status)) || http_status >= 400 ||
            FAILED(request_->get_responseText(&text)) || text == nullptr) {
            SysFreeString(text);
            state_ = server_send_failed;
        } else {
            response_ = string_from_bstr(text);
            state_ = server_success;
        }
    }
    status_ = status_text(state_);
}

void HTTPRequestImpl::RunL()
{
    get_log() << "HTTPRequestImpl::RunL() " << state_ << "\n";
    // Copies: the listener may destroy the client in any callback.
    const std::shared_ptr<bool> alive = alive_;
    const String status = status_;
    HTTPRequestListener& listener = listener_;
    switch (state_) {
    case server_send_failed: report_failure(status); return;
    case server_success: {
        const String response = response_;
        listener.progress(1.0, status);
        if (*alive)
            listener.completed(response);
        return;
    }
    // Only this case arms again, so polling ends by itself at either final state.
    default: {
        const double seconds = stopwatch_.elapsed();
        // The fraction climbs from 0 towards 1 every ten seconds: at 23.5 seconds, 23.5 - 20 =
        // 3.5, which gives 0.35.
        listener.progress((seconds - 10 * std::floor(seconds / 10)) / 10, status);
        if (*alive)
            arm();
        return;
    }
    }
}

void HTTPRequestImpl::DoCancel() { get_log() << "HTTPRequestImpl::DoCancel()\n"; }
