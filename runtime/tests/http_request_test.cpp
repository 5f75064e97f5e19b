#include "log_test_support.h"

#include "runtime/active_scheduler.h"
#include "runtime/com_init.h"
#include "runtime/com_text.h"
#include "runtime/http_request.h"

#include "platform/kernel/threads.h"
#include "platform/net/connection_manager.h"
#include "platform/testing/loopback_server.h"
#include "platform/testing/virtual_clock.h"
#include "platform/user/messages.h"
#include "platform/user/windowing_reset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::testing::LoopbackServer;

struct Report {
    enum Kind { progress, failed, completed } kind;
    double fraction = 0;
    String text; // the status of a progress, the response of a completion
    DWORD thread = 0;
};

class RecordingListener : public HTTPRequestListener {
public:
    std::vector<Report> reports;
    std::function<void(const Report&)> after;
    bool done = false;

    void progress(double fraction, const String& status) override { add({Report::progress, fraction, status}); }
    void failed() override
    {
        done = true;
        add({Report::failed, 0, String()});
    }
    void completed(const String& response) override
    {
        done = true;
        add({Report::completed, 0, response});
    }

private:
    void add(Report report)
    {
        report.thread = GetCurrentThreadId();
        reports.push_back(report);
        if (after)
            after(reports.back());
    }
};

struct WindowingReset {
    ~WindowingReset() { platform::user::reset_windowing(); }
};

// The UI thread of an application: the COM apartment, the scheduler, the
// virtual clock (the client's 100 ms pauses move it), and the log on.
class HttpRequestTest : public LoggingTest {
protected:
    HttpRequestTest()
    {
        set_log_switch(1);
        set_active_scheduler(&scheduler);
    }
    ~HttpRequestTest() override { set_active_scheduler(nullptr); }

    static VARIANT no_value()
    {
        VARIANT value;
        VariantInit(&value);
        return value;
    }

    // Opens and sends a GET of the address on the client's request object
    // and arms the client.
    static void send(HTTPRequestImpl& client, const std::string& url)
    {
        ASSERT_NE(client.request(), nullptr);
        VARIANT async;
        VariantInit(&async);
        async.vt = VT_BOOL;
        async.boolVal = VARIANT_TRUE;
        const BstrText method(u"GET");
        const BstrText address(String(url.begin(), url.end()));
        ASSERT_EQ(client.request()->open(method.get(), address.get(), async, no_value(), no_value()), S_OK);
        ASSERT_EQ(client.request()->send(no_value()), S_OK);
        client.arm();
    }

    static void pump_until(const std::function<bool()>& done)
    {
        MSG message{};
        while (!done() && GetMessageW(&message, nullptr, 0, 0) > 0)
            DispatchMessageW(&message);
    }

    // Each poll moves the virtual clock 100 ms on, and polls follow one
    // another far faster than a transfer on another thread may take in
    // real time: left alone they would run the clock past the request's
    // time limit while the answer is on its way. So at each busy report
    // the UI thread waits, in real time, for the transfer to end, unless
    // the server itself waits for the virtual clock to move.
    static void let_transfer_catch_up(const HTTPRequestImpl& client, const LoopbackServer& server)
    {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            LONG state = 0;
            if (client.request() == nullptr || FAILED(client.request()->get_readyState(&state)) || state == 4 ||
                server.waiting())
                return;
            if (std::chrono::steady_clock::now() > give_up) {
                ADD_FAILURE() << "the transfer did not end";
                return;
            }
            std::this_thread::yield();
        }
    }

    static bool is_busy(const Report& report)
    {
        return report.kind == Report::progress && report.text == u"ServerBusy";
    }

    // The whole request: its reports, the client gone afterwards.
    std::vector<Report> fetch(const LoopbackServer& server, const std::string& path)
    {
        RecordingListener listener;
        {
            HTTPRequestImpl client(listener);
            listener.after = [&](const Report& report) {
                if (is_busy(report))
                    let_transfer_catch_up(client, server);
            };
            send(client, server.url(path));
            pump_until([&] { return listener.done; });
        }
        return listener.reports;
    }

    // Every report but the last two is a busy progress; those two are
    // progress 1.0 with the final status and then the end.
    void expect_end(const std::vector<Report>& reports, const char16_t* status, Report::Kind end,
                    const String& response = String())
    {
        ASSERT_GE(reports.size(), 2u);
        for (std::size_t i = 0; i + 2 < reports.size(); ++i) {
            EXPECT_EQ(reports[i].kind, Report::progress);
            EXPECT_EQ(reports[i].text, u"ServerBusy");
            EXPECT_LT(reports[i].fraction, 1.0);
        }
        const Report& last_progress = reports[reports.size() - 2];
        EXPECT_EQ(last_progress.kind, Report::progress);
        EXPECT_EQ(last_progress.fraction, 1.0);
        EXPECT_EQ(last_progress.text, status);
        EXPECT_EQ(reports.back().kind, end);
        EXPECT_EQ(reports.back().text, response);
        for (const Report& report : reports)
            EXPECT_EQ(report.thread, GetCurrentThreadId()) << "callbacks run on the UI thread";
    }

    WindowingReset reset;
    platform::testing::VirtualClock clock;
    ComInit apartment;
    CActiveScheduler scheduler{nullptr};
};

