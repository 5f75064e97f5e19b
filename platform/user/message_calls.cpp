// Posting, sending, getting, peeking and dispatching messages.
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/kernel/clock.h"
#include "platform/user/input_state.h"
#include "platform/user/invalidation.h"
#include "platform/user/thread_queue.h"
#include "platform/user/timer_table.h"
#include "platform/user/window.h"
#include "platform/user/window_classes.h"

namespace platform::user {

namespace {

// A range of 0 to 0 means no filter; otherwise both ends are included.
bool in_range(UINT message, UINT first, UINT last)
{
    return (first == 0 && last == 0) || (first <= message && message <= last);
}

// A window filter takes the window's own messages and its children's.
// Queued window handles are live: destroying a window drops its messages.
bool for_window(HWND messageWindow, HWND filter)
{
    if (filter == nullptr)
        return true;
    // Walks up from the message's window to its ancestors. A thread message has no window, so it
    // fails any filter but null.
    for (Window* w = messageWindow; w != nullptr; w = w->parent) {
        if (w == filter)
            return true;
    }
    return false;
}

// Copies the list so that callers can run window procedures without holding the tree lock; entries
// may die meanwhile and need a live_window check before use.
std::vector<Window*> top_level_snapshot()
{
    WindowTree& tree = window_tree();
    std::lock_guard guard(tree.lock);
    return tree.topLevel;
}

// Keeps what GetMessageTime and GetMessagePos report, with x in the low word and y in the high
// word. Posted messages and timers come through here, even when only peeked; WM_PAINT and WM_QUIT
// leave the old values.
void stamp(ThreadQueue& queue, const MSG& message)
{
    queue.lastMessageTime = message.time;
    queue.lastMessagePos = static_cast<DWORD>(MAKELONG(message.pt.x, message.pt.y));
}

// The message loop's one step: sent messages first, then posted ones (with
// input) in order, the quit request, WM_PAINT, then due timers.
enum class Taken { message, quit, sentOnly, nothing };

// With `stopAfterSends`, a step that only ran messages sent from other
// threads ends there (Taken::sentOnly) instead of looking further.
Taken take_message(ThreadQueue& queue, MSG& out, HWND filter, UINT first, UINT last, bool remove, bool waitForOne,
                   bool stopAfterSends = false)
{
    // Input that reached the backend meanwhile counts, even for a peek.
    if (InputWaiter* waiter = queue.inputWaiter.load())
        waiter->wait_for_input(0);
    for (;;) {
        // Runs before waitMutex is taken, because the window procedures called here may post or
        // send messages themselves.
        if (queue.run_incoming_sends() > 0 && stopAfterSends)
            return Taken::sentOnly;
        std::uint64_t seen = 0;
        {
            std::lock_guard guard(platform::kernel::waitMutex());
            if (!queue.incoming.empty())
                continue; // sent while we looked: handled first
            // Read under the same lock as the search, so a message posted after the lock is
            // released moves the count past this value and the wait below does not sleep through
            // it.
            seen = queue.changeCount;
            auto found = std::find_if(queue.posted.begin(), queue.posted.end(), [&](const MSG& m) {
                return for_window(m.hwnd, filter) && in_range(m.message, first, last);
            });
            if (found != queue.posted.end()) {
                out = *found;
                if (remove)
                    queue.posted.erase(found);
                stamp(queue, out);
                return Taken::message;
            }
            // Quit is a flag, not a queue entry: it waits until no posted message matches, and
            // then is returned whatever the filter says. A peek without removal leaves it set.
            if (queue.quitPosted) {
                out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, GetTickCount(), POINT{0, 0}};
                if (remove)
                    queue.quitPosted = false;
                return Taken::quit;
            }
        }
        // Nothing is taken off a queue here, so the remove flag plays no part in WM_PAINT.
        if (in_range(WM_PAINT, first, last)) {
            if (Window* window = next_window_to_paint(queue, filter)) {
                out = MSG{window, WM_PAINT, 0, 0, GetTickCount(), POINT{0, 0}};
                return Taken::message;
            }
        }
        // Comes last, so a timer that is due waits while matching posted messages or painting
        // remain.
        if (take_due_timer(queue, filter, first, last, remove, out)) {
            stamp(queue, out);
            return Taken::message;
        }
        on_queue_idle(queue);
        if (!waitForOne)
            return Taken::nothing;
        // On the virtual clock an idle thread moves time on to the next
        // due time instead of waiting for it.
        if (platform::kernel::advanceToEarliestDueTime())
            continue;
        std::optional<platform::kernel::Tick> deadline;
        // Real time needs a deadline to wake for the next timer. On the virtual clock there was no
        // due time left to move to, so the wait is for a change to the queue.
        if (!platform::kernel::clock().isVirtual())
            deadline = next_timer_due(queue, filter, first, last);
        queue.wait(seen, deadline);
    }
}

struct RegisteredMessages {
    std::mutex lock;
    std::vector<std::u16string> names; // message 0xC000 + index
};

RegisteredMessages& registered_messages()
{
    static RegisteredMessages* messages = new RegisteredMessages; // never destroyed
    return *messages;
}

} // namespace

