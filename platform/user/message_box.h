// Message boxes: MessageBox with its button and icon styles and answers.
//
// A box goes to the installed presenter. Without one (no screen) the box is
// written to standard error and answered with its default button; the
// windowing layer installs a presenter that shows a modal box on the screen;
// tests answer boxes by script (platform/testing/message_box_script.h).
#pragma once

#include "platform/base/handles.h"
#include "platform/base/types.h"

#include <string>

// Buttons.
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_TYPEMASK 0x0000000Fu

// Icons.
#define MB_ICONHAND 0x00000010u
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0u

// The default button: the first unless one of these names another.
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define MB_DEFBUTTON4 0x00000300u
#define MB_DEFMASK 0x00000F00u

// Modality and placement.
#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u
#define MB_SETFOREGROUND 0x00010000u
#define MB_TOPMOST 0x00040000u

// Answers; 0 means the box could not be shown.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
inline int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type)
{
    return MessageBoxW(owner, text, caption, type);
}

namespace platform::user {

struct MessageBoxRequest {
    HWND owner = nullptr;
    std::u16string text;
    std::u16string caption;
    UINT type = MB_OK;
};

class MessageBoxPresenter {
public:
    virtual ~MessageBoxPresenter() = default;
    // Shows the box and returns the answer (one of its buttons' ids).
    virtual int present(const MessageBoxRequest& box) = 0;
};

// Installs a presenter (null: back to standard error) and returns the one
// installed before. The presenter must outlive its installation.
MessageBoxPresenter* setMessageBoxPresenter(MessageBoxPresenter* presenter);

// The answers a box of this type offers, in button order (1 to 3 of them),
// its default answer, and whether the type names a known button set.
int messageBoxButtons(UINT type, int answers[3]);
int defaultMessageBoxAnswer(UINT type);
bool isValidMessageBoxType(UINT type);

// One line for logs and test failures: caption, text, buttons and icon.
std::string describeMessageBox(const MessageBoxRequest& box);

} // namespace platform::user
