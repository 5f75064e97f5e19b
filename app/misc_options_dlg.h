// How often the GPS place and time are copied into the view, and the unit
// system of speeds, distances and altitudes.
#pragma once

#include "platform/framework/framework.h"

class CMiscOptionsDlg : public CDialog {
public:
    static constexpr UINT IDD = 3006;
    static constexpr int kPeriodCombo = 4011;
    static constexpr int kUsRadio = 4012; // first of the units group
    static constexpr int kMetricRadio = 1034;
    static constexpr int kNauticalRadio = 1035;

    // Seconds of each period choice ("30 sec" ... "30 min", "Never" = 0).
    static constexpr int kPeriodSeconds[] = {30, 60, 300, 600, 1800, 0};
    static constexpr int kPeriodChoices = 6;
    // The CUnits system of each units choice ("US", "Metric", "Nautical").
    static constexpr int kUnitsSystem[] = {3, 1, 2};
    static constexpr int kUnitsChoices = 3;

    explicit CMiscOptionsDlg(CWnd* parent = nullptr);
    ~CMiscOptionsDlg() override;

    // "misc_us", "misc_tup" (a choice outside its table takes the default);
    // sets the period seconds and the data object's unit system.
    void LoadSettings();
    void SaveSettings() const;

    CComboBox m_periodCombo;
    int m_periodSeconds = 60;
    int m_periodIndex = 1;
    int m_unitsChoice = -1;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Takes the period chosen, switches the data object's units and saves.
    void OnOK() override;

private:
    void ApplyUnits() const;
};
