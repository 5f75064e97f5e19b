// Per-thread message queues: posting, cross-thread sends and waiting.
#include "platform/user/thread_queue.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>

#include "platform/user/window.h"

namespace platform::user {

namespace {

// Queues are held by pointer so that their addresses stay valid when the vector grows; threads
// cache them and `all_queues` hands them out.
struct QueueRegistry {
    std::mutex lock;
    std::vector<std::unique_ptr<ThreadQueue>> queues;
};

QueueRegistry& registry()
{
    static QueueRegistry* queues = new QueueRegistry; // never destroyed
    return *queues;
}

thread_local ThreadQueue* currentQueue = nullptr;

} // namespace

// The thread-local pointer saves the locked search by thread id after the first hit. A miss is not
// remembered.
ThreadQueue* current_queue_if_any()
{
    if (currentQueue == nullptr) {
        QueueRegistry& queues = registry();
        std::lock_guard guard(queues.lock);
        const std::thread::id self = std::this_thread::get_id();
        for (auto& queue : queues.queues) {
            if (queue->owner == self)
                currentQueue = queue.get();
        }
    }
    return currentQueue;
}

ThreadQueue& current_queue()
{
    if (ThreadQueue* queue = current_queue_if_any())
        return *queue;
    // No other thread adds a queue for this id, so nothing can slip in between the failed search
    // and this insertion.
    QueueRegistry& queues = registry();
    std::lock_guard guard(queues.lock);
    // A finished thread's id may come back: its old queue serves again.
    queues.queues.push_back(std::make_unique<ThreadQueue>(std::this_thread::get_id()));
    currentQueue = queues.queues.back().get();
    return *currentQueue;
}

std::vector<ThreadQueue*> all_queues()
{
    QueueRegistry& queues = registry();
    std::lock_guard guard(queues.lock);
    std::vector<ThreadQueue*> result;
    for (auto& queue : queues.queues)
        result.push_back(queue.get());
    return result;
}

void set_input_waiter(ThreadQueue& queue, InputWaiter* waiter) { queue.inputWaiter.store(waiter); }

namespace {

// The owner may be asleep on the wait condition or in its backend, so both are woken.
void wake_owner(ThreadQueue& queue)
{
    kernel::wakeWaiters();
    if (InputWaiter* waiter = queue.inputWaiter.load())
        waiter->wake();
}

} // namespace

void ThreadQueue::post(const MSG& message)
{
    {
        std::lock_guard guard(kernel::waitMutex());
        posted.push_back(message);
        // Raised under the same lock as the insertion, so a post made between the owner's
        // `changes()` and its `wait()` is noticed.
        ++changeCount;
    }
    wake_owner(*this);
}

void ThreadQueue::post_quit(int exitCode)
{
    {
        std::lock_guard guard(kernel::waitMutex());
        quitPosted = true;
        quitCode = exitCode;
        ++changeCount;
    }
    wake_owner(*this);
}

std::uint64_t ThreadQueue::changes() const
{
    std::lock_guard guard(kernel::waitMutex());
    return changeCount;
}

// The queue keeps only a pointer to `sent`, which must therefore live until it is done; this
// returns only then.
LRESULT ThreadQueue::send_and_wait(SentMessage& sent, ThreadQueue& callerQueue)
{
    {
        std::lock_guard guard(kernel::waitMutex());
        incoming.push_back(&sent);
        ++changeCount;
    }
    wake_owner(*this);
    for (;;) {
        {
            std::unique_lock lock(kernel::waitMutex());
            kernel::waitForCondition(lock, std::nullopt, [&] { return sent.done || !callerQueue.incoming.empty(); });
            if (sent.done)
                return sent.result;
        }
        // Whoever we wait for may be sending to us meanwhile.
        callerQueue.run_incoming_sends();
    }
}

int ThreadQueue::run_incoming_sends()
{
    int ran = 0;
    for (;; ++ran) {
        SentMessage* sent = nullptr;
        {
            std::lock_guard guard(kernel::waitMutex());
            if (incoming.empty())
                return ran;
            // Taken out before it runs, so a procedure that runs incoming sends itself does not
            // meet the same message again. The procedure runs without the lock.
            sent = incoming.front();
            incoming.pop_front();
        }
        LRESULT result = 0;
        // A window gone by now gives 0, and the sender is still released.
        if (Window* window = live_window(sent->window))
            result = window->procedure(window, sent->message, sent->wParam, sent->lParam);
        {
            std::lock_guard guard(kernel::waitMutex());
            sent->result = result;
            // Set last: once the lock is released the sender may return and its record vanish, so
            // `sent` is not touched again.
            sent->done = true;
        }
        kernel::wakeWaiters();
    }
}

// Take `seenChanges` before looking through the queue; anything added since then makes this return
// at once.
void ThreadQueue::wait(std::uint64_t seenChanges, std::optional<kernel::Tick> deadline)
{
    auto changed = [&] { return changeCount != seenChanges; };
    std::unique_lock lock(kernel::waitMutex());
    if (InputWaiter* waiter = inputWaiter.load()) {
        if (changed())
            return;
        int timeoutMs = -1;
        if (deadline) {
            const kernel::Tick now = kernel::clock().now();
            // A deadline already passed gives 0, as a negative timeout would mean no limit. The
            // cap of 2^30 keeps a distant deadline within an int.
            timeoutMs = *deadline > now ? static_cast<int>(std::min<kernel::Tick>(*deadline - now, 1u << 30)) : 0;
        }
        kernel::WaitRecord record(deadline, changed);
        // The backend delivers input as posts, which need this mutex. A wake that comes before the
        // wait begins is not lost, since it ends the next one.
        lock.unlock();
        waiter->wait_for_input(timeoutMs);
        lock.lock();
        // Returns without testing for a change, so the caller must look at the queue and the clock
        // again.
        return;
    }
    kernel::waitForCondition(lock, deadline, changed);
}

} // namespace platform::user
