// A text sink that writes UTF-16LE to a new file.
//
// The file is created (an existing one emptied) and starts with the
// byte-order mark FF FE; each unit then takes two octets, low first. A file
// that did not open takes the writes and discards them.
#pragma once

#include "runtime/file.h"
#include "runtime/text_sink.h"

class TextFileSink : public TextSink {
public:
    explicit TextFileSink(const String& path);

    void write(const char16_t* first, const char16_t* last) override;
    void flush() override;

protected:
    File& file() { return file_; }

private:
    File file_;
};
