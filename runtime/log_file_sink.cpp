/*
 * Puts a critical section around a text file sink; each call tests file_ under the lock, so a
 * write that comes after close finds null and drops its text.
 */
#include "runtime/log_file_sink.h"

LogFileSink::LogFileSink(const String& path) : file_(std::make_unique<TextFileSink>(path)) {}

LogFileSink::~LogFileSink() { close(); }

void LogFileSink::write(const char16_t* first, const char16_t* last)
{
    CriticalSection::Hold hold(section_);
    if (file_)
        file_->write(first, last);
}

void LogFileSink::flush()
{
    CriticalSection::Hold hold(section_);
    if (file_)
        file_->flush();
}

void LogFileSink::close()
{
    CriticalSection::Hold hold(section_);
    if (file_) {
        file_->flush();
        file_.reset();
    }
}
