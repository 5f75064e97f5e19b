/*
 * Converts between numbers in memory and registry integers held at scale_ times their value,
 * dividing on read and multiplying on write.
 */
#include "app/scaled_reg_settings.h"

#include "sky/saturating_truncate.h"

void CScaledRegSettings::GetScaled(LPCTSTR name, double& value, double default_value) const
{
    int stored = 0;
    value = QueryInt(name, stored) ? stored / scale_ : default_value;
}

void CScaledRegSettings::GetScaledInt(LPCTSTR name, int& value, int default_value) const
{
    int stored = 0;
    // With scale_ at 10000, a stored 25000 gives 2.5 and comes back as 2.
    value = QueryInt(name, stored) ? SaturatingTruncate(stored / scale_) : default_value;
}

bool CScaledRegSettings::SetScaled(LPCTSTR name, double value) const
{
    return WriteInt(name, SaturatingTruncate(value * scale_));
}

bool CScaledRegSettings::SetScaledInt(LPCTSTR name, int value) const
{
    return WriteInt(name, SaturatingTruncate(value * scale_));
}
