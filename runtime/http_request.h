// One HTTP request carried through the platform's XML HTTP request object
// without blocking the UI thread.
//
// The client opens a data connection and starts its worker. Its user opens,
// sets up and sends the request on request(), then calls arm(). Each time
// it is armed the worker waits 100 ms, looks at the request once and hands
// the result to the UI thread (an active object), where RunL reports to the
// listener: while the request is under way a progress that counts the
// seconds modulo 10 and re-arms; at the end progress 1.0 and completed with
// the response, or progress 1.0 with "ServerSendFailed" and failed. An
// answer with an HTTP status of 400 or above counts as a failure.
//
// The client belongs to the UI thread, which must be in the COM apartment,
// and needs the Application's active scheduler.
#pragma once

#include "runtime/active.h"
#include "runtime/event.h"
#include "runtime/http_request_listener.h"
#include "runtime/interface_holder.h"
#include "runtime/stopwatch.h"
#include "runtime/text_types.h"
#include "runtime/thread.h"

#include "platform/net/xml_http.h"

#include <memory>

class HTTPRequestImpl : public Thread, public CActive {
public:
    // The result states of a poll.
    static constexpr int server_busy = 0;
    static constexpr int server_send_failed = 1;
    static constexpr int server_success = 2;

    explicit HTTPRequestImpl(HTTPRequestListener& listener);
    // Waits for a poll in progress, stops the worker, aborts the request
    // and releases the connection.
    ~HTTPRequestImpl() override;

    // The request object to open and send; null when it could not be made.
    IXMLHTTPRequest* request() const { return request_.get(); }
    // After the send: the worker polls once and reports.
    void arm();
    // Progress 1.0 with the text, then failed.
    void report_failure(const String& status);

protected:
    void run() override;
    void RunL() override;
    void DoCancel() override;

private:
    // One look at the request, on the worker thread.
    void poll();

    HTTPRequestListener& listener_;
    HANDLE connection_ = nullptr;
    InterfaceHolder<IXMLHTTPRequest> request_;
    Stopwatch stopwatch_;
    Event event_;
    String status_;
    String response_;
    int state_ = server_busy;
    bool worker_started_ = false;
    // Cleared when the client is destroyed, so a RunL whose listener
    // destroyed the client touches nothing more.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
