// Reading and writing the dialogs' values under the data object's settings
// key, by the entries of settings_table.h, and the ranges some of them are
// kept in.
#pragma once

#include "app/settings_table.h"

// The value, or the entry's default when it is absent.
int LoadSetting(const DwordSetting& setting);
double LoadSetting(const DoubleSetting& setting);
// The value when it lies in 0 to count - 1, else the entry's default: an
// index into a dialog's table of choices.
int LoadIndexSetting(const DwordSetting& setting, int count);

void SaveSetting(const DwordSetting& setting, int value);
void SaveSetting(const DoubleSetting& setting, double value);

// The value held within lowest to highest; a value that is no number
// becomes lowest.
double ClampToRange(double value, double lowest, double highest);

// The value truncated toward zero and held within the range of int, so a
// double of any size can become a position or a field (a value that is no
// number becomes 0).
int TruncateToInt(double value);
