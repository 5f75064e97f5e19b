#include "runtime/fatal_error.h"

#include "runtime/log.h"
#include "runtime/text_operators.h"
#include "runtime/utf8.h"

#include "platform/user/input.h"
#include "platform/user/message_box.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

// Set by the first fatal error; one raised while it is being shown (from a
// window procedure that runs inside the box, or on another thread) ends the
// process without a second box.
std::atomic<bool> fatal_error_in_progress{false};

// The log may be off: standard error always hears of a fatal error.
void report_on_standard_error(const String& line)
{
    ByteBuffer report;
    to_utf8(report, line);
    if (!report.empty())
        std::fwrite(report.data(), 1, static_cast<std::size_t>(report.length()), stderr);
    std::fflush(stderr);
}

} // namespace

void gluck(const String& where, const String& what)
{
    String line;
    line << u"Gluck: " << what << u" @ " << where << u"\n";
    get_log() << line;
    get_log().flush();
    report_on_standard_error(line);

    if (!fatal_error_in_progress.exchange(true))
        MessageBoxW(GetForegroundWindow(), what.c_str(), where.c_str(), MB_OK);
    // At once, without the application's shut-down; never with the exit
    // code of a successful run.
    std::_Exit(fatal_error_exit_code);
}
