/*
 * Forwards the calls on an active object to the installed scheduler, with a fatal error if there
 * is none, while the object's own flag decides whether it may be destroyed.
 */
#include "runtime/active.h"

#include "runtime/active_scheduler.h"
#include "runtime/fatal_error.h"

namespace {

CActiveScheduler& scheduler_for(const char16_t* where)
{
    CActiveScheduler* scheduler = active_scheduler();
    if (scheduler == nullptr)
        gluck(where, u"No active scheduler: the Application does not exist");
    return *scheduler;
}

} // namespace

CActive::~CActive()
{
    if (active_.load())
        gluck(u"CActive::~CActive()", u"Active object is already active");
}

void CActive::set_active() { scheduler_for(u"CActive::set_active").set_active(*this); }

void CActive::notify() { scheduler_for(u"CActive::notify").notify(*this); }

void CActive::cancel()
{
    // An idle object returns without looking up the scheduler, so none need exist.
    if (active_.load())
        scheduler_for(u"CActive::cancel").cancel(*this);
}
