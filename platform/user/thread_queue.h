// A thread's message queue: posted messages, messages sent from other
// threads, the quit request, and the thread's timers.
//
// Posted messages and cross-thread sends are guarded by the platform's wait
// mutex (platform/kernel/clock.h), under which every blocking wait sleeps,
// so a post never misses a waiting thread whichever clock runs. The timers
// have their own lock, since the virtual clock asks for their due times from
// any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <thread>
#include <vector>

#include "platform/base/types.h"
#include "platform/kernel/clock.h"
#include "platform/user/messages.h"
#include "platform/user/timers.h"

namespace platform::user {

// A message sent from another thread, waiting for its result.
struct SentMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
    bool done = false;
};

struct Timer {
    HWND window; // null for a window-less timer
    UINT_PTR id;
    UINT periodMs;
    TIMERPROC procedure;
    kernel::Tick due;
};

class ThreadQueue {
public:
    explicit ThreadQueue(std::thread::id owner) : owner(owner) {}

    // Adds a posted message and wakes the owning thread.
    void post(const MSG& message);
    void post_quit(int exitCode);
    // Hands a message to the owning thread and waits for its result,
    // handling what is sent to the calling thread meanwhile.
    LRESULT send_and_wait(SentMessage& sent, ThreadQueue& callerQueue);
    // Runs every message sent to this thread from another thread; call on
    // the owning thread only.
    int run_incoming_sends(); // returns how many ran
    // Blocks the owning thread until something is posted or sent to it
    // after the queue showed `seenChanges`, or the clock reaches the
    // deadline (none: no limit). Input from the backend arrives as posted
    // messages.
    void wait(std::uint64_t seenChanges, std::optional<kernel::Tick> deadline);
    std::uint64_t changes() const;

    const std::thread::id owner;

    // Under kernel::waitMutex().
    std::deque<MSG> posted;
    std::deque<SentMessage*> incoming;
    bool quitPosted = false;
    int quitCode = 0;
    std::uint64_t changeCount = 0; // grows with every post, send and quit

    // Under the timer lock (timer_table.h).
    std::vector<Timer> timers;

    // Owning thread only.
    DWORD lastMessageTime = 0;
    DWORD lastMessagePos = 0;

    std::atomic<class InputWaiter*> inputWaiter{nullptr};
};

// The calling thread's queue, created on first use.
ThreadQueue& current_queue();
// The calling thread's queue when it has one.
ThreadQueue* current_queue_if_any();
// Every queue made so far (queues live as long as the process).
std::vector<ThreadQueue*> all_queues();

// Set by the backend that delivers input to this thread: it waits in the
// backend instead of on the wait condition, and posts wake it there.
class InputWaiter {
public:
    virtual ~InputWaiter() = default;
    // Waits for input until the deadline in real milliseconds (negative: no
    // limit) or until wake() is called; delivers the input it got.
    virtual void wait_for_input(int timeoutMs) = 0;
    // Ends a wait_for_input in progress or the next one; any thread.
    virtual void wake() = 0;
};
void set_input_waiter(ThreadQueue& queue, InputWaiter* waiter);

} // namespace platform::user
