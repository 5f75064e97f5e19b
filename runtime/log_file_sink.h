// The log's file: a UTF-16LE text file sink that several threads may write
// at once, each write and each flush made whole under the sink's critical
// section.
//
// When the log switches away from it, another thread may still hold the
// sink; close ends the file then, and what is written afterwards is
// discarded, so the file can be created afresh by the next sink.
#pragma once

#include "runtime/critical_section.h"
#include "runtime/text_file_sink.h"

#include <memory>

class LogFileSink : public TextSink {
public:
    // Creates the file (an existing one is emptied) and writes the
    // byte-order mark. A file that cannot be created leaves a sink that
    // discards what it is given.
    explicit LogFileSink(const String& path);
    ~LogFileSink() override;

    void write(const char16_t* first, const char16_t* last) override;
    void flush() override;
    void close();

private:
    CriticalSection section_;
    // Null once closed.
    std::unique_ptr<TextFileSink> file_;
};
