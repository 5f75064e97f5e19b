// The program's settings read and written straight in the registry, past
// the dialogs and the frame: what a test sets up before and checks after.
// Test fixtures take these as members by deriving from StoredSettings.
#pragma once

#include "app/reg_settings.h"

#include <optional>

namespace settings_test {

struct StoredSettings {
    // Nothing when no value of that name is stored.
    static std::optional<double> StoredDouble(LPCTSTR name)
    {
        CString text;
        if (!CRegSettings().QueryString(name, text))
            return std::nullopt;
        double value = 0.0;
        CRegSettings().GetDouble(name, value, 0.0);
        return value;
    }
    static std::optional<int> StoredInt(LPCTSTR name)
    {
        int value = 0;
        if (!CRegSettings().QueryInt(name, value))
            return std::nullopt;
        return value;
    }
    static void Store(LPCTSTR name, double value) { CRegSettings().SetDouble(name, value); }
    static void Store(LPCTSTR name, int value) { CRegSettings().SetInt(name, value); }
    static void StoreText(LPCTSTR name, LPCTSTR text) { CRegSettings().SetString(name, text); }
};

} // namespace settings_test