// Runs the procedure directly if the window belongs to this thread. Otherwise the message, held on
// this stack, goes to the owning thread's queue and the caller blocks for the result; that thread
// handles it when it next looks for messages.
LRESULT call_window_procedure(Window* window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ThreadQueue& caller = current_queue();
    if (window->queue == &caller)
        return window->procedure(window, message, wParam, lParam);
    SentMessage sent{window, message, wParam, lParam};
    return window->queue->send_and_wait(sent, caller);
}

} // namespace platform::user

using namespace platform::user;

BOOL PostMessageW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    const MSG base{handle, message, wParam, lParam, GetTickCount(), POINT{0, 0}};
    if (handle == HWND_BROADCAST) {
        WindowTree& tree = window_tree();
        std::lock_guard guard(tree.lock);
        // Each top-level window gets its own copy with its own handle, all with the same time.
        for (Window* window : tree.topLevel) {
            MSG copy = base;
            copy.hwnd = window;
            window->queue->post(copy);
        }
        return TRUE;
    }
    if (handle == nullptr) {
        current_queue().post(base); // a message for the thread
        return TRUE;
    }
    WindowTree& tree = window_tree();
    // Lookup and post share one hold of the tree lock, so the window cannot leave the tree between
    // them.
    std::lock_guard guard(tree.lock);
    Window* window = window_from_handle(handle);
    if (window == nullptr)
        return FALSE;
    window->queue->post(base);
    return TRUE;
}

LRESULT SendMessageW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (handle == HWND_BROADCAST) {
        for (Window* window : top_level_snapshot()) {
            // A procedure called earlier in this loop may have destroyed a window still in the
            // snapshot.
            if (live_window(window) != nullptr)
                call_window_procedure(window, message, wParam, lParam);
        }
        return 0;
    }
    Window* window = window_from_handle(handle);
    if (window == nullptr)
        return 0;
    return call_window_procedure(window, message, wParam, lParam);
}

BOOL GetMessageW(LPMSG message, HWND window, UINT first, UINT last)
{
    // The error result is -1, which counts as true in a plain while condition; callers that can
    // pass a bad window must test for it.
    if (message == nullptr)
        return -1;
    if (window != nullptr && live_window(window) == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return -1;
    }
    const Taken taken = take_message(current_queue(), *message, window, first, last, true, true);
    // With removal and waiting both on, the step comes back with either a message or quit, so what
    // is not quit is a message.
    return taken == Taken::quit ? FALSE : TRUE;
}

BOOL PeekMessageW(LPMSG message, HWND window, UINT first, UINT last, UINT removal)
{
    if (message == nullptr)
        return FALSE;
    const bool remove = (removal & PM_REMOVE) != 0;
    const Taken taken = take_message(current_queue(), *message, window, first, last, remove, false);
    // Quit counts as a message here, unlike in GetMessageW, so a peeking loop has to look for
    // WM_QUIT itself.
    return taken == Taken::message || taken == Taken::quit ? TRUE : FALSE;
}

