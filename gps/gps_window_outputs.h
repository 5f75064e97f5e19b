// The receiver's outputs in windows: the raw-line monitor in an edit
// control (the GPS Setup dialog's test box) and the scan's progress as a
// window's text (the Scan for GPS dialog).
#pragma once

#include "gps/gps_receiver.h"

#include "platform/base/handles.h"

class CEditMonitorOutput final : public CGpsMonitorOutput {
public:
    explicit CEditMonitorOutput(HWND edit) : m_edit(edit) {}
    // At the end of the text: the end of the last line, found through its
    // line count, index and length, is selected and replaced.
    void AppendText(const CString& text) override;
    void ScrollLineDown() override;

private:
    HWND m_edit;
};

class CWindowScanProgress final : public CGpsScanProgress {
public:
    explicit CWindowScanProgress(HWND window) : m_window(window) {}
    void ShowText(const CString& text) override;

private:
    HWND m_window;
};
