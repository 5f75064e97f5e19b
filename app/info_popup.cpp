/*
 * Shows the facts about one sky object in a small box over the parent window, painted through a
 * back buffer. ShowInfo stores the object, has PlaceBox size and place the window, and invalidates
 * it; OnPaint then composes background, texts and close picture in the back DC and copies the
 * result to the screen in one step. Create has to run first, since it makes the window and the
 * buffer. A tap released on the close box hides the window and sets m_closed, which the next
 * ShowInfo clears.
 */
#include "app/info_popup.h"

#include "app/app_data.h"
#include "app/draw_tools.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CInfoPopup, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

// Text cell: a rectangle from the origin to (100, 100), drawn unclipped.
constexpr int kTextCellEdge = 100;
constexpr int kTextLeft = 8;
constexpr int kSecondColumn = 90;
constexpr int kLineStep = 14;

void DrawLine(HDC dc, const CString& text, int x, int y)
{
    // Right and bottom stay at 100 whatever x and y are. Text in the second column starts at 90,
    // so its cell is 10 pixels wide and the rest shows only because of DT_NOCLIP.
    RECT cell{x, y, kTextCellEdge, kTextCellEdge};
    DrawTextW(dc, text, text.GetLength(), &cell, DT_NOCLIP);
}

} // namespace

CInfoPopup::CInfoPopup() = default;

// The back DC goes first, so the back bitmap is no longer selected when it
// is freed.
CInfoPopup::~CInfoPopup() { m_backDC.reset(); }

const CDrawTools* CInfoPopup::Tools() const { return m_tools != nullptr ? m_tools : GetAppData()->GetDrawTools(); }

BOOL CInfoPopup::Create(CWnd* frame, int width, int height, const CDrawTools* tools)
{
    m_parent = frame;
    m_tools = tools;
    RECT client{0, 0, 0, 0};
    if (frame != nullptr)
        frame->GetClientRect(&client);
    const int left = (client.right - client.left) / 2 - width / 2;
    const int top = (client.bottom - client.top) / 2 - height / 2;
    // An empty rectangle: width and height serve only to find the corner, and ShowInfo gives the
    // window its real size.
    const RECT rect{left, top, left, top};
    if (!CWnd::Create(u"STATIC", u"", WS_CHILD, rect, frame, kControlId))
        return FALSE;
    CClientDC windowDC(this);
    m_backDC = std::make_unique<CDC>();
    // The bitmap is made from the window's DC, because a fresh memory DC holds a monochrome bitmap
    // and would give a monochrome buffer.
    if (!m_backDC->CreateCompatibleDC(&windowDC) ||
        !m_backBitmap.CreateCompatibleBitmap(&windowDC, kBackWidth, kBackHeight))
        return FALSE;
    m_backDC->SelectObject(&m_backBitmap);
    return m_closeBox.LoadBitmap(kCloseBoxBitmap);
}

// Example: text 120 x 60 with a title, y = 50, frame 240 x 268. The box is 160 x 72, left is 98 -
// 80 = 18 and top is 150, giving (18, 150, 178, 222). A text 400 wide is cut to 240, and its left
// of -22 is moved to 0.
RECT CInfoPopup::PlaceBox(int textWidth, int textHeight, bool hasTitle, int y, SIZE frame)
{
    int width = textWidth + 40;
    int height = textHeight + 8 + (hasTitle ? 4 : 0);
    // The limits never drop below 0, because std::clamp is undefined when its upper bound is less
    // than its lower one.
    const int widthLimit = std::max(0, std::min<int>(kBackWidth, frame.cx));
    const int heightLimit = std::max(0, std::min<int>(kBackHeight, frame.cy));
    width = std::clamp(width, 0, widthLimit);
    height = std::clamp(height, 0, heightLimit);
    int left = kCentreX - width / 2;
    int top = y <= kUpperHalfLimit ? kTopBelow : kTopAbove;
    left = std::clamp(left, 0, std::max(0, static_cast<int>(frame.cx) - width));
    top = std::clamp(top, 0, std::max(0, static_cast<int>(frame.cy) - height));
    return RECT{left, top, left + width, top + height};
}

