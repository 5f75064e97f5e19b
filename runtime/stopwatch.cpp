#include "runtime/stopwatch.h"

#include "platform/kernel/clock.h"

namespace {

const Stopwatch& program_start()
{
    static const Stopwatch started;
    return started;
}

// Starts the program's stopwatch during static initialisation, before the
// application's start-up.
[[maybe_unused]] const Stopwatch& program_start_at_initialisation = program_start();

} // namespace

Stopwatch::Stopwatch() : start_ticks_(GetTickCount()) {}

void Stopwatch::restart() { start_ticks_ = GetTickCount(); }

double Stopwatch::elapsed() const
{
    // The unsigned difference of two readings is the interval even when the
    // count wrapped between them.
    const DWORD milliseconds = GetTickCount() - start_ticks_;
    return milliseconds * 0.001;
}

double Stopwatch::lap()
{
    const DWORD now = GetTickCount();
    const DWORD milliseconds = now - start_ticks_;
    start_ticks_ = now;
    return milliseconds * 0.001;
}

double seconds_since_start() { return program_start().elapsed(); }
