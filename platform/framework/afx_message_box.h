// The framework's message box: MessageBox with the application's name as
// its caption.
#pragma once

#include "platform/base/types.h"
#include "platform/user/message_box.h"

#include <string>

int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpContextId = 0);

namespace platform::framework {

// The caption of AfxMessageBox: the application's name, which the
// application object sets; until then the program's file name without its
// folder.
void setMessageBoxCaption(std::u16string caption);
std::u16string messageBoxCaption();

} // namespace platform::framework
