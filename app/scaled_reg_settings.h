// The product key with real numbers kept as whole-number DWORDs: the value
// times 10000, truncated toward zero.
#pragma once

#include "app/reg_settings.h"

class CScaledRegSettings : public CRegSettings {
public:
    CScaledRegSettings() = default;

    // DWORD / scale, or the default when the value is absent.
    void GetScaled(LPCTSTR name, double& value, double default_value) const;
    // The same quotient truncated toward zero.
    void GetScaledInt(LPCTSTR name, int& value, int default_value) const;

    // Writes the integer part of value x scale (saturated to the 32-bit
    // range, NaN as 0).
    bool SetScaled(LPCTSTR name, double value) const;
    bool SetScaledInt(LPCTSTR name, int value) const;

    double Scale() const { return scale_; }

private:
    double scale_ = 10000.0;
};