LoopbackServer::Handler answer(int status, const std::string& reason, const std::string& headers,
                               const std::string& body)
{
    const std::string bytes = LoopbackServer::response(status, reason, headers, body);
    return
        [bytes](LoopbackServer&, int connection, const std::string&) { LoopbackServer::send_all(connection, bytes); };
}

TEST_F(HttpRequestTest, AnAnsweredRequestCompletesWithItsText)
{
    LoopbackServer server(answer(200, "OK", "Content-Type: text/plain; charset=ISO-8859-1\r\n", "caf\xe9"));
    expect_end(fetch(server, "/"), u"ServerSuccess", Report::completed, u"caf\u00e9");
}

TEST_F(HttpRequestTest, AnErrorStatusFailsWhateverTextCameWithIt)
{
    for (int status : {404, 500}) {
        LoopbackServer server(answer(status, "Error", "", "an error page"));
        expect_end(fetch(server, "/"), u"ServerSendFailed", Report::failed);
    }
}

TEST_F(HttpRequestTest, RedirectsReachWebAddressesOnly)
{
    LoopbackServer server([](LoopbackServer& self, int connection, const std::string& head) {
        std::string location = self.url("/final");
        if (head.rfind("GET /final", 0) == 0) {
            LoopbackServer::send_all(connection, LoopbackServer::response(200, "OK", "", "final"));
            return;
        }
        if (head.rfind("GET /to-file", 0) == 0)
            location = "file:///etc/hostname";
        LoopbackServer::send_all(connection,
                                 LoopbackServer::response(302, "Found", "Location: " + location + "\r\n", ""));
    });
    expect_end(fetch(server, "/start"), u"ServerSuccess", Report::completed, u"final");
    expect_end(fetch(server, "/to-file"), u"ServerSendFailed", Report::failed);
}

TEST_F(HttpRequestTest, AResetConnectionFails)
{
    LoopbackServer server(
        [](LoopbackServer&, int connection, const std::string&) { LoopbackServer::reset_connection(connection); });
    expect_end(fetch(server, "/"), u"ServerSendFailed", Report::failed);
}

TEST_F(HttpRequestTest, ASlowServerShowsProgressThatWrapsEveryTenSeconds)
{
    // The server answers 25 s after the request came, on the virtual clock
    // that the client's pauses move on: the test takes no real 25 s.
    LoopbackServer server([](LoopbackServer& self, int connection, const std::string&) {
        if (self.wait_until(platform::kernel::clock().now() + 25000))
            LoopbackServer::send_all(connection, LoopbackServer::response(200, "OK", "", "late"));
    });
    const std::vector<Report> reports = fetch(server, "/");
    expect_end(reports, u"ServerSuccess", Report::completed, u"late");
    // The server counts its 25 s from when the request reached it, which on
    // a loaded machine may be a poll or two after the client started.
    ASSERT_GE(reports.size(), 240u + 2);
    // One report per poll, each 100 ms on: 0.1, 0.2 ... 0.9, 0.0, 0.1 ...
    for (std::size_t i = 0; i + 2 < reports.size(); ++i) {
        const double seconds = (i + 1) * 0.1;
        EXPECT_NEAR(reports[i].fraction, std::fmod(seconds, 10.0) / 10, 1e-9) << i;
    }
}

TEST_F(HttpRequestTest, ARequestThatNeverEndsFailsWhenItsTimeIsUp)
{
    LoopbackServer server([](LoopbackServer& self, int, const std::string&) { self.wait_until(std::nullopt); });
    const std::vector<Report> reports = fetch(server, "/");
    expect_end(reports, u"ServerSendFailed", Report::failed);
    EXPECT_GE(reports.size(), platform::net::request_time_limit_ms / 100);
}