void CInfoPopup::ShowInfo(const CObjectInfo& info, int x, int y, CDC* measureDC)
{
    m_text = info.JoinedText();
    m_info = info;
    m_closed = 0;
    m_tapPoint = POINT{x, y};

    // Without a measuring DC the text counts as 0 x 0, and the box shrinks to its margins: 40 x 8,
    // or 40 x 12 with a title.
    RECT measured{0, 0, 0, 0};
    if (measureDC != nullptr) {
        const HGDIOBJ oldFont = measureDC->SelectObject(static_cast<HGDIOBJ>(Tools()->fontTahoma));
        measureDC->DrawText(m_text, &measured, DT_CALCRECT);
        measureDC->SelectObject(oldFont);
    }
    SIZE frame{kBackWidth, CDrawTools::kBufferHeight};
    if (m_parent != nullptr) {
        RECT client{0, 0, 0, 0};
        m_parent->GetClientRect(&client);
        frame = SIZE{client.right - client.left, client.bottom - client.top};
    }
    const RECT box =
        PlaceBox(measured.right - measured.left, measured.bottom - measured.top, !info.title.IsEmpty(), y, frame);
    MoveWindow(&box, TRUE);
    // A move to the same rectangle need not repaint, so new text in a box of unchanged size
    // depends on this call.
    Invalidate();
    ShowWindow(SW_SHOW);
}

void CInfoPopup::OnPaint()
{
    // Constructed before the early return, so that the update region is validated even when
    // nothing is drawn; otherwise WM_PAINT would keep coming.
    CPaintDC paintDC(this);
    if (!m_backDC)
        return;
    const CDrawTools* tools = Tools();
    const HDC back = m_backDC->GetSafeHdc();
    RECT client;
    GetClientRect(&client);
    FillRect(back, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const HGDIOBJ oldPen = SelectObject(back, tools->penViolet);
    const HGDIOBJ oldBrush = SelectObject(back, tools->brushPale);
    RoundRect(back, client.left, client.top, client.right, client.bottom, 10, 10);
    SelectObject(back, oldBrush);
    SelectObject(back, oldPen);

    DrawTexts();

    // The scratch DC is shared and a bitmap can be selected into only one DC at a time, so the old
    // bitmap goes back right after the copy.
    const HGDIOBJ oldBitmap = SelectObject(tools->scratchDC, static_cast<HBITMAP>(m_closeBox));
    BitBlt(back, client.right - 15, 4, kCloseBoxSize, kCloseBoxSize, tools->scratchDC, 0, 0, SRCCOPY);
    SelectObject(tools->scratchDC, oldBitmap);

    paintDC.BitBlt(0, 0, client.right, client.bottom, m_backDC.get(), 0, 0, SRCCOPY);
}

void CInfoPopup::DrawTexts()
{
    const CDrawTools* tools = Tools();
    const HDC back = m_backDC->GetSafeHdc();
    const HGDIOBJ oldFont = SelectObject(back, tools->fontTahoma);
    SetTextColor(back, RGB(0, 0, 0));
    SetBkMode(back, TRANSPARENT);
    // With title and designation the lines stand at 4, 22, 36, 50 and 64; with neither, the two
    // coordinate lines stand at 4 and 18.
    int y = 4;
    if (!m_info.title.IsEmpty()) {
        SelectObject(back, tools->fontTahomaBold);
        DrawLine(back, m_info.title, kTextLeft, 4);
        SelectObject(back, tools->fontTahoma);
        y = 22;
    }
    if (!m_info.designationLine.IsEmpty()) {
        DrawLine(back, m_info.designationLine, kTextLeft, y);
        DrawLine(back, m_info.numbersLine, kTextLeft, y + kLineStep);
        y += 2 * kLineStep;
    }
    DrawLine(back, m_info.raText, kTextLeft, y);
    DrawLine(back, m_info.decText, kSecondColumn, y);
    DrawLine(back, m_info.azText, kTextLeft, y + kLineStep);
    DrawLine(back, m_info.elText, kSecondColumn, y + kLineStep);
    SelectObject(back, oldFont);
}

RECT CInfoPopup::GetCloseBoxRect() const
{
    RECT client{0, 0, 0, 0};
    GetClientRect(&client);
    // Must match the place where OnPaint draws the picture. In a box 160 wide this is (145, 4,
    // 156, 15), grown to (143, 2, 158, 17); PtInRect leaves out the right and bottom edges.
    RECT box{client.right - 15, 4, client.right - 4, 15};
    InflateRect(&box, 2, 2);
    return box;
}

void CInfoPopup::OnLButtonDown(UINT, CPoint) {}

void CInfoPopup::OnLButtonUp(UINT, CPoint point)
{
    const RECT box = GetCloseBoxRect();
    if (PtInRect(&box, POINT{point.x, point.y})) {
        // Hiding the window from outside, as the frame's HideInfoPopup does, leaves m_closed as it
        // was.
        m_closed = 1;
        ShowWindow(SW_HIDE);
    }
}

void CInfoPopup::OnTimer(UINT_PTR id)
{
    // Stopped at the first tick, so each timer shows the box once.
    KillTimer(id);
    ShowWindow(SW_SHOW);
    Invalidate();
    Default();
}
