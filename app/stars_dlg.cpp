/*
 * Lets the user choose the magnitude limit, the use of colour and the drawing method, and keeps
 * them in the settings store. Values pass from the store to the members, then to the controls, and
 * return the same way on OK. The up-down works in whole positions of half a magnitude, and its
 * notifications rewrite the edit's text, from which the limit is finally read.
 */
#include "app/stars_dlg.h"

#include "app/dialog_settings.h"

#include "platform/base/wide_string.h"

BEGIN_MESSAGE_MAP(CStarsDlg, CSipDialog)
ON_NOTIFY(UDN_DELTAPOS, CStarsDlg::kMagnitudeUpDown, &CStarsDlg::OnDeltaPosUpDown)
END_MESSAGE_MAP()

CStarsDlg::CStarsDlg(CWnd* parent) : CSipDialog(IDD, parent) {}

CStarsDlg::~CStarsDlg() = default;

void CStarsDlg::LoadSettings()
{
    m_magnitude = LoadSetting(settings::StarMagnitudeLimit);
    m_useColour = LoadSetting(settings::StarsInColour);
    m_drawMethod = LoadIndexSetting(settings::StarDrawMethod, kDrawMethods);
}

void CStarsDlg::SaveSettings() const
{
    SaveSetting(settings::StarMagnitudeLimit, m_magnitude);
    SaveSetting(settings::StarsInColour, m_useColour);
    SaveSetting(settings::StarDrawMethod, m_drawMethod);
}

int CStarsDlg::UpDownPosition(double magnitude)
{
    // Clamping comes before truncation, so a large magnitude cannot overflow the int: 20 gives 13,
    // while 4.3 gives 8.6 and then 8.
    return TruncateToInt(ClampToRange(magnitude * 2.0, kUpDownLowest, kUpDownHighest));
}

CStarsDlg::Step CStarsDlg::StepUpDown(int position, int delta)
{
    // The two ends of the range: down from the top gives 6.5 and stops at
    // 12; up from 1 gives 0.5 and stays at 1.
    if (position == kUpDownHighest && delta == -1)
        return {6.5, true, 12};
    if (position == 1 && delta == 1)
        return {0.5, true, 1};
    // An ordinary step, such as position 8 with delta 1, gives 4.5. The control makes the move
    // itself, so newPosition is just the old position and the handler does not use it.
    return {(static_cast<double>(position) + delta) * 0.5, false, position};
}

CString CStarsDlg::MagnitudeText(double magnitude)
{
    CString text;
    text.Format(u"%.1lf", magnitude);
    return text;
}

void CStarsDlg::DoDataExchange(CDataExchange* dx)
{
    CSipDialog::DoDataExchange(dx);
    DDX_Control(dx, kMagnitudeEdit, m_valueEdit);
    DDX_Control(dx, kMagnitudeUpDown, m_upDown);
    if (dx->m_bSaveAndValidate) {
        CString text;
        m_valueEdit.GetWindowText(text);
        m_magnitude = wcstod(text, nullptr);
    } else {
        m_valueEdit.SetWindowText(MagnitudeText(m_magnitude));
    }
    DDX_Check(dx, kUseColourCheck, m_useColour);
    DDX_Radio(dx, kCirclesRadio, m_drawMethod);
}

BOOL CStarsDlg::OnInitDialog()
{
    // The members must be loaded before the base call, whose data exchange copies them into the
    // controls and attaches m_upDown for the calls below.
    LoadSettings();
    CSipDialog::OnInitDialog();
    m_upDown.SetRange(kUpDownLowest, kUpDownHighest);
    m_upDown.SetPos(0);
    m_upDown.SetPos(UpDownPosition(m_magnitude));
    return TRUE;
}

void CStarsDlg::OnOK()
{
    // The base call reads the controls back into the members, so saving has to follow it.
    CSipDialog::OnOK();
    SaveSettings();
}

void CStarsDlg::OnDeltaPosUpDown(NMHDR* header, LRESULT* result)
{
    auto* change = reinterpret_cast<NMUPDOWN*>(header);
    const Step step = StepUpDown(change->iPos, change->iDelta);
    if (step.setsPosition) {
        m_upDown.SetPos(step.newPosition);
        // The up-down ends its step at the notification's position plus
        // change: make that the position set here.
        change->iDelta = step.newPosition - change->iPos;
    }
    m_valueEdit.SetWindowText(MagnitudeText(step.magnitude));
    *result = 0; // the change is allowed
}
