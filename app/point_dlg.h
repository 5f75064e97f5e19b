// The observer's place: latitude and longitude in degrees, south and west
// negative, edited as whole degrees and minutes with N/S and E/W toggles.
#pragma once

#include "app/sip_dialog.h"

#include "platform/framework/cstring.h"

class CPointDlg : public CSipDialog {
public:
    static constexpr UINT IDD = 133;
    static constexpr int kGpsButton = 1002;
    static constexpr int kNorthSouthButton = 1003;
    static constexpr int kEastWestButton = 1004;
    static constexpr int kLatitudeDegreesEdit = 1006;
    static constexpr int kLongitudeDegreesEdit = 1007;
    static constexpr int kLatitudeMinutesEdit = 1027;
    static constexpr int kLongitudeMinutesEdit = 1028;

    explicit CPointDlg(CWnd* parent = nullptr);
    ~CPointDlg() override;

    double GetLatitude() const { return m_latitude; }
    double GetLongitude() const { return m_longitude; }
    // Sets the latitude and saves both values.
    void SetLatitude(double degrees);
    // The place of the GPS position object, when it holds a fix with a
    // position (otherwise the place stays); nothing is saved.
    void TakeFromGps();

    // "p_lat1", "p_lon1".
    void LoadSettings();
    void SaveSettings() const;

    // An angle as the edits show it: a sign flag, whole degrees ("%2d") and
    // minutes ("%6.4lf").
    struct AngleTexts {
        bool negative;
        CString degrees;
        CString minutes;
    };
    static AngleTexts ShowAngle(double value);
    // Degrees and minutes read with wcstod (a text that is no number is 0),
    // negated when the flag is set.
    static double ReadAngle(const CString& degrees, const CString& minutes, bool negative);

    double m_latitude = 0.0;
    double m_longitude = 0.0;
    double m_savedLatitude = 0.0;
    double m_savedLongitude = 0.0;
    int m_west = 0;
    int m_south = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Puts back the place the dialog opened with (the GPS button too).
    void OnCancel() override;

    // The toggles change the flag and its caption; the value changes only
    // when the dialog is confirmed.
    void OnNorthSouth();
    void OnEastWest();
    void OnGps();

    DECLARE_MESSAGE_MAP()

private:
    void ShowValue(double value, int& flag, int degreesEdit, int minutesEdit);
    double ReadValue(int flag, int degreesEdit, int minutesEdit) const;
    void ShowFlagCaptions();
};
