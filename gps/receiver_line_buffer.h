// The line buffer between the reader thread and the UI thread.
//
// 10000 UTF-16 units with a zero unit after the last one in use. The two
// threads take it in turn through an ownership flag (0 free, 1 held by the
// reader thread, 2 held by the UI thread) set by an atomic
// compare-and-exchange; the reader holds it for one byte, the UI thread for
// one line. The unit count is atomic as well, so a quick look at it without
// holding the buffer is safe.
#pragma once

#include "platform/base/types.h"

#include <atomic>

class CReceiverLineBuffer {
public:
    static constexpr int kCapacity = 10000;
    // Past this count the older part is dropped: the buffer keeps only its
    // first kKeptOnOverflow units.
    static constexpr int kOverflowCount = 9990;
    static constexpr int kKeptOnOverflow = 1000;

    enum Holder : LONG { kFree = 0, kReaderThread = 1, kUiThread = 2 };

    CReceiverLineBuffer();
    CReceiverLineBuffer(const CReceiverLineBuffer&) = delete;
    CReceiverLineBuffer& operator=(const CReceiverLineBuffer&) = delete;

    // Waits for the buffer with short sleeps: 1 ms for the reader thread,
    // 2 ms for the UI thread.
    void Hold(Holder holder);
    void Release();
    Holder GetHolder() const;

    // The count without holding the buffer (it may grow meanwhile).
    int PeekCount() const { return m_count.load(std::memory_order_acquire); }

    // The rest only while held.
    int GetCount() const { return m_count.load(std::memory_order_relaxed); }
    const WCHAR* GetUnits() const { return m_units; }
    void Clear();
    // Stores a received byte as a signed 8-bit value widened to 16 bits
    // (0x80..0xFF become 0xFF80..0xFFFF); true when the buffer overflowed and
    // lost everything after its first kKeptOnOverflow units.
    bool AppendByte(BYTE byte);
    // Moves the units from `first` on to the front.
    void KeepFrom(int first);

private:
    void SetCount(int count);

    WCHAR m_units[kCapacity];
    std::atomic<int> m_count{0};
    LONG volatile m_holder = kFree;
};
