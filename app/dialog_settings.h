// Reading and writing the dialogs' values under the data object's settings
// key, by the entries of settings_table.h, and the ranges some of them are
// kept in.
#pragma once

#include "app/number_guard.h"
#include "app/settings_table.h"

// The value, or the entry's default when it is absent.
int LoadSetting(const DwordSetting& setting);
double LoadSetting(const DoubleSetting& setting);
// The value when it lies in 0 to count - 1, else the entry's default: an
// index into a dialog's table of choices.
int LoadIndexSetting(const DwordSetting& setting, int count);
// The value when it lies within lowest to highest, else the entry's default
// (a value that is no number lies within no range).
double LoadSettingWithin(const DoubleSetting& setting, double lowest, double highest);

void SaveSetting(const DwordSetting& setting, int value);
void SaveSetting(const DoubleSetting& setting, double value);
