/*
 * Turns the type bits of a message box into a list of button ids and hands the box to a presenter
 * for its answer. MessageBoxW turns away unknown button sets, builds the request, then calls the
 * installed presenter or, with none set, the one that prints to standard error and answers at
 * once. The state shared between threads is one atomic presenter pointer. Validity and the default
 * answer both derive from the count and order that messageBoxButtons gives.
 */
#include "platform/user/message_box.h"

#include "platform/base/codepage.h"
#include "platform/base/errors.h"

#include <atomic>
#include <cstdio>

namespace platform::user {
namespace {

const char* buttonsName(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OK: return "OK";
    case MB_OKCANCEL: return "OK/Cancel";
    case MB_ABORTRETRYIGNORE: return "Abort/Retry/Ignore";
    case MB_YESNOCANCEL: return "Yes/No/Cancel";
    case MB_YESNO: return "Yes/No";
    case MB_RETRYCANCEL: return "Retry/Cancel";
    default: return "?";
    }
}

const char* iconName(UINT type)
{
    switch (type & MB_ICONMASK) {
    case 0: return "";
    case MB_ICONSTOP: return ", stop icon";
    case MB_ICONQUESTION: return ", question icon";
    case MB_ICONEXCLAMATION: return ", warning icon";
    case MB_ICONINFORMATION: return ", information icon";
    default: return ", unknown icon";
    }
}

// Without a screen: the box on standard error, answered with its default.
class StandardErrorPresenter final : public MessageBoxPresenter {
public:
    int present(const MessageBoxRequest& box) override
    {
        const int answer = defaultMessageBoxAnswer(box.type);
        std::fprintf(stderr, "message box: %s -> %d\n", describeMessageBox(box).c_str(), answer);
        std::fflush(stderr);
        return answer;
    }
};

// Stateless and never destroyed: boxes may be shown from static destructors.
MessageBoxPresenter& standardErrorPresenter()
{
    static StandardErrorPresenter* const instance = new StandardErrorPresenter;
    return *instance;
}

std::atomic<MessageBoxPresenter*>& installedPresenter()
{
    static std::atomic<MessageBoxPresenter*>* const installed = new std::atomic<MessageBoxPresenter*>(nullptr);
    return *installed;
}

} // namespace

MessageBoxPresenter* setMessageBoxPresenter(MessageBoxPresenter* presenter)
{
    // Swaps in one atomic step; passing the returned pointer back later restores the earlier
    // presenter.
    return installedPresenter().exchange(presenter);
}

int messageBoxButtons(UINT type, int answers[3])
{
    // Writes just as many entries as the set has buttons, so the caller must not read past the
    // returned count.
    auto set = [&](std::initializer_list<int> ids) {
        int n = 0;
        for (int id : ids)
            answers[n++] = id;
        return n;
    };
    switch (type & MB_TYPEMASK) {
    case MB_OK: return set({IDOK});
    case MB_OKCANCEL: return set({IDOK, IDCANCEL});
    case MB_ABORTRETRYIGNORE: return set({IDABORT, IDRETRY, IDIGNORE});
    case MB_YESNOCANCEL: return set({IDYES, IDNO, IDCANCEL});
    case MB_YESNO: return set({IDYES, IDNO});
    case MB_RETRYCANCEL: return set({IDRETRY, IDCANCEL});
    default: return 0;
    }
}

bool isValidMessageBoxType(UINT type)
{
    int answers[3];
    return messageBoxButtons(type, answers) > 0;
}

int defaultMessageBoxAnswer(UINT type)
{
    int answers[3];
    const int count = messageBoxButtons(type, answers);
    if (count == 0)
        return 0;
    // The default button's index sits in bits 8 to 11. MB_YESNO | MB_DEFBUTTON2 is 0x104, giving
    // index 1 and IDNO; MB_YESNO | MB_DEFBUTTON3 gives index 2, past the two buttons, so the first
    // one, IDYES, is used.
    const int index = static_cast<int>((type & MB_DEFMASK) >> 8);
    return answers[index < count ? index : 0];
}

std::string describeMessageBox(const MessageBoxRequest& box)
{
    return "\"" + platform::utf8_from_utf16(box.caption) + "\": \"" + platform::utf8_from_utf16(box.text) + "\" [" +
           buttonsName(box.type) + iconName(box.type) + "]";
}

} // namespace platform::user

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    using namespace platform::user;
    if (!isValidMessageBoxType(type)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const MessageBoxRequest box{owner, text ? text : u"", caption ? caption : u"Error", type};
    // Loaded once, so the null test and the call see the same pointer even if another thread
    // installs a presenter in between.
    MessageBoxPresenter* presenter = installedPresenter().load();
    return (presenter ? *presenter : standardErrorPresenter()).present(box);
}
