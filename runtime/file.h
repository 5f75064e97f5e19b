// A file as an octet stream over a platform file handle.
//
// Opening expands the path's macro. A file that did not open records "can't
// open file"; once any error is recorded every operation refuses to work
// (0 or false) without calling the platform.
#pragma once

#include "runtime/stream.h"

#include "platform/base/types.h"

class File : public IOStream {
public:
    enum Mode {
        read_only = 0,  // an existing file, from its start
        create = 1,     // a new or emptied file
        append = 2,     // opened or created, at its end
        read_write = 3, // opened or created, from its start (any other value too)
    };

    File(const String& path, int mode);
    ~File() override;

    int read(std::uint8_t* buffer, int count) override;
    int write(const std::uint8_t* bytes, int count) override;
    int skip(int count) override;
    int size() override;
    bool seek(int position) override;
    int tell() override;

    // Ends the file at the position.
    bool truncate(int position);
    void flush();

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};
