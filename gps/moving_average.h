// The mean of the last n values added.
#pragma once

#include <vector>

class CMovingAverage {
public:
    // A capacity below 1 counts as 1.
    explicit CMovingAverage(int capacity);
    virtual ~CMovingAverage();

    // Stores the value over the oldest one once n are held; returns the mean
    // of the values held.
    double Add(double value);

    double GetMean() const { return m_mean; }
    int GetCount() const { return m_filled; }
    int GetCapacity() const { return static_cast<int>(m_slots.size()); }

private:
    std::vector<double> m_slots;
    int m_next = 0;
    int m_filled = 0;
    double m_mean = 0.0;
};
