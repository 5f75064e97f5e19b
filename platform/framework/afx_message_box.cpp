/*
 * Shows message boxes under one process-wide caption, guarded by a mutex. The first read with no
 * caption set stores the program's short name, and a later set replaces it.
 */
#include "platform/framework/afx_message_box.h"

#include "platform/base/codepage.h"

#include <cerrno>
#include <mutex>

namespace platform::framework {
namespace {

struct CaptionState {
    std::mutex mutex;
    std::u16string caption;
    bool set = false;
};

// Never destroyed: a static destructor may still show a box.
CaptionState& captionState()
{
    static CaptionState* const instance = new CaptionState;
    return *instance;
}

std::u16string programName() { return platform::utf16_from_utf8(program_invocation_short_name); }

} // namespace

void setMessageBoxCaption(std::u16string caption)
{
    CaptionState& state = captionState();
    std::lock_guard lock(state.mutex);
    state.caption = std::move(caption);
    state.set = true;
}

std::u16string messageBoxCaption()
{
    CaptionState& state = captionState();
    std::lock_guard lock(state.mutex);
    // A flag rather than a test for emptiness, so a caption set to an empty string stays empty.
    if (!state.set) {
        state.caption = programName();
        state.set = true;
    }
    // The copy is made while the lock is still held.
    return state.caption;
}

} // namespace platform::framework

int AfxMessageBox(LPCTSTR text, UINT type, UINT)
{
    const std::u16string caption = platform::framework::messageBoxCaption();
    return MessageBoxW(nullptr, text, caption.c_str(), type);
}
