// Dialogs from templates driven as a user drives them: every control kind
// through data exchange, validation that keeps the dialog open, the keys,
// the result rules, and a missing template.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/framework/framework.h"
#include "platform/testing/framework_driver.h"
#include "platform/tests/framework_test_support.h"

using framework_test::FrameworkTest;
using framework_test::kSampleDialog;
using platform::testing::DialogDriver;
using platform::testing::DialogScript;

namespace {

// The dialog opens on kSampleDialog with the member values below. The tests check those values on
// opening and again after a cancel, so changing a default breaks their expectations.
class CSampleDlg : public CDialog {
public:
    CSampleDlg() : CDialog(kSampleDialog) {}

    double m_value = 2.5;
    int m_count = 3;
    CString m_name = u"Vega";
    int m_size = 1;
    int m_labels = 1;
    int m_period = 1;
    // Takes the item data of the selected row, not its index, and stays -1 when OnOK finds no
    // selection.
    int m_chosenData = -1;
    CListBox m_list;
    CSpinButtonCtrl m_spin;
    CEdit m_log;
    std::vector<std::pair<int, int>> m_steps; // position and change of each up-down step
    int m_listFocus = 0;
    int m_logFull = 0;
    int m_endTwice = 0; // when set, OnInitDialog ends the dialog twice

    // One routine serves both directions: dx decides whether the members fill the controls or are
    // read back from them. It also attaches m_list, m_spin and m_log to their windows.
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, 1001, m_value);
        DDX_Text(dx, 1002, m_count);
        DDX_Text(dx, 1003, m_name);
        DDX_Radio(dx, 1010, m_size);
        DDX_Check(dx, 1012, m_labels);
        DDX_CBIndex(dx, 1013, m_period);
        DDX_Control(dx, 1014, m_list);
        DDX_Control(dx, 1016, m_spin);
        DDX_Control(dx, 1017, m_log);
    }

    BOOL OnInitDialog() override
    {
        // The base call must come first: its data exchange attaches the control members that the
        // lines below use.
        CDialog::OnInitDialog();
        if (m_endTwice) {
            // Two different codes, so the value DoModal returns tells which call counted.
            EndDialog(5);
            EndDialog(7);
            return TRUE;
        }
        const std::pair<const char16_t*, int> stars[] = {{u"Vega", 1}, {u"Altair", 2}, {u"Deneb", 3}};
        // The list is sorted, so a row's place differs from its order here. The data goes to the
        // index AddString returns: Altair lands above Vega in row 0 and still carries 2.
        for (const auto& [name, data] : stars)
            m_list.SetItemData(m_list.AddString(name), static_cast<DWORD_PTR>(data));
        // Starting at 4 leaves room to step either way. The first step up reports position 4 and
        // change 1.
        m_spin.SetRange(0, 13);
        m_spin.SetPos(4);
        // Twelve characters hold the eight of "one\r\ntwo" and two more, but not another seven.
        m_log.SetLimitText(12);
        return TRUE;
    }

    void OnOK() override
    {
        // The base call reads the controls and ends the dialog, yet the windows last until the
        // modal loop finishes, so the list can still be asked for its selection. It also returns
        // when a value is refused, and the lines below run then too.
        CDialog::OnOK();
        if (m_list.GetCurSel() >= 0)
            m_chosenData = static_cast<int>(m_list.GetItemData(m_list.GetCurSel()));
    }

    // The notification comes before the position changes, so iPos is still the old one and the new
    // one is iPos + iDelta. A result of 0 lets the step go ahead.
    void OnDeltaPos(NMHDR* header, LRESULT* result)
    {
        const auto* change = reinterpret_cast<NMUPDOWN*>(header);
        m_steps.emplace_back(change->iPos, change->iDelta);
        CString text;
        // Half the new position, with one decimal: (4 + 1) * 0.5 is shown as 2.5.
        text.Format(u"%.1lf", (change->iPos + change->iDelta) * 0.5);
        SetDlgItemText(1015, text);
        *result = 0;
    }
    void OnListFocus() { ++m_listFocus; }
    void OnLogFull() { ++m_logFull; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSampleDlg, CDialog)
ON_NOTIFY(UDN_DELTAPOS, 1016, &CSampleDlg::OnDeltaPos)
ON_LBN_SETFOCUS(1014, &CSampleDlg::OnListFocus)
ON_EN_MAXTEXT(1017, &CSampleDlg::OnLogFull)
END_MESSAGE_MAP()

