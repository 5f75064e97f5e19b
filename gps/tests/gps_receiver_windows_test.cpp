// The receiver's window side: the monitor's edit-control messages, the
// scan's progress as a window's text, the end message broadcast.
#include "gps/gps_end_message.h"
#include "gps/gps_receiver.h"
#include "gps/tests/gps_receiver_test_support.h"

#include "platform/framework/controls/control_messages.h"
#include "platform/testing/ui_driver.h"
#include "platform/user/messages.h"
#include "platform/user/windows.h"

#include <gtest/gtest.h>

using namespace receiver_test;

namespace {

// One message as the window got it. For EM_REPLACESEL the text is copied here and lParam is
// recorded as 0, since the pointer need only be good while the message is handled.
struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::u16string text;
};

// A function-local static, because the window procedure is a plain function that cannot reach the
// fixture. It outlives each test, so SetUp has to empty it.
std::vector<Seen>& seen()
{
    static std::vector<Seen> messages;
    return messages;
}

// An edit control's answers: three lines, the last from unit 20, 5 long.
LRESULT EditStandIn(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // The fixed answers fit together: three lines make index 2 the last, it starts at unit 20 and
    // is 5 long, so the text ends at unit 25.
    case EM_GETLINECOUNT: seen().push_back({message, wParam, lParam, {}}); return 3;
    case EM_LINEINDEX: seen().push_back({message, wParam, lParam, {}}); return 20;
    case EM_LINELENGTH:
    case EM_SETSEL:
    case EM_SCROLL: seen().push_back({message, wParam, lParam, {}}); return 5;
    case EM_REPLACESEL: seen().push_back({message, wParam, 0, reinterpret_cast<LPCWSTR>(lParam)}); return 0;
    default:
        // The id is registered at run time, so it cannot be a case label.
        if (message == GetEndMessageId())
            seen().push_back({message, wParam, lParam, {}});
        // Default handling also stores the window's text, which the scan test reads back.
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

class ReceiverWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        seen().clear();
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = EditStandIn;
        windowClass.lpszClassName = u"GpsStandIn";
        ASSERT_NE(RegisterClassW(&windowClass), 0);
        window = CreateWindowExW(0, u"GpsStandIn", u"", WS_POPUP, 0, 30, 100, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
    }

    // As a member, the session exists before SetUp registers the class and lasts until the test
    // body is done.
    platform::testing::UiSession session;
    HWND window = nullptr;
};

TEST_F(ReceiverWindows, TheMonitorAddsAtTheEndOfTheEditControl)
{
    ScriptedReceiver scripted;
    const std::string gga = Sentence("GPGGA,030719.000,3747.0873,S,17518.8938,E,1,08,1.1,59.9,M,23.7,M,,0000");
    ASSERT_TRUE(scripted.receiver->StartMonitor(1, window));
    scripted.Feed(gga + "\r\n");
    // The test does not call Process itself, so the line has to reach the window by the end of
    // this run.
    platform::testing::run_for(1000);
    ASSERT_EQ(seen().size(), 6u);
    EXPECT_EQ(seen()[0].message, static_cast<UINT>(EM_GETLINECOUNT));
    EXPECT_EQ(seen()[1].message, static_cast<UINT>(EM_LINEINDEX));
    EXPECT_EQ(seen()[1].wParam, 2u) << "the last of three lines";
    EXPECT_EQ(seen()[2].message, static_cast<UINT>(EM_LINELENGTH));
    // EM_LINELENGTH takes a character position, not a line number, hence the 20 that EM_LINEINDEX
    // answered.
    EXPECT_EQ(seen()[2].wParam, 20u);
    EXPECT_EQ(seen()[3].message, static_cast<UINT>(EM_SETSEL));
    // 20 + 5 = 25. Start and end are equal, so the selection is empty and the replacement inserts
    // at the end without overwriting anything.
    EXPECT_EQ(seen()[3].wParam, 25u);
    EXPECT_EQ(seen()[3].lParam, 25);
    EXPECT_EQ(seen()[4].message, static_cast<UINT>(EM_REPLACESEL));
    EXPECT_EQ(seen()[4].text, Wide(gga + "\r\n"));
    EXPECT_EQ(seen()[5].message, static_cast<UINT>(EM_SCROLL));
    EXPECT_EQ(seen()[5].wParam, static_cast<WPARAM>(SB_LINEDOWN));
}

TEST_F(ReceiverWindows, TheScanShowsItsProgressAsTheWindowText)
{
    // The empty map has to be given: the default argument would script a port 1 that opens.
    ScriptedReceiver scripted(std::map<int, std::string>{});
    EXPECT_FALSE(scripted.receiver->Scan(window, 1, 0));
    WCHAR text[200] = {};
    GetWindowTextW(window, text, 200);
    EXPECT_EQ(std::u16string(text), u"Scan for GPS...\r\nPort 5: Not found\r\n");
}

TEST_F(ReceiverWindows, TheEndMessageIsBroadcastWhenTheReceiverGoes)
{
    ASSERT_NE(GetEndMessageId(), 0u);
    EXPECT_EQ(GetEndMessageId(), RegisterWindowMessageW(u"WM_ENDOFWENDLE"));
    {
        // The inner scope destroys the receiver before the messages are pumped, and exactly one
        // end message must have arrived by then.
        ScriptedReceiver scripted;
        ASSERT_TRUE(scripted.receiver->Start(1));
    }
    platform::testing::pump_messages();
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen()[0].message, GetEndMessageId());
}

} // namespace