BOOL WaitMessage()
{
    ThreadQueue& queue = current_queue();
    // Counted before looking, so a post or send between the look and the
    // wait is seen; a message sent from another thread and handled here
    // counts as one that came.
    const std::uint64_t seen = queue.changes();
    MSG message;
    // Looks without removing, so the message found is still there for the caller's next get or
    // peek.
    if (take_message(queue, message, nullptr, 0, 0, false, false, true) != Taken::nothing)
        return TRUE;
    // Moving the virtual clock on counts as the wait; the caller then finds the timer that has
    // come due.
    if (!platform::kernel::advanceToEarliestDueTime())
        queue.wait(seen, platform::kernel::clock().isVirtual() ? std::nullopt : next_timer_due(queue, nullptr, 0, 0));
    return TRUE;
}

BOOL TranslateMessage(const MSG* message)
{
    if (message == nullptr || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN))
        return FALSE;
    const WCHAR character = character_of_key(static_cast<UINT>(message->wParam));
    if (character == 0)
        return FALSE;
    // The character comes next, before any later input.
    MSG charMessage = *message;
    charMessage.message = message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    charMessage.wParam = character;
    ThreadQueue& queue = current_queue();
    {
        std::lock_guard guard(platform::kernel::waitMutex());
        // Goes to the front: with a key-up already queued, the WM_CHAR is still taken before it.
        // The count goes up under the same lock, as the waits compare against it.
        queue.posted.push_front(charMessage);
        ++queue.changeCount;
    }
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* message)
{
    if (message == nullptr)
        return 0;
    // A non-zero lParam is the timer's callback, called here in place of the window procedure. A
    // timer without one falls through and reaches its window like other messages.
    if (message->message == WM_TIMER && message->lParam != 0) {
        // A timer killed after its message was taken calls nothing.
        ThreadQueue& queue = current_queue();
        if (!timer_exists(queue, message->hwnd, message->wParam))
            return 0;
        auto procedure = reinterpret_cast<TIMERPROC>(message->lParam);
        procedure(message->hwnd, WM_TIMER, message->wParam, GetTickCount());
        return 0;
    }
    // The window may have been destroyed since the message was taken; it is then dropped with
    // result 0.
    Window* window = live_window(message->hwnd);
    if (window == nullptr)
        return 0;
    return call_window_procedure(window, message->message, message->wParam, message->lParam);
}

// Messages posted before or after this call are still delivered first; then GetMessageW returns
// FALSE with the exit code in wParam.
void PostQuitMessage(int exitCode) { current_queue().post_quit(exitCode); }

UINT RegisterWindowMessageW(LPCWSTR name)
{
    if (name == nullptr || name[0] == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    RegisteredMessages& messages = registered_messages();
    std::lock_guard guard(messages.lock);
    // The number comes from the name's position, so names must never be removed or reordered. The
    // third distinct name gets 0xC002, and asking again in other letter case gives the same
    // number.
    for (std::size_t i = 0; i < messages.names.size(); ++i) {
        if (same_name_ignoring_case(messages.names[i], name))
            return static_cast<UINT>(0xC000 + i);
    }
    // 0x4000 names fill 0xC000 to 0xFFFF; one more would pass the end of the 16-bit range.
    if (messages.names.size() >= 0x4000) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    messages.names.emplace_back(name);
    return static_cast<UINT>(0xC000 + messages.names.size() - 1);
}

DWORD GetMessagePos()
{
    ThreadQueue* queue = current_queue_if_any();
    return queue ? queue->lastMessagePos : 0;
}

LONG GetMessageTime()
{
    ThreadQueue* queue = current_queue_if_any();
    // The tick count turns negative as a LONG from 0x80000000 on, so times should be compared by
    // their difference.
    return queue ? static_cast<LONG>(queue->lastMessageTime) : 0;
}
