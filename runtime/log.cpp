#include "runtime/log.h"

#include "runtime/critical_section.h"
#include "runtime/log_file_sink.h"
#include "runtime/registry_path.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr const char16_t* log_switch_key = u"HKEY_CURRENT_USER\\Software\\TARQ";
constexpr const char16_t* log_switch_value = u"Log";
constexpr const char16_t* log_file_path = u"%app_full_name%.txt";

class LogState {
public:
    // The sink for the switch as it now stands; the first call after a
    // change replaces the sink. Switches are made one at a time.
    TextSink& follow(bool on)
    {
        CriticalSection::Hold hold(switch_lock_);
        if (ended_ || on == on_)
            return current();
        on_ = on;
        retire_file_sink();
        if (on)
            file_sink_ = std::make_unique<LogFileSink>(log_file_path);
        return current();
    }

    // At process end: every sink is closed and destroyed, and the log stays
    // off from then on, so a late caller still gets a sink.
    void end()
    {
        CriticalSection::Hold hold(switch_lock_);
        ended_ = true;
        on_ = false;
        file_sink_.reset();
        retired_.clear();
    }

    bool ended() const { return ended_.load(); }

private:
    TextSink& current() { return file_sink_ ? static_cast<TextSink&>(*file_sink_) : null_sink_; }

    // Another thread may have taken the sink before the switch and still be
    // writing to it: it is closed, not destroyed, until the process ends.
    void retire_file_sink()
    {
        if (!file_sink_)
            return;
        file_sink_->close();
        retired_.push_back(std::move(file_sink_));
    }

    CriticalSection switch_lock_;
    bool on_ = false;
    std::atomic<bool> ended_{false};
    NullSink null_sink_;
    std::unique_ptr<LogFileSink> file_sink_;
    std::vector<std::unique_ptr<LogFileSink>> retired_;
};

// Made on first use and never destroyed: code running in static destructors
// may still log.
LogState& log_state()
{
    static LogState* const state = new LogState;
    return *state;
}

void end_log_at_process_end() { log_state().end(); }

// The log is off, with its null sink, before the application starts.
[[maybe_unused]] const int log_ready_at_initialisation = [] {
    log_state();
    return std::atexit(end_log_at_process_end);
}();

} // namespace

TextSink& get_log()
{
    LogState& state = log_state();
    if (state.ended())
        return state.follow(false);
    std::uint32_t value = 0;
    registry_read_dword(log_switch_key, log_switch_value, value);
    return state.follow(value != 0);
}