TEST_F(HttpRequestTest, DestroyingAnArmedClientWaitsForOnePollAndReleasesTheConnection)
{
    LoopbackServer server([](LoopbackServer& self, int, const std::string&) { self.wait_until(std::nullopt); });
    const int connections = platform::net::open_connections();
    RecordingListener listener;
    {
        HTTPRequestImpl client(listener);
        EXPECT_EQ(platform::net::open_connections(), connections + 1);
        send(client, server.url("/"));
    }
    EXPECT_TRUE(listener.reports.empty());
    EXPECT_EQ(platform::net::open_connections(), connections);

    const String log = log_file_text();
    std::vector<String> lines;
    for (std::size_t at = 0; at < log.size();) {
        const std::size_t end = log.find(u'\n', at);
        lines.push_back(log.substr(at, end - at));
        at = end + 1;
    }
    auto index = [&](const String& line) {
        const auto found = std::find(lines.begin(), lines.end(), line);
        EXPECT_NE(found, lines.end());
        return found - lines.begin();
    };
    EXPECT_LT(index(u"HTTPRequestImpl() 1"), index(u"HTTPRequestImpl() 2"));
    const auto first = index(u"~HTTPRequestImpl() 1");
    const auto second = index(u"~HTTPRequestImpl() 2");
    EXPECT_LT(first, index(u"HTTPRequestImpl::DoCancel()"));
    EXPECT_LT(index(u"HTTPRequestImpl::DoCancel()"), second);
    EXPECT_LT(second, index(u"~HTTPRequestImpl() 3"));
    // The one poll of the one arming came before the cancel ended.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), u"HTTPRequestImpl::run() 2"), 1);
    EXPECT_LT(index(u"HTTPRequestImpl::run() 2"), second);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), u"ConnMgrReleaseConnection failed"), 0);
}

TEST_F(HttpRequestTest, AListenerMayDestroyTheClientInAnyCallback)
{
    LoopbackServer slow([](LoopbackServer& self, int connection, const std::string&) {
        if (self.wait_until(platform::kernel::clock().now() + 1000))
            LoopbackServer::send_all(connection, LoopbackServer::response(200, "OK", "", "body"));
    });
    LoopbackServer failing(answer(500, "Error", "", ""));
    struct Case {
        const LoopbackServer& server;
        Report::Kind destroy_at;
        double fraction; // of the progress report that destroys it, or -1
        std::size_t reports;
    };
    for (const Case& c : {Case{slow, Report::progress, -1, 1}, Case{slow, Report::progress, 1.0, 1},
                          Case{slow, Report::completed, -1, 0}, Case{failing, Report::progress, 1.0, 1}}) {
        RecordingListener listener;
        auto client = std::make_unique<HTTPRequestImpl>(listener);
        std::size_t destroyed_after = 0;
        listener.after = [&](const Report& report) {
            if (is_busy(report) && client)
                let_transfer_catch_up(*client, c.server);
            const bool at_it = report.kind == c.destroy_at && (c.fraction < 0 || report.fraction == c.fraction);
            if (at_it && client) {
                client.reset();
                destroyed_after = listener.reports.size();
            }
        };
        send(*client, c.server.url("/"));
        pump_until([&] { return !client; });
        // Nothing more comes once the client is gone.
        EXPECT_EQ(listener.reports.size(), destroyed_after);
        if (c.reports == 1) {
            EXPECT_EQ(listener.reports.back().kind, Report::progress);
        }
    }
}

TEST_F(HttpRequestTest, AWorkerThatCannotStartFailsTheRequestAtOnce)
{
    LoopbackServer server(answer(200, "OK", "", "never read"));
    RecordingListener listener;
    {
        platform::kernel::setThreadCreationFails(true);
        HTTPRequestImpl client(listener);
        platform::kernel::setThreadCreationFails(false);
        send(client, server.url("/"));
        pump_until([&] { return listener.done; });
    }
    expect_end(listener.reports, u"ServerSendFailed", Report::failed);

    // Armed and destroyed before its completion ran: the cancel does not wait for ever.
    RecordingListener unanswered;
    {
        platform::kernel::setThreadCreationFails(true);
        HTTPRequestImpl client(unanswered);
        platform::kernel::setThreadCreationFails(false);
        send(client, server.url("/"));
    }
    EXPECT_TRUE(unanswered.reports.empty());
}

TEST_F(HttpRequestTest, AConnectionThatCannotBeMadeIsOnlyLogged)
{
    LoopbackServer server(answer(200, "OK", "", "fine"));
    platform::net::set_connections_fail(true);
    const std::vector<Report> reports = fetch(server, "/");
    platform::net::set_connections_fail(false);
    expect_end(reports, u"ServerSuccess", Report::completed, u"fine");
    const String log = log_file_text();
    EXPECT_NE(log.find(u"ConnMgrEstablishConnectionSync failed\n"), String::npos);
    EXPECT_NE(log.find(u"ConnMgrReleaseConnection failed\n"), String::npos);
}

} // namespace
