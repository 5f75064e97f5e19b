#include "runtime/com_init.h"

#include "platform/kernel/com.h"

ComInit::ComInit() : result_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}

ComInit::~ComInit()
{
    // Only a join that succeeded is matched by a leave: leaving after a
    // refused join would take the thread out of an apartment that someone
    // else joined.
    if (result_ == S_OK || result_ == S_FALSE)
        CoUninitialize();
}
