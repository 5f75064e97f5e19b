// Speeds, distances and altitudes kept in SI units (metres per second,
// metres) as short texts in the user's unit system, and typed values parsed
// back.
//
// Systems: 1 metric (km/h, m and km), 3 US (mph, ft and mi), any other value
// nautical (knots, ft and nautical miles, labelled "mi" too). Feet are
// metres x 1 / 0.305.
#pragma once

#include "platform/framework/cstring.h"

class CUnits {
public:
    static constexpr int kMetric = 1;
    static constexpr int kNautical = 2;
    static constexpr int kUs = 3;

    explicit CUnits(int system);
    virtual ~CUnits() = default;

    // Returns the system before.
    int SetSystem(int system);
    int GetSystem() const { return system_; }

    // The number text; the label goes to `unit`.
    CString FormatSpeed(double metres_per_second, CString& unit) const;
    // Number, one blank, label.
    CString FormatSpeedWithUnit(double metres_per_second) const;
    double GetSpeedFactor() const;
    CString GetSpeedUnit() const;

    CString FormatDistance(double metres, CString& unit) const;
    CString FormatDistanceWithUnit(double metres) const;

    CString FormatAltitude(double metres, CString& unit) const;
    CString FormatAltitudeWithUnit(double metres) const;
    CString GetAltitudeUnit() const;

    // A number and nothing after it (an empty text is 0); false leaves the
    // result untouched.
    bool ParseSpeed(const CString& text, double& metres_per_second) const;
    bool ParseAltitude(const CString& text, double& metres) const;

private:
    bool IsMetric() const { return system_ == kMetric; }

    int system_;
};
