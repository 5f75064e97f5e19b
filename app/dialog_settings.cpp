#include "app/dialog_settings.h"

#include "app/app_data.h"

#include <climits>
#include <cmath>

int LoadSetting(const DwordSetting& setting)
{
    int value = setting.default_value;
    GetAppData()->m_settings.GetInt(setting.name, value, setting.default_value);
    return value;
}

double LoadSetting(const DoubleSetting& setting)
{
    double value = setting.default_value;
    GetAppData()->m_settings.GetDouble(setting.name, value, setting.default_value);
    return value;
}

int LoadIndexSetting(const DwordSetting& setting, int count)
{
    const int value = LoadSetting(setting);
    return value >= 0 && value < count ? value : setting.default_value;
}

void SaveSetting(const DwordSetting& setting, int value) { GetAppData()->m_settings.SetInt(setting.name, value); }

void SaveSetting(const DoubleSetting& setting, double value)
{
    GetAppData()->m_settings.SetDouble(setting.name, value);
}

double ClampToRange(double value, double lowest, double highest)
{
    if (!(value >= lowest))
        return lowest;
    if (value > highest)
        return highest;
    return value;
}

int TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(ClampToRange(std::trunc(value), INT_MIN, INT_MAX));
}
