/*
 * Checks message boxes that are answered without a user. A MessageBoxScript in scope takes the
 * boxes: it compares each with the next expected one, supplies the answer and reports a test
 * failure for a box that is unexpected or never shown. With no script the box is written to
 * standard error and gets its default answer. The last tests go through AfxMessageBox, whose
 * caption comes from process-wide state, so they set that caption before showing a box.
 */
#include "platform/user/message_box.h"

#include "platform/framework/afx_message_box.h"
#include "platform/framework/resources.h"
#include "platform/framework/win_app.h"
#include "platform/testing/message_box_script.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using platform::testing::MessageBoxScript;

TEST(MessageBox, ScriptAnswersTheExpectedBoxesInOrder)
{
    MessageBoxScript script;
    script.expect(
        {.text = u"Below the horisont.\nAdjust time?", .type = MB_YESNO | MB_ICONINFORMATION, .answer = IDNO});
    // Fields left out are not demanded: any caption will do, and the answer is the default button
    // of the box that is shown.
    script.expect({.text = u"Not Found"});
    script.expect({.text = u"Can't find GPS.", .caption = u"Error", .type = MB_OK | MB_ICONSTOP, .answer = IDOK});

    EXPECT_EQ(MessageBox(nullptr, u"Below the horisont.\nAdjust time?", u"Pelmora", MB_YESNO | MB_ICONINFORMATION),
              IDNO);
    EXPECT_EQ(MessageBox(nullptr, u"Not Found", u"Pelmora", MB_OK), IDOK); // the default answer
    EXPECT_EQ(MessageBoxW(nullptr, u"Can't find GPS.", u"Error", MB_OK | MB_ICONSTOP), IDOK);
    EXPECT_EQ(script.pending(), 0u);
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(script.shown()[2].caption, u"Error");
}

// Carries the answer out of the helpers below to the test that checks it. The initial -1 is no
// button's id.
int unexpectedAnswer = -1;

void showUnexpectedBox()
{
    MessageBoxScript script;
    unexpectedAnswer = MessageBox(nullptr, u"Result Overflow!", u"Pelmora", MB_YESNO | MB_DEFBUTTON2);
}

void showBoxOtherThanExpected()
{
    MessageBoxScript script;
    script.expect({.text = u"Bad format", .caption = u"Pelmora"});
    unexpectedAnswer = MessageBox(nullptr, u"Bad format", u"Other", MB_OKCANCEL);
    // This uses up the expectation. Without it the script would report a second failure when it
    // goes out of scope, and EXPECT_NONFATAL_FAILURE accepts exactly one.
    MessageBox(nullptr, u"Bad format", u"Pelmora", MB_OK); // the expected box still comes
}

void expectBoxNeverShown()
{
    // The script reports the missing box when it is destroyed at the end of this function, which
    // is why the failing code sits in a helper of its own.
    MessageBoxScript script;
    script.expect({.text = u"Not Found"});
}

TEST(MessageBox, UnexpectedBoxFailsTheTestAndGetsItsDefaultAnswerAtOnce)
{
    EXPECT_NONFATAL_FAILURE(showUnexpectedBox(), "unexpected message box: \"Pelmora\": \"Result Overflow!\"");
    // The box had Yes and No with the second button as default, so No shows that the default is
    // taken and not simply the first button.
    EXPECT_EQ(unexpectedAnswer, IDNO);
    EXPECT_NONFATAL_FAILURE(showBoxOtherThanExpected(), "the next expected box is");
    EXPECT_EQ(unexpectedAnswer, IDOK);
    EXPECT_NONFATAL_FAILURE(expectBoxNeverShown(), "expected message box never shown: \"(any)\": \"Not Found\"");
}

TEST(MessageBox, WithoutAScriptTheBoxGoesToStandardErrorWithItsDefaultAnswer)
{
    // Capturing starts before the box and ends before the checks, so that only the box's own text
    // is examined. The null caption is reported as "Error".
    testing::internal::CaptureStderr();
    const int answer = MessageBox(nullptr, u"Adjust latitude and time?", nullptr, MB_YESNO | MB_ICONQUESTION);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, IDYES);
    EXPECT_NE(written.find("\"Error\": \"Adjust latitude and time?\" [Yes/No, question icon]"), std::string::npos)
        << written;
}

TEST(MessageBox, DefaultAnswerIsTheNamedDefaultButton)
{
    struct Case {
        UINT type;
        int answer;
    };
    // The default-button flag counts positions within the button set: the third of Yes, No, Cancel
    // is Cancel, and the third of Abort, Retry, Ignore is Ignore. Icon and modality flags do not
    // change the answer.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST | MB_APPLMODAL, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON4, IDYES}, // no fourth button: the first
        {MB_RETRYCANCEL, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::user::defaultMessageBoxAnswer(c.type), c.answer) << std::hex << c.type;
}

TEST(MessageBox, UnknownButtonSetFails)
{
    MessageBoxScript script; // no box is shown, so none is expected
    // A result of 0 is no button's id, so a caller can tell a refused box from an answered one.
    EXPECT_EQ(MessageBox(nullptr, u"text", u"caption", 0x7), 0);
    EXPECT_TRUE(script.shown().empty());
}

TEST(AfxMessageBox, CaptionIsTheApplicationsName)
{
    platform::framework::setMessageBoxCaption(u"Pelmora");
    MessageBoxScript script;
    script.expect({.text = u"Cann't create the main window", .caption = u"Pelmora", .type = MB_OK});
    script.expect({.text = u"Insufficient of memory.", .caption = u"Pelmora", .type = MB_ICONWARNING, .answer = IDOK});
    EXPECT_EQ(AfxMessageBox(u"Cann't create the main window"), IDOK);
    EXPECT_EQ(AfxMessageBox(u"Insufficient of memory.", MB_ICONWARNING), IDOK);
}

TEST(AfxMessageBox, AnApplicationMadeWithoutANameIsCalledByItsTitleString)
{
    auto table = std::make_shared<platform::framework::ResourceTable>();
    table->strings[AFX_IDS_APP_TITLE] = u"Pelmora";
    // The table must be in place before the application runs. The one it replaces is kept and put
    // back at the end, so that later tests do not see this title string.
    auto previous = platform::framework::install_resources(table);
    platform::framework::setMessageBoxCaption(u"pelmora"); // what the host's file name would give
    // The application object has to exist before AfxWinMain, which takes no argument and must find
    // it by itself. It is constructed without a name, so the title string can supply one.
    struct NamelessApp : CWinApp {
        BOOL InitInstance() override
        {
            AfxMessageBox(u"Can't find GPS. Possibly this GPS receiver is not supported");
            // FALSE ends the run after this one box, without entering a message loop.
            return FALSE;
        }
    } app;
    MessageBoxScript script;
    script.expect({.text = u"Can't find GPS. Possibly this GPS receiver is not supported", .caption = u"Pelmora"});
    AfxWinMain();
    EXPECT_EQ(std::u16string(app.m_pszAppName), u"Pelmora");
    platform::framework::install_resources(previous);
}

} // namespace
