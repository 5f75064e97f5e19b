/*
 * Carries dialog values between the settings table's entries and the data object's settings; the
 * range-checked loaders build on LoadSetting and swap an unsuitable value for the default without
 * writing it back.
 */
#include "app/dialog_settings.h"

#include "app/app_data.h"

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
    // With count 4, a stored 3 is kept, while 4 or -1 gives the default, which is not itself
    // checked.
    return value >= 0 && value < count ? value : setting.default_value;
}

double LoadSettingWithin(const DoubleSetting& setting, double lowest, double highest)
{
    const double value = LoadSetting(setting);
    return value >= lowest && value <= highest ? value : setting.default_value;
}

void SaveSetting(const DwordSetting& setting, int value) { GetAppData()->m_settings.SetInt(setting.name, value); }

void SaveSetting(const DoubleSetting& setting, double value)
{
    GetAppData()->m_settings.SetDouble(setting.name, value);
}
