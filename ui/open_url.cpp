#include "ui/open_url.h"

#include "platform/user/shell.h"
#include "platform/user/windows.h"

void open_url(const String& url)
{
    // No process handle is asked for: nothing would ever wait on it or
    // close it.
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof info;
    info.fMask = 0;
    info.hwnd = nullptr;
    info.lpVerb = u"open";
    info.lpFile = u"iexplore.exe";
    info.lpParameters = url.c_str();
    info.lpDirectory = nullptr;
    info.nShow = SW_SHOWNORMAL;
    ShellExecuteEx(&info);
}