TEST_F(FrameworkTest, SampleDialogExchangesEveryControlKindAndKeepsABadValueOpen)
{
    CSampleDlg dialog;
    DialogScript script;
    // The script is queued before DoModal, which doesn't return until the dialog closes; the
    // lambda runs while it is open.
    script.expect(kSampleDialog, [&](DialogDriver& d) {
        // The members are shown.
        EXPECT_EQ(d.caption(), u"Sample");
        EXPECT_EQ(d.text(1001), u"2.5");
        EXPECT_EQ(d.text(1002), u"3");
        EXPECT_EQ(d.text(1003), u"Vega");
        // m_size is a zero-based index into the radio group that starts at 1010, so 1 means button
        // 1011.
        EXPECT_FALSE(d.checked(1010));
        EXPECT_TRUE(d.checked(1011));
        EXPECT_TRUE(d.checked(1012));
        EXPECT_EQ(SendMessageW(d.control(1013), CB_GETCOUNT, 0, 0), 3); // items from the template
        EXPECT_EQ(SendMessageW(d.control(1013), CB_GETCURSEL, 0, 0), 1);

        // A count that is no whole number: a message box, and the dialog stays.
        d.set_text(1001, u"12.75");
        d.set_text(1002, u"7x");
        // The answer has to be queued before OK is pressed, because the message box opens within
        // that press.
        session_.message_boxes().expect({AFX_TEXT_NOT_AN_INTEGER, std::nullopt, std::nullopt, IDOK});
        d.press_ok();
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(GetFocus(), d.control(1002)); // the failing control has the focus

        d.set_text(1002, u"42");
        d.set_text(1003, u"Sirius");
        d.tap(1010); // the other radio button of the group goes out
        EXPECT_TRUE(d.checked(1010));
        EXPECT_FALSE(d.checked(1011));
        d.tap(1012);
        EXPECT_FALSE(d.checked(1012));
        d.choose(1013, 2);
        d.select(1014, 0); // sorted: Altair comes first
        EXPECT_EQ(dialog.m_listFocus, 1);
        d.step_up_down(1016, true);
        EXPECT_EQ(d.text(1015), u"2.5");
        d.press_ok();
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_value, 12.75);
    EXPECT_EQ(dialog.m_count, 42);
    EXPECT_EQ(dialog.m_name, u"Sirius");
    EXPECT_EQ(dialog.m_size, 0);
    EXPECT_EQ(dialog.m_labels, 0);
    EXPECT_EQ(dialog.m_period, 2);
    // Row 0 was Altair, whose item data is 2.
    EXPECT_EQ(dialog.m_chosenData, 2);
    ASSERT_EQ(dialog.m_steps.size(), 1u);
    EXPECT_EQ(dialog.m_steps[0], std::make_pair(4, 1));
    EXPECT_EQ(dialog.m_hWnd, nullptr); // the window lives only during DoModal
}

TEST_F(FrameworkTest, NumbersThatDoNotReadKeepTheDialogOpen)
{
    struct Case {
        int control;
        const char16_t* text;
        const char16_t* message;
    };
    // Each text breaks one rule: an empty box is not zero, 2147483648 is one above the largest
    // int, "1.0" is refused for an int although its value is whole, and a lone sign has no digits.
    const Case cases[] = {
        {1001, u"", AFX_TEXT_NOT_A_NUMBER},      {1001, u"1.5.2", AFX_TEXT_NOT_A_NUMBER},
        {1001, u"north", AFX_TEXT_NOT_A_NUMBER}, {1002, u"2147483648", AFX_TEXT_NOT_AN_INTEGER},
        {1002, u"1.0", AFX_TEXT_NOT_AN_INTEGER}, {1002, u"-", AFX_TEXT_NOT_AN_INTEGER},
    };
    for (const Case& c : cases) {
        CSampleDlg dialog;
        DialogScript script;
        script.expect(kSampleDialog, [&](DialogDriver& d) {
            d.set_text(c.control, c.text);
            session_.message_boxes().expect({c.message, std::nullopt, std::nullopt, IDOK});
            d.press_ok();
            EXPECT_FALSE(d.ended()) << "case " << (&c - cases);
            // Cancel doesn't read the controls, so the bad text left in the box raises no second
            // message.
            d.press_cancel();
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.m_value, 2.5); // cancelled: nothing taken
        EXPECT_EQ(dialog.m_count, 3);
    }
}

TEST_F(FrameworkTest, EnterPressesTheDefaultButtonAndEscapeCancels)
{
    CSampleDlg confirmed;
    CSampleDlg cancelled;
    DialogScript script;
    script.expect(kSampleDialog, [&](DialogDriver& d) {
        // Spaces around a number are accepted: this reads as 17.
        d.set_text(1002, u" 17 ");
        d.press_key(VK_RETURN);
    });
    script.expect(kSampleDialog, [&](DialogDriver& d) {
        d.set_text(1002, u"18");
        d.press_key(VK_ESCAPE);
    });
    // The scripts are used in the order they were queued, so the confirmed dialog must run first.
    EXPECT_EQ(confirmed.DoModal(), IDOK);
    EXPECT_EQ(confirmed.m_count, 17);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.m_count, 3);
}

TEST_F(FrameworkTest, TheLastEndDialogWinsAndAMissingTemplateFails)
{
    CSampleDlg dialog;
    dialog.m_endTwice = 1;
    EXPECT_EQ(dialog.DoModal(), 7);

    CDialog missing(4321);
    // Cleared so that the code checked below can only come from the failed DoModal.
    SetLastError(0);
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

TEST_F(FrameworkTest, EditBoxLimitLinesAndSelection)
{
    CSampleDlg dialog;
    DialogScript script;
    script.expect(kSampleDialog, [&](DialogDriver& d) {
        HWND log = d.control(1017);
        // Appending past the limit is refused with EN_MAXTEXT.
        SendMessageW(log, EM_SETSEL, 0, -1);
        SendMessageW(log, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u"one\r\ntwo"));
        EXPECT_EQ(SendMessageW(log, EM_GETLINECOUNT, 0, 0), 2);
        EXPECT_EQ(SendMessageW(log, EM_LINEINDEX, 1, 0), 5);
        // EM_LINELENGTH takes a character index, not a line number; 5 falls in "two".
        EXPECT_EQ(SendMessageW(log, EM_LINELENGTH, 5, 0), 3);
        SendMessageW(log, EM_SETSEL, static_cast<WPARAM>(-1), -1);
        // Puts the caret after the eighth character, so the replacements append.
        SendMessageW(log, EM_SETSEL, 8, 8);
        // 8 + 7 = 15 exceeds the limit of 12, and the whole text is refused, not cut to fit.
        SendMessageW(log, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u"\r\nthree"));
        EXPECT_EQ(dialog.m_logFull, 1);
        EXPECT_EQ(d.text(1017), u"one\r\ntwo");
        // 8 + 2 = 10 fits, so a refusal doesn't block later, shorter text.
        SendMessageW(log, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u"!!"));
        EXPECT_EQ(d.text(1017), u"one\r\ntwo!!");
        const LRESULT scrolled = SendMessageW(log, EM_SCROLL, SB_LINEDOWN, 0);
        EXPECT_EQ(LOWORD(scrolled), 1);
        EXPECT_EQ(SendMessageW(log, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
        // Typing into a read-only box changes nothing.
        d.tap(1017);
        // The tap gives the box the focus, so the key does reach it. Read-only stops typing but
        // not EM_REPLACESEL, which is why the earlier edits worked.
        platform::testing::framework_type(u"x");
        EXPECT_EQ(d.text(1017), u"one\r\ntwo!!");
        d.press_cancel();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// Closes itself on the third timer tick, so DoModal returns only if its loop delivers timer
// messages.
class CTimedDlg : public CDialog {
public:
    CTimedDlg() : CDialog(kSampleDialog) {}
    int m_ticks = 0;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetTimer(110, 900);
        return TRUE;
    }
    void OnTimer(UINT_PTR id)
    {
        // The id is tested first, so a tick of another timer is not counted.
        if (id == 110 && ++m_ticks == 3) {
            KillTimer(110);
            EndDialog(IDOK);
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTimedDlg, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

TEST_F(FrameworkTest, TimersRunInTheDialogsModalLoop)
{
    CTimedDlg dialog;
    DialogScript script;
    script.expect(kSampleDialog, [&](DialogDriver& d) {
        const DWORD start = GetTickCount();
        // The 5000 limit is above the 2700 needed, so a timer that never fires fails here and
        // doesn't hang the test.
        EXPECT_TRUE(platform::testing::run_until([&] { return d.ended(); }, 5000));
        EXPECT_EQ(GetTickCount() - start, 2700u); // three periods of the virtual clock
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_ticks, 3);
}

TEST_F(FrameworkTest, UnexpectedDialogFailsTheTestAndIsCancelled)
{
    CSampleDlg dialog;
    ::testing::TestPartResultArray failures;
    INT_PTR result = 0;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // The script expects nothing, so the dialog counts as unexpected. It is destroyed before
        // the reporter, so failures it reports on leaving the scope are captured as well.
        DialogScript script;
        result = dialog.DoModal();
    }
    EXPECT_EQ(result, IDCANCEL);
    // An assert, because the next line reads entry 0.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("unexpected dialog 500"), std::string::npos);
}

} // namespace
