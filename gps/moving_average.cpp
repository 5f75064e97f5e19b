/*
 * Keeps the last values in a ring of fixed size and sums the filled slots afresh on each addition,
 * so rounding errors do not pile up.
 */
#include "gps/moving_average.h"

#include <algorithm>

CMovingAverage::CMovingAverage(int capacity) : m_slots(static_cast<size_t>(std::max(capacity, 1)), 0.0) {}

CMovingAverage::~CMovingAverage() = default;

double CMovingAverage::Add(double value)
{
    m_slots[static_cast<size_t>(m_next)] = value;
    // With a capacity of 3 the index runs 0, 1, 2, 0.
    m_next = (m_next + 1) % GetCapacity();
    m_filled = std::min(m_filled + 1, GetCapacity());

    double sum = 0.0;
    for (int i = 0; i < m_filled; ++i)
        sum += m_slots[static_cast<size_t>(i)];
    m_mean = sum / m_filled;
    return m_mean;
}
