// A table of twelve registry value entries, each starting with a one-byte
// flag that construction clears. The settings store offers it; nothing else
// is defined on it.
#pragma once

#include <array>
#include <cstdint>

class CRegValueTable {
public:
    struct Entry {
        std::uint8_t flag = 0;
    };
    static constexpr int kEntryCount = 12;

    CRegValueTable();
    virtual ~CRegValueTable();

private:
    std::array<Entry, kEntryCount> entries_;
};
