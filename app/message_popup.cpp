// ShowMessagePopup: a modal message on a pale box, in the program's look.
#include "app/app_data.h"
#include "app/draw_tools.h"
#include "app/info_popup.h"
#include "app/main_frame.h"

#include "platform/framework/dialog.h"
#include "platform/framework/message_map.h"

namespace {

constexpr UINT kMessagePopupTemplate = 151;
constexpr int kLeft = 20;
constexpr int kTop = 100;
constexpr int kWidth = 200;
constexpr int kHeight = 100;
constexpr int kMargin = 5;
constexpr COLORREF kPale = RGB(252, 252, 176);

// Shows one text in a fixed box and closes on a tap. It keeps only a reference to the text, so the
// string must outlive the dialog.
class CMessagePopupDlg : public CDialog {
public:
    CMessagePopupDlg(const CString& text, CWnd* parent) : CDialog(kMessagePopupTemplate, parent), text_(text) {}

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CDialog::OnInitDialog();
        // The size comes from the same constants OnPaint draws with, not from the template, so the
        // frame meets the window's edges.
        MoveWindow(kLeft, kTop, kWidth, kHeight, TRUE);
        return result;
    }

    void OnPaint()
    {
        CPaintDC dc(this);
        const HDC hdc = dc.GetSafeHdc();
        RECT box{0, 0, kWidth, kHeight};
        dc.FillSolidRect(&box, kPale);
        const HBRUSH frame = CreateSolidBrush(RGB(0, 0, 0));
        FrameRect(hdc, &box, frame);
        DeleteObject(frame);
        // Keeps the text clear of the frame: the 200 by 100 box shrinks to 5, 5, 195, 95.
        InflateRect(&box, -kMargin, -kMargin);
        const CDrawTools* tools = GetAppData()->GetDrawTools();
        const HGDIOBJ oldFont = tools != nullptr ? SelectObject(hdc, tools->fontTahoma) : nullptr;
        SetTextColor(hdc, RGB(0, 0, 0));
        SetBkMode(hdc, TRANSPARENT);
        // Without a word-break flag, lines break only where the text itself has line breaks; a
        // longer line is cut off at the box.
        DrawTextW(hdc, text_, text_.GetLength(), &box, 0);
        if (oldFont != nullptr)
            SelectObject(hdc, oldFont);
    }

    void OnLButtonDown(UINT, CPoint) { EndDialog(IDOK); }

    DECLARE_MESSAGE_MAP()

private:
    const CString& text_;
};

BEGIN_MESSAGE_MAP(CMessagePopupDlg, CDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

} // namespace

int ShowMessagePopup(const WCHAR* text)
{
    // Kept for the whole program: the dialog paints from it.
    static CString message;
    // Each call replaces the one shared string, so a second popup opened over a first would change
    // the text the first repaints with.
    message = text != nullptr ? text : u"";
    CMessagePopupDlg dialog(message, GetAppData()->GetMainFrame());
    const INT_PTR result = dialog.DoModal();
    // Every result other than IDCANCEL is reported as IDOK, including a dialog that could not be
    // created.
    return result == IDCANCEL ? IDCANCEL : IDOK;
}
