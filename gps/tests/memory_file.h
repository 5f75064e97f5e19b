// A CFile over bytes in memory for the record tests: reads hand out what it
// holds (possibly fewer bytes than asked), writes can be made to fail.
#pragma once

#include "platform/framework/cfile.h"

#include <algorithm>
#include <cstring>
#include <vector>

class MemoryFile : public CFile {
public:
    UINT Read(void* buffer, UINT count) override
    {
        const size_t available = bytes.size() - readPosition;
        const size_t taken = std::min<size_t>(count, available);
        if (taken != 0)
            std::memcpy(buffer, bytes.data() + readPosition, taken);
        readPosition += taken;
        return static_cast<UINT>(taken);
    }

    BOOL Write(const void* buffer, UINT count) override
    {
        if (failWrites)
            return FALSE;
        const BYTE* p = static_cast<const BYTE*>(buffer);
        bytes.insert(bytes.end(), p, p + count);
        return TRUE;
    }

    std::vector<BYTE> bytes;
    size_t readPosition = 0;
    bool failWrites = false;
};
