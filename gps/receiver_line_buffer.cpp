/*
 * Keeps received units in a fixed array that two threads take in turn, sleeping while the other
 * holds it. Clear, AppendByte and KeepFrom all finish in SetCount, which writes the zero unit
 * before it publishes the count.
 */
#include "gps/receiver_line_buffer.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/threads.h"

#include <algorithm>

CReceiverLineBuffer::CReceiverLineBuffer()
{
    m_units[0] = 0;
    m_units[kCapacity - 1] = 0;
}

void CReceiverLineBuffer::Hold(Holder holder)
{
    const DWORD pause = holder == kReaderThread ? 1 : 2;
    // Holds do not nest: a thread that already holds the buffer would wait here for itself.
    while (InterlockedCompareExchange(&m_holder, holder, kFree) != kFree)
        Sleep(pause);
}

void CReceiverLineBuffer::Release() { InterlockedExchange(&m_holder, kFree); }

CReceiverLineBuffer::Holder CReceiverLineBuffer::GetHolder() const
{
    return static_cast<Holder>(InterlockedExchangeAdd(const_cast<LONG volatile*>(&m_holder), 0));
}

void CReceiverLineBuffer::SetCount(int count)
{
    m_units[count] = 0;
    m_count.store(count, std::memory_order_release);
}

void CReceiverLineBuffer::Clear()
{
    m_units[kCapacity - 1] = 0;
    SetCount(0);
}

bool CReceiverLineBuffer::AppendByte(BYTE byte)
{
    int count = GetCount();
    m_units[count] = static_cast<WCHAR>(static_cast<std::int16_t>(static_cast<std::int8_t>(byte)));
    ++count;
    // At 9990 units the next goes to index 9990, still below kCapacity, and only then does the
    // count fall back.
    if (count > kOverflowCount) {
        SetCount(kKeptOnOverflow);
        return true;
    }
    SetCount(count);
    return false;
}

void CReceiverLineBuffer::KeepFrom(int first)
{
    const int count = GetCount();
    if (first >= count) {
        SetCount(0);
        return;
    }
    std::copy(m_units + first, m_units + count, m_units);
    SetCount(count - first);
}
