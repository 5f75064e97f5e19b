// The Scan for GPS dialog: shortly after it opens it looks for the
// receiver, first on the port that sibling programs' settings or the active
// drivers name, then on the other COM ports, showing its progress; what it
// finds is stored for the GPS Setup. Finish closes it once the scan is done.
#pragma once

#include "platform/framework/framework.h"

class CScanGpsDlg : public CDialog {
public:
    static constexpr UINT IDD = 1032;
    static constexpr int kFinishButton = 1048;
    static constexpr int kProgressText = 1046;
    static constexpr UINT_PTR kScanTimerId = 375;
    static constexpr UINT kScanDelayMs = 200;
    static constexpr int kScannedPorts = 8;

    explicit CScanGpsDlg(CWnd* parent = nullptr);
    ~CScanGpsDlg() override;

    // The port tried first: from the sibling programs' settings, else from
    // the active drivers list; 0 for none.
    static int PreferredPort();

    CButton m_finishButton;
    CStatic m_progress;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Enter does not close the dialog while it scans or after.
    void OnOK() override;

    void OnTimer(UINT_PTR id);
    void OnFinish();

    DECLARE_MESSAGE_MAP()

private:
    void Scan();
};
