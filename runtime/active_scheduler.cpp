#include "runtime/active_scheduler.h"

#include "runtime/active.h"
#include "runtime/fatal_error.h"
#include "runtime/log.h"

#include "platform/user/messages.h"
#include "platform/user/windows.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

namespace {

constexpr const char16_t* window_class_name = u"CActiveSchedulerClass";
constexpr const char16_t* window_name = u"CActiveScheduler";

std::atomic<CActiveScheduler*> installed_scheduler{nullptr};

LRESULT scheduler_window_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == active_completion_message) {
        auto* scheduler = reinterpret_cast<CActiveScheduler*>(GetWindowLongPtrW(window, GWL_USERDATA));
        if (scheduler != nullptr)
            scheduler->process_actives(reinterpret_cast<CActive*>(wParam));
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

// Neither list owns its objects. The active list holds the objects in the
// order they were set active; the pending list the completions that a
// cancel took out of the queue for other objects, in the order they came.
struct CActiveScheduler::Lists {
    std::vector<CActive*> active;
    std::vector<CActive*> pending;

    bool is_listed(const CActive* object) const
    {
        return std::find(active.begin(), active.end(), object) != active.end();
    }
    void unlist(const CActive* object)
    {
        active.erase(std::remove(active.begin(), active.end(), object), active.end());
    }
};

CActiveScheduler::CActiveScheduler(HINSTANCE module_instance) : lists_(std::make_unique<Lists>())
{
    WNDCLASSW window_class{};
    window_class.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = scheduler_window_procedure;
    window_class.hInstance = module_instance;
    window_class.lpszClassName = window_class_name;
    // A later scheduler of the process finds the class registered already.
    RegisterClassW(&window_class);

    window_ = CreateWindowExW(0, window_class_name, window_name, WS_POPUP, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr,
                              nullptr, module_instance, nullptr);
    // Without the window a completion would be posted to the worker's own
    // queue and a cancel would wait for it for ever.
    if (window_ == nullptr)
        gluck(u"CActiveScheduler::CActiveScheduler", u"Failed to create the scheduler window");
    SetWindowLongPtrW(window_, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

CActiveScheduler::~CActiveScheduler()
{
    if (!lists_->active.empty())
        gluck(String(), u"Some active objects still live while scheduler is terminating");
    SetWindowLongPtrW(window_, GWL_USERDATA, 0);
    DestroyWindow(window_);
}

HWND CActiveScheduler::window() const { return window_; }

void CActiveScheduler::set_active(CActive& active)
{
    if (active.active_.load())
        gluck(u"CActiveScheduler::set_active", u"Object is already active");
    active.active_.store(true);
    lists_->active.push_back(&active);
}

void CActiveScheduler::notify(CActive& active)
{
    if (!active.active_.load())
        gluck(u"CActiveScheduler::notify()", u"Active object is not active");
    PostMessageW(window_, active_completion_message, reinterpret_cast<WPARAM>(&active), 0);
}

int CActiveScheduler::process_actives(CActive* active)
{
    // Looked up before it is touched: a completion for an object that is
    // not listed may name one that is gone.
    if (!lists_->is_listed(active))
        gluck(u"CActiveScheduler::process_actives()", u"Active object is not in active list");
    if (!active->active_.load())
        gluck(u"CActiveScheduler::process_actives()", u"Active object is not marked active");
    active->active_.store(false);
    lists_->unlist(active);
    active->RunL();
    return 1;
}

void CActiveScheduler::cancel(CActive& active)
{
    active.DoCancel();

    auto& pending = lists_->pending;
    auto already_taken = std::find(pending.begin(), pending.end(), &active);
    if (already_taken != pending.end()) {
        pending.erase(already_taken);
        active.active_.store(false);
        lists_->unlist(&active);
        return;
    }

    // Waits for this object's completion alone; the others that come
    // meanwhile are kept and run afterwards, in the order they came. A quit
    // request met here belongs to the loop outside and is handed back to it.
    std::optional<WPARAM> quit_code;
    for (;;) {
        MSG message{};
        const BOOL got = GetMessageW(&message, window_, active_completion_message, active_completion_message);
        if (got == -1) {
            // The queue cannot be read: waiting on would spin. The object
            // counts as cancelled; its completion, should it still come,
            // finds it off the list.
            get_log() << "ERROR: CActiveScheduler::cancel: no message could be taken\n";
            break;
        }
        if (got == FALSE) {
            quit_code = message.wParam;
            continue;
        }
        auto* completed = reinterpret_cast<CActive*>(message.wParam);
        if (completed == &active)
            break;
        if (!completed->active_.load())
            gluck(u"CActiveScheduler::cancel", u"Object to be added to pending_actives is not marked as active");
        pending.push_back(completed);
    }
    active.active_.store(false);
    lists_->unlist(&active);
    if (quit_code)
        PostQuitMessage(static_cast<int>(*quit_code));

    while (!pending.empty()) {
        CActive* next = pending.front();
        pending.erase(pending.begin());
        process_actives(next);
    }
}

CActiveScheduler* active_scheduler() { return installed_scheduler.load(); }

void set_active_scheduler(CActiveScheduler* scheduler) { installed_scheduler.store(scheduler); }
